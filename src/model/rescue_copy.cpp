#include "model/rescue_copy.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "console/fatal_error.h"
#include "model/file_writing.h"
#include "model/input_data_file.h"
#include "model/input_data_writer.h"

namespace {

constexpr const char* kRescueExtension = ".save";

// A write that failed, with its errno: it ends the making of the content.
struct CopyFailed {
  int error;
};

bool WriteAndFlush(const CreatedFile& file, const FileContent& content) {
  try {
    content([&](std::string_view piece) {
      if (!WriteAll(file.descriptor, piece)) throw CopyFailed{errno};
    });
  } catch (const CopyFailed& failed) {
    errno = failed.error;
    return false;
  }
  return ::fsync(file.descriptor) == 0;
}

// True when the file open at `descriptor` holds exactly what `content` makes,
// compared piece by piece.
bool HoldsExactly(int descriptor, const FileContent& content) {
  off_t offset = 0;
  bool same = true;
  std::array<char, 1 << 16> buffer;
  content([&](std::string_view piece) {
    while (same && !piece.empty()) {
      const std::size_t count = std::min(piece.size(), buffer.size());
      same = ::pread(descriptor, buffer.data(), count, offset) == static_cast<ssize_t>(count) &&
             std::memcmp(buffer.data(), piece.data(), count) == 0;
      piece.remove_prefix(count);
      offset += static_cast<off_t>(count);
    }
  });
  char extra = 0;
  return same && ::pread(descriptor, &extra, 1, offset) == 0;
}

FileContent ContentOfFrame(const FrameModel& model) {
  return [&model](const ByteSink& sink) { WriteInputDataBytes(model, sink); };
}

}  // namespace

RescueCopy WriteRescueCopy(const std::string& fileName, std::string_view bytes) {
  return WriteRescueCopy(fileName, [bytes](const ByteSink& sink) { sink(bytes); });
}

RescueCopy WriteRescueCopy(const std::string& fileName, const FileContent& content,
                           const FileContent& unchangedWhenSameAs) {
  const std::string stem = LastNameOf(fileName) + kRescueExtension;
  int error = ENOENT;
  for (const std::string& place : PlacesForCopies(fileName)) {
    std::optional<CreatedFile> copy = CreateUnusedFile({place}, stem);
    if (!copy) {
      error = errno;
      continue;
    }
    const bool written = WriteAndFlush(*copy, content);
    error = errno;
    if (written && unchangedWhenSameAs && HoldsExactly(copy->descriptor, unchangedWhenSameAs)) {
      DiscardCreatedFile(*copy);
      return {std::nullopt, "Nessun dato era stato cambiato: nessuna modifica è andata persa"};
    }
    const bool closed = ::close(copy->descriptor) == 0;
    if (!closed && written) error = errno;
    copy->descriptor = -1;
    if (written && closed) {
      FlushDirectory(place);
      return {copy->path, "Le modifiche sono state salvate nel file di riserva " + copy->path};
    }
    DiscardCreatedFile(*copy);
  }
  return {std::nullopt, "Non è stato possibile scrivere una copia di riserva delle modifiche (" +
                            SaveErrorReason(error) + "): le modifiche sono andate perse"};
}

std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const FrameModel& original) {
  if (edited == original) return "Nessun dato era stato cambiato: nessuna modifica è andata persa";
  // A change that the file cannot hold (the load count of a case still being
  // typed raises the table width at once) is no change to rescue: the copy,
  // written as it is made, is compared with the file of the original.
  return WriteRescueCopy(fileName, ContentOfFrame(edited), ContentOfFrame(original)).note;
}

void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const FrameModel& original,
                     const std::optional<FileIdentity>& asRead) {
  try {
    WriteInputDataFile(fileName, edited, asRead);
  } catch (const SaveFailure& failure) {
    throw FatalError(failure.what(), RescueEdit(fileName, edited, original));
  }
}
