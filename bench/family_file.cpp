// Writes the frame of one family (frame_families.h) at one scale to a file, so
// that a profiler or a single command can be run on the very bytes the
// benchmark measures.
//   family_file "tall grid" 16 FILE
#include <cstdio>
#include <string>

#include "frame_families.h"
#include "model/input_data_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: family_file FAMILY SCALE FILE\n");
    return 2;
  }
  for (const FrameFamily& family : FrameFamilies()) {
    if (family.name != argv[1]) continue;
    WriteInputDataFile(argv[3], family.make(std::stoi(argv[2])));
    return 0;
  }
  std::fprintf(stderr, "family_file: no family named %s\n", argv[1]);
  return 2;
}
