/*
 * Turns failures into values the caller can act on: a status, false or a message.
 */
#include "check/command_support.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "console/fatal_error.h"
#include "console/printable_text.h"
#include "model/input_data_file.h"
#include "model/safe_save.h"

int Refuse(int status, const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "qdxedit: %s\n", message.c_str());
  return status;
}

bool ReadFrameFile(const std::string& file, FrameModel& model, FrameLines& lines) {
  try {
    // A refusal leaves `model` as it was, since the assignment never happens; exceptions of other
    // types pass to the caller.
    model = ReadInputDataFile(file, &lines);
  } catch (const InputDataRefusal& refusal) {
    std::fflush(stdout);
    std::fputs(RefusalText(refusal).c_str(), stderr);
    return false;
  }
  return true;
}

bool IsTheInputFile(const std::string& output, const std::string& file) {
  std::error_code error;
  // Compares the files on disk, not the spelling of the paths, so a relative path or a link still
  // matches. With the error code, an output not yet there gives false instead of throwing.
  return std::filesystem::equivalent(output, file, error);
}

std::string NoSuchLoadCaseWords(const std::string& file, int loadCase, int loadCaseCount) {
  return "lo schema di carico " + std::to_string(loadCase) + " non c'è: il file " + PrintableText(file) + " ne ha " +
         std::to_string(loadCaseCount);
}

std::string SaveFailure(const std::string& output, std::string_view bytes) {
  try {
    SafeSave(output, bytes);
  } catch (const FatalError& error) {
    return PrintableText(error.what());
  }
  return {};
}
