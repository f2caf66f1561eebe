#pragma once
#include <string>

#include "console/console.h"
#include "model/edit_history.h"
#include "model/file_bytes.h"
#include "model/frame_model.h"

// What an edit leaves for the lines printed after the run: the file as it
// was read (held open, or its bytes where a save in place wrote over it), the
// frame written, and which record of the file as read each record is.
struct EditRecord {
  std::string fileName;  // set once the edit begins
  FileAsRead fileAsRead;
  FrameModel edited;
  EditHistory history;
  bool saved = false;  // the edited frame is in the file
};

// The edit of one existing input data file: read, scope choice, the tables,
// the load cases and their menu, and the write that ends every path.
// `fileName` is the file exactly as it is named in the current directory.
void EditExistingFile(Console& console, const std::string& fileName);
// The same, keeping in `record` what the edit read, did and wrote.
void EditExistingFile(Console& console, const std::string& fileName, EditRecord& record);
