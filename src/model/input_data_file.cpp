#include "model/input_data_file.h"

std::string InputDataFileName(const std::string& baseName) {
  const std::size_t end = baseName.find_last_not_of(' ');
  return baseName.substr(0, end == std::string::npos ? 0 : end + 1) + ".QDX";
}
