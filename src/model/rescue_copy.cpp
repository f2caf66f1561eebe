#include "model/rescue_copy.h"

#include <unistd.h>

#include <algorithm>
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

// The written form of bytes given in pieces: their length and a 64-bit hash
// of them that does not depend on where the pieces are cut (eight bytes at a
// time, a word cut by a piece's end carried over to the next).
class FormOfBytes {
 public:
  void Add(std::string_view piece) {
    length_ += piece.size();
    while (!piece.empty()) {
      const std::size_t count = std::min(piece.size(), sizeof(word_) - filled_);
      std::memcpy(word_ + filled_, piece.data(), count);
      filled_ += count;
      piece.remove_prefix(count);
      if (filled_ == sizeof(word_)) Mix();
    }
  }
  WrittenForm Form() {
    if (filled_ > 0) {
      std::memset(word_ + filled_, 0, sizeof(word_) - filled_);
      Mix();
    }
    return {length_, hash_ ^ length_};
  }

 private:
  void Mix() {
    std::uint64_t value = 0;
    std::memcpy(&value, word_, sizeof(value));
    hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ULL;
    hash_ ^= hash_ >> 29;
    filled_ = 0;
  }
  std::size_t length_ = 0;
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
  char word_[8] = {};
  std::size_t filled_ = 0;
};

bool WriteAndFlush(const CreatedFile& file, const FileContent& content, FormOfBytes& form) {
  try {
    content([&](std::string_view piece) {
      form.Add(piece);
      if (!WriteAll(file.descriptor, piece)) throw CopyFailed{errno};
    });
  } catch (const CopyFailed& failed) {
    errno = failed.error;
    return false;
  }
  return ::fsync(file.descriptor) == 0;
}

FileContent ContentOfFrame(const FrameModel& model) {
  return [&model](const ByteSink& sink) { WriteInputDataBytes(model, sink); };
}

}  // namespace

RescueCopy WriteRescueCopy(const std::string& fileName, std::string_view bytes) {
  return WriteRescueCopy(fileName, [bytes](const ByteSink& sink) { sink(bytes); });
}

RescueCopy WriteRescueCopy(const std::string& fileName, const FileContent& content,
                           const std::optional<WrittenForm>& unchangedWhen) {
  const std::string stem = LastNameOf(fileName) + kRescueExtension;
  int error = ENOENT;
  for (const std::string& place : PlacesForCopies(fileName)) {
    std::optional<CreatedFile> copy = CreateUnusedFile({place}, stem);
    if (!copy) {
      error = errno;
      continue;
    }
    FormOfBytes form;
    const bool written = WriteAndFlush(*copy, content, form);
    error = errno;
    if (written && unchangedWhen && form.Form() == *unchangedWhen) {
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

WrittenForm WrittenForm::Of(const FrameModel& model) {
  FormOfBytes form;
  ContentOfFrame(model)([&](std::string_view piece) { form.Add(piece); });
  return form.Form();
}

std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const WrittenForm& original) {
  // A change that the file cannot hold (the load count of a case still being
  // typed raises the table width at once) is no change to rescue: the copy is
  // compared, as it is written, with the form of the original's file.
  return WriteRescueCopy(fileName, ContentOfFrame(edited), original).note;
}

std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const FrameModel& original) {
  return RescueEdit(fileName, edited, WrittenForm::Of(original));
}

void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const WrittenForm& original,
                     const std::optional<FileIdentity>& asRead) {
  try {
    WriteInputDataFile(fileName, edited, asRead);
  } catch (const SaveFailure& failure) {
    throw FatalError(failure.what(), RescueEdit(fileName, edited, original));
  }
}

void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const FrameModel& original,
                     const std::optional<FileIdentity>& asRead) {
  SaveEditedFrame(fileName, edited, WrittenForm::Of(original), asRead);
}
