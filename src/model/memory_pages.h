#pragma once
// The system's pages of memory, for the code that makes them ahead of their
// first write (the file's bytes, the tables of a read).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older systems refuse it, and the first writes fault the pages in
#endif

inline std::size_t PageSize() {
  static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}
