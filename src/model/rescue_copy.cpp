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

bool WriteAndFlush(const CreatedFile& file, const FileContent& content, BytesFormMaker& form) {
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

WrittenForm FormMadeAs(const FrameModel& model, const WritingPlan& plan) {
  BytesFormMaker form;
  WriteInputDataBytes(model, [&](std::string_view piece) { form.Add(piece); }, plan);
  return {form.Form()};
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
    BytesFormMaker form;
    const bool written = WriteAndFlush(*copy, content, form);
    error = errno;
    if (written && unchangedWhen && form.Form() == BytesForm(*unchangedWhen)) {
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
  // The bytes are only hashed, so a making on threads that ran out of memory
  // is begun again on one, which needs the least: the form is wanted most
  // when memory has run out, to tell whether there is an edit to rescue.
  try {
    return FormMadeAs(model, InMemoryWritingPlanFor(model));
  } catch (const std::bad_alloc&) {
    return FormMadeAs(model, WritingPlan{});
  }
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
                     const std::optional<FileIdentity>& asRead, const std::function<void()>& beforeWriteInPlace) {
  try {
    SafeSave(fileName, ContentOfFrame(edited), asRead, beforeWriteInPlace);
  } catch (const SaveFailure& failure) {
    throw FatalError(failure.what(), RescueEdit(fileName, edited, original));
  }
}

void SaveEditedFrame(const std::string& fileName, const FrameModel& edited, const FrameModel& original,
                     const std::optional<FileIdentity>& asRead) {
  SaveEditedFrame(fileName, edited, WrittenForm::Of(original), asRead);
}
