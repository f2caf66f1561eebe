#pragma once
// A fresh directory that is the current directory for the life of the object,
// removed afterwards; and whole-file helpers.
#include <filesystem>
#include <string>

class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The regular files of a directory with their bytes, for "nothing else changed" checks.
std::string DirectorySnapshot(const std::filesystem::path& directory);
