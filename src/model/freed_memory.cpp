#include "model/freed_memory.h"

#include <malloc.h>

void GiveFreedMemoryBack() {
  // Every free page of the heap, not only those at its top.
  malloc_trim(0);
}
