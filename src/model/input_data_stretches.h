#pragma once
// The input data file as stretches of lines, each of which can be made apart
// from the others once the counts are known: the lines before the tables, a
// run of records of one table, the lines between tables. Made one after the
// other in their order, they give the whole file.
#include <cstddef>
#include <vector>

#include "model/frame_model.h"
#include "model/output_buffer.h"

enum class FilePart {
  opening,     // the heading and the four counts
  nodes,
  crossbeams,
  modulus,     // the elastic modulus
  sections,
  members,
  loadCounts,  // the two counts of a load case
  nodalLoads,
  memberLoads,
};

struct FileStretch {
  FilePart part = FilePart::opening;
  int loadCase = 0;  // for the parts of a load case, from 1
  int first = 0;     // for a table, its first record, from 1
  int count = 0;     // and how many records
  bool operator==(const FileStretch&) const = default;
};

// The stretches of the file of `model` in file order. A table is cut into
// runs whose lines take at most `runBytes` while every text value is held
// inside its FieldText (a longer value makes its run longer); 0 keeps each
// table whole. An empty table has no stretch.
std::vector<FileStretch> FileStretches(const FrameModel& model, std::size_t runBytes);

// Puts the lines of `stretch` into `bytes`.
void WriteStretch(const FrameModel& model, const FileStretch& stretch, OutputBuffer& bytes);

// The bytes of the whole file when every text value is held inside its
// FieldText, as nearly every one is, counted from the tables' sizes alone.
std::size_t ExpectedFileSize(const FrameModel& model);
