#include "model/rescue_copy.h"

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <vector>

#include "console/fatal_error.h"
#include "model/file_writing.h"
#include "model/input_data_file.h"

namespace {

constexpr const char* kRescueExtension = ".save";

bool WriteAndFlush(const CreatedFile& file, std::string_view bytes) {
  return WriteAll(file.descriptor, bytes) && ::fsync(file.descriptor) == 0;
}

}  // namespace

RescueCopy WriteRescueCopy(const std::string& fileName, std::string_view bytes) {
  std::vector<std::string> places = {DirectoryOf(fileName)};
  if (const auto home = HomeDirectory()) places.push_back(*home);
  const std::string stem = LastNameOf(fileName) + kRescueExtension;
  int error = ENOENT;
  for (const std::string& place : places) {
    std::optional<CreatedFile> copy = CreateUnusedFile({place}, stem);
    if (!copy) {
      error = errno;
      continue;
    }
    const bool written = WriteAndFlush(*copy, bytes);
    error = errno;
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

WrittenForm WrittenForm::Of(std::string_view bytes) { return {bytes.size(), std::hash<std::string_view>{}(bytes)}; }

WrittenForm WrittenForm::Of(const FrameModel& model) { return Of(InputDataFileBytes(model)); }

std::string RescueEdit(const std::string& fileName, const FrameModel& edited, const WrittenForm& original) {
  // A change that the file cannot hold (the load count of a case still being
  // typed raises the table width at once) is no change to rescue.
  const std::string bytes = InputDataFileBytes(edited);
  if (WrittenForm::Of(bytes) == original) return "Nessun dato era stato cambiato: nessuna modifica è andata persa";
  return WriteRescueCopy(fileName, bytes).note;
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
