/*
 * Forms the name of an input data file and the exception that refuses one, whose message is fixed
 * when it is made.
 */
#include "model/input_data_file.h"

#include <utility>

namespace {

// The refusal's lines without the last line feed, as a message is held.
std::string MessageOf(std::string_view fileName, const RefusalPlace& cause, const std::optional<RefusalPlace>& stop) {
  std::string text = RefusalText(fileName, cause, stop);
  text.pop_back();
  return text;
}

}  // namespace

std::string InputDataFileName(const std::string& baseName) {
  const std::size_t end = baseName.find_last_not_of(' ');
  // "AB      " gives end = 1, so 2 characters stay: "AB.QDX"; a name of blanks alone gives ".QDX".
  return baseName.substr(0, end == std::string::npos ? 0 : end + 1) + ".QDX";
}

// The base is built before the members, so MessageOf reads the arguments before they are moved
// from.
InputDataRefusal::InputDataRefusal(std::string fileName, RefusalPlace cause, std::optional<RefusalPlace> stop,
                                   std::string context)
    : FatalError(MessageOf(fileName, cause, stop), std::move(context)),
      fileName_(std::move(fileName)),
      cause_(std::move(cause)),
      stop_(std::move(stop)) {}

std::string RefusalText(const InputDataRefusal& refusal) {
  return RefusalText(refusal.fileName(), refusal.cause(), refusal.stop());
}
