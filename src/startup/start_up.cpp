#include "startup/start_up.h"

// Placeholder until the start-up is built.
void StartUp(Console& /*console*/) {}
