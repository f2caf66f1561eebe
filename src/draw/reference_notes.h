#pragma once
// The frame check's unresolved references, as the red lines under the
// picture: those that touch what the picture shows (the frame, and the loads
// of the case drawn), in the check's own wording, with their file lines.
#include <vector>

#include "check/finding.h"
#include "draw/legend.h"
#include "model/frame_model.h"
#include "model/value_lines.h"

std::vector<PictureNote> ReferenceNotes(const FrameModel& model, const FrameLines& lines, int loadCase);

// The findings as lines of the picture: "riga 12: l'asta 4 collega ...".
// Messages are UTF-8 and may quote a value as the file holds it (code page
// 437): what is not UTF-8 is taken as such a value.
std::vector<PictureNote> NotesOfFindings(const std::vector<Finding>& findings);
