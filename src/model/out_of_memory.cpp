/*
 * Translates a std::bad_alloc escaping the work into FatalError; other exceptions pass unchanged.
 */
#include "model/out_of_memory.h"

#include <new>

#include "console/fatal_error.h"

void RunReportingMemoryShortage(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    throw FatalError(kOutOfMemory);
  }
}
