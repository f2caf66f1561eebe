#include "wizard/new_file_wizard.h"

// Entry point until the wizard is built: it returns at once.
void NewFileWizard(Console& /*console*/) {}
