/*
 * Finds the input data files of a directory and checks whether a name is taken, ignoring letter
 * case; a directory that cannot be opened gives an empty list or no match.
 */
#include "console/directory_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string Lower(std::string text) {
  // Taking the byte as unsigned keeps bytes above 127 within the range tolower accepts.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool HasInputDataExtension(const std::string& name) {
  // A name that is nothing but the extension does not count.
  return name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".qdx";
}

}  // namespace

std::vector<std::string> ListInputDataFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    std::error_code typeError;
    // An entry whose type cannot be read is skipped instead of throwing.
    if (!entry.is_regular_file(typeError)) continue;
    std::string name = entry.path().filename().string();
    if (HasInputDataExtension(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool NameTakenIgnoringCase(const std::string& fileName, const std::string& directory) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(directory) / fileName, error)) return true;
  const std::string wanted = Lower(fileName);
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (Lower(entry.path().filename().string()) == wanted) return true;
  }
  return false;
}
