#pragma once
// The input data file: reading it into a FrameModel and writing it back.
#include <optional>
#include <string>
#include <string_view>

#include "console/fatal_error.h"
#include "model/file_bytes.h"
#include "model/frame_model.h"
#include "model/message_text.h"
#include "model/safe_save.h"

// The file of a base name (8 characters, blank-padded): the name without its
// trailing blanks, a full stop and "QDX".
std::string InputDataFileName(const std::string& baseName);

struct FrameLines;  // model/value_lines.h: the line of every value read

// A file the reader refuses: the line where reading went wrong and why (a
// value that sent the counts astray, a record cut short, a comma outside
// quotes...), and the line where reading stopped when that is another one.
// Its message (what()) is the refusal's text (RefusalText), so it reads the
// same wherever it is shown; the context, when there is one, says what the
// refusal meant for the run (the editor's "il file non è stato modificato").
class InputDataRefusal : public FatalError {
 public:
  InputDataRefusal(std::string fileName, RefusalPlace cause, std::optional<RefusalPlace> stop = std::nullopt,
                   std::string context = {});
  const std::string& fileName() const { return fileName_; }
  const RefusalPlace& cause() const { return cause_; }
  const std::optional<RefusalPlace>& stop() const { return stop_; }

 private:
  std::string fileName_;
  RefusalPlace cause_;
  std::optional<RefusalPlace> stop_;
};

// The refusal as the lines --check, --draw and the closing reminder print.
std::string RefusalText(const InputDataRefusal& refusal);

// Reads the file `fileName` (a path). A file that is missing, truncated or does
// not hold an input data file ends the run (InputDataRefusal); the file is
// never changed. When `lines` is given, it receives the line of every value
// read.
FrameModel ReadInputDataFile(const std::string& fileName, FrameLines* lines = nullptr);

// The model held by `content`, the whole bytes of the file `fileName` (the name
// only appears in messages). Throws InputDataRefusal as ReadInputDataFile does.
// Blank lines (blanks, tabs, CR, LF) after the last load case and one closing
// end-of-file byte 26 are allowed; a file without any load case is not. Lines
// end in CR LF, or all in LF alone; other control bytes than tab are refused,
// naming their line.
FrameModel ParseInputDataFile(std::string_view content, const std::string& fileName,
                              FrameLines* lines = nullptr);

// How the load cases of a file read leniently end.
enum class LoadCaseEnd {
  complete,         // as in a file read strictly
  noLoadCase,       // the frame part is whole, no load case is (any cut one is dropped)
  lastCaseDropped,  // the file ended inside its last load case, which is left out
};

struct LenientInputData {
  FrameModel model;
  LoadCaseEnd loadCaseEnd = LoadCaseEnd::complete;
};

// As ReadInputDataFile and ParseInputDataFile, but a file that ends early
// inside its load cases (a wizard that was stopped) is read up to its last
// whole load case, perhaps none; a file cut inside the frame part is refused.
LenientInputData ReadInputDataFileLeniently(const std::string& fileName);
// The same, keeping the file open in `asRead`, so that its bytes exactly as
// they were read can be had again.
LenientInputData ReadInputDataFileLeniently(const std::string& fileName, FileAsRead& asRead);
LenientInputData ParseInputDataFileLeniently(std::string_view content, const std::string& fileName);

// The bytes of the file for `model`, in the layout of the input data file.
// A text value that the item rules would not give back as it stands (a comma,
// a line end, blanks at its ends) is written between double quotes; one that
// begins with a double quote behind a tab, which the reader drops. A value
// that no form gives back (a double quote together with a comma or such
// blanks) has its double quotes written as apostrophes.
std::string InputDataFileBytes(const FrameModel& model);

// Replaces the file through a safe save (SafeSave: links, permissions and owner
// kept). With `asRead`, a file changed by another program since it was read is
// left alone. A failed save leaves the old file as it was and throws
// SaveFailure saying so.
void WriteInputDataFile(const std::string& fileName, const FrameModel& model,
                        const std::optional<FileIdentity>& asRead = std::nullopt);
