#include "edit/edit_existing_file.h"

// Entry point until the edit run is built: it returns at once.
void EditExistingFile(Console& /*console*/, const std::string& /*fileName*/) {}
