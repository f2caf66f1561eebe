#pragma once
// What the frame check finds, as the red lines under the picture: every rule
// but the stability one (the references, the values, the geometry: nodes at
// one point, a member from a node to itself...), in the check's own words and
// with their file lines, but for what touches only the other load cases; a
// comma outside quotes as --check shows it: its line and one note in place of
// the findings about the values it moved.
#include <vector>

#include "check/finding.h"
#include "draw/legend.h"
#include "model/frame_model.h"
#include "model/value_lines.h"
#include "structure/numeric_frame.h"

// `numeric` is the frame built from `model`, when the caller has it already.
std::vector<PictureNote> CheckNotes(const FrameModel& model, const FrameLines& lines, int loadCase);
std::vector<PictureNote> CheckNotes(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                    int loadCase);

// The findings as lines of the picture: "riga 12: l'asta 4 collega ...".
// Messages are UTF-8 and may quote a value as the file holds it (code page
// 437): what is not UTF-8 is taken as such a value.
std::vector<PictureNote> NotesOfFindings(const std::vector<Finding>& findings);
