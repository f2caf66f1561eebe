/*
 * Writes a mark on a copy of a file's old content, and later searches for copies whose writer has
 * gone. The two halves meet in the mark's form: the process number in decimal, a line feed, then
 * the target's path. The path is compared byte for byte, so the search resolves links before it
 * looks.
 */
#include "model/interrupted_save.h"

#include <dirent.h>
#include <signal.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "model/file_writing.h"

namespace {

constexpr const char* kMarkName = "user.qdxedit.old-content";
constexpr std::string_view kCopyExtension = ".bak";

std::string WithoutLinks(const std::string& fileName) {
  // Null, for instance for a file that does not exist, leaves the name as given; otherwise the
  // buffer is ours to free.
  char* resolved = ::realpath(fileName.c_str(), nullptr);
  if (resolved == nullptr) return fileName;
  std::string path(resolved);
  std::free(resolved);
  return path;
}

// "NAME.bak", "NAME.bak1", "NAME.bak2", ...: the names the copies are given.
bool IsCopyName(std::string_view entry, std::string_view stem) {
  if (entry.substr(0, stem.size()) != stem) return false;
  // An empty rest passes too, so "NAME.bak" counts as well as "NAME.bak12", but "NAME.bak1x" does
  // not.
  const std::string_view number = entry.substr(stem.size());
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

bool WriterIsGone(pid_t writer) {
  // Signal 0 only asks whether the process exists; a refusal for lack of rights (EPERM) means it
  // still runs. This process counts as gone, so a search during its own save would report that
  // save's copy.
  return writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH);
}

// True when the copy at `path` is marked as the old content of `target` by a
// process that no longer runs.
bool IsLeftByGoneWriter(const std::string& path, const std::string& target) {
  std::array<char, 4096> mark{};
  // A mark longer than the buffer fails with -1 and counts as none.
  const ssize_t size = ::lgetxattr(path.c_str(), kMarkName, mark.data(), mark.size());
  if (size <= 0) return false;
  const std::string_view value(mark.data(), static_cast<std::size_t>(size));
  const std::size_t lineEnd = value.find('\n');
  if (lineEnd == std::string_view::npos || value.substr(lineEnd + 1) != target) return false;
  const std::string writer(value.substr(0, lineEnd));
  // Digits alone: with a minus sign, kill would ask about a process group.
  if (writer.empty() || writer.find_first_not_of("0123456789") != std::string::npos) return false;
  return WriterIsGone(static_cast<pid_t>(std::strtol(writer.c_str(), nullptr, 10)));
}

std::vector<std::string> CopyNamesIn(const std::string& place, const std::string& stem) {
  std::vector<std::string> names;
  DIR* folder = ::opendir(place.c_str());
  if (folder == nullptr) return names;
  while (const dirent* entry = ::readdir(folder)) {
    if (IsCopyName(entry->d_name, stem)) names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  // readdir gives no fixed order. Sorted as text, ".bak10" comes before ".bak2".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void MarkCopyOfOldContent(int descriptor, const std::string& target) {
  const std::string mark = std::to_string(::getpid()) + "\n" + target;
  ::fsetxattr(descriptor, kMarkName, mark.data(), mark.size(), 0);  // unmarked where not supported
}

std::optional<std::string> CopyLeftByInterruptedSave(const std::string& fileName) {
  const std::string target = WithoutLinks(fileName);
  const std::string stem = LastNameOf(target) + std::string(kCopyExtension);
  for (const std::string& place : PlacesForCopies(target)) {
    for (const std::string& name : CopyNamesIn(place, stem)) {
      const std::string path = place == "." ? name : place + "/" + name;
      if (IsLeftByGoneWriter(path, target)) return path;
    }
  }
  return std::nullopt;
}

std::string InterruptedSaveNote(const std::string& fileName, const std::string& copy) {
  return "Un salvataggio di " + fileName + " è stato interrotto: il suo contenuto di prima è nel file " + copy;
}
