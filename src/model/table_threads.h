#pragma once
// How many threads the reader may give the large tables of a file (nodes,
// members, loads). Whatever the setting, the model, its lines and every
// refusal are those of reading the file one record after another: a thread's
// records are taken only where that reading provably meets them.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/input_data_file.h"

struct TableThreads {
  // 0: as many as the cores this process may run on, at most 4, for a table
  // large enough to gain; 1: one thread; more: that many for every table
  // beyond its first records, however small (for tests).
  int threads = 0;
  // The records read first, one after another, whose layout tells where the
  // later records of the table begin.
  int sampleRecords = 1024;
  // When given, counts the parts of tables read on another thread and taken.
  int* partsTaken = nullptr;
};

// The threads a table of about `tableBytes` of a file of `fileBytes` is read
// on under `setting`.
int ThreadsForTable(const TableThreads& setting, std::size_t tableBytes, std::size_t fileBytes);
// Whether a table of `count` records may be read on threads under `setting`
// at all: one of a few thousand records is read in order without a look at
// its layout.
bool MayReadOnThreads(const TableThreads& setting, int count);

// As ParseInputDataFile and ParseInputDataFileLeniently, with the tables read
// on the threads `setting` gives.
FrameModel ParseInputDataFile(std::string_view content, const std::string& fileName, FrameLines* lines,
                              const TableThreads& setting);
LenientInputData ParseInputDataFileLeniently(std::string_view content, const std::string& fileName,
                                             const TableThreads& setting);
