/*
 * Gives a test a private working directory and the means to compare its files byte by byte. The
 * constructor notes the current directory before entering the new one, and the destructor goes
 * back there before removing it, so relative paths used in between land inside. The current
 * directory belongs to the whole process, so nested objects must end in reverse order.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

ScopedTempDir::ScopedTempDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qdxtest-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code error;
  std::filesystem::current_path(previous_, error);
  // A test may have taken the directory's permissions away, and without them its entries could not
  // be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string DirectorySnapshot(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order; sorting lets snapshots of equal directories compare
  // equal.
  std::sort(names.begin(), names.end());
  std::ostringstream snapshot;
  for (const auto& name : names) {
    const auto path = directory / name;
    snapshot << name << '\n';
    if (std::filesystem::is_regular_file(path)) snapshot << ReadFileBytes(path) << "\n--\n";
  }
  return snapshot.str();
}
