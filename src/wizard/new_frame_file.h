#pragma once
// Writing the frame part of a new input data file.
#include <string>

#include "wizard/new_frame.h"

namespace wizard {

// Creates the file `fileName` and writes the frame part into it, one value a
// line: numbers in the number print form, texts exactly as held. An existing
// file is never overwritten (FatalError); when the file cannot be written (a
// name another program took meanwhile), the message says where the frame part
// was put instead: a new file named after it with ".save".
void WriteFramePart(const std::string& fileName, const NewFrame& frame);

}  // namespace wizard
