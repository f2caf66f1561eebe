/*
 * Reads or writes one text file through a channel that holds either a reader or an open stream,
 * never both. For reading, the whole file is loaded and closed in the constructor, and items are
 * then taken from memory. For writing, the stream stays open and print calls do not check for
 * failure; Close does, and throws. Each operation first tests for the part it needs, so using a
 * channel in the wrong mode or after Close ends in a FatalError.
 */
#include "console/channel.h"

#include <cerrno>
#include <cstring>

#include "console/fatal_error.h"
#include "console/number_text.h"

namespace {

// Written out by hand because the files are opened in binary mode, where the library translates no
// line ends.
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfFileMark = 26;

std::string NamedMessage(const std::string& message, const std::string& fileName) {
  return message + " " + fileName;
}

// The whole content of a file; a missing file is "File non trovato".
std::string ReadWholeFile(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    // `errno` is read right after the failed open, before another call can change it. A missing
    // file has its own message, without the file name.
    if (errno == ENOENT) throw FatalError(kFileNotFound);
    throw FatalError(NamedMessage("Impossibile aprire il file", fileName));
  }
  std::string content;
  char buffer[1 << 16];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, count);
  // fread returns 0 both at the end and on an error, so the indicator tells them apart. It must be
  // read before fclose, and the file is closed before the throw so that it does not leak.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw FatalError(NamedMessage("Errore di lettura sul file", fileName));
  return content;
}

std::FILE* OpenForWriting(const std::string& fileName, ChannelMode mode) {
  // The "x" makes fopen itself refuse an existing file, so no other program can create it between
  // a check and the opening.
  const char* openMode = mode == ChannelMode::appending ? "ab" : mode == ChannelMode::creating ? "wbx" : "wb";
  std::FILE* file = std::fopen(fileName.c_str(), openMode);
  if (file != nullptr) return file;
  if (mode == ChannelMode::creating && errno == EEXIST) {
    throw FatalError("Il file " + fileName + " esiste già");
  }
  throw FatalError(NamedMessage("Impossibile scrivere il file", fileName));
}

}  // namespace

Channel::Channel(const std::string& fileName, ChannelMode mode) : fileName_(fileName) {
  if (mode != ChannelMode::reading) {
    file_ = OpenForWriting(fileName, mode);
    return;
  }
  content_ = ReadWholeFile(fileName);
  // An end-of-file mark as the last byte is not part of the text.
  std::string_view text = content_;
  // Shortens the view only, and by one byte: of two marks at the end, the first stays in the text.
  if (!text.empty() && text.back() == kEndOfFileMark) text.remove_suffix(1);
  reader_ = std::make_unique<ItemReader>(text);
}

// A failure to write is lost here, as nothing is thrown; call Close first to learn of it.
Channel::~Channel() {
  if (file_ != nullptr) std::fclose(file_);
}

void Channel::Close() {
  // The reader was built on a view of `content_`, so it goes first.
  reader_.reset();
  content_.clear();
  if (file_ == nullptr) return;
  const bool writeFailed = std::ferror(file_) != 0 || std::fflush(file_) != 0;
  // Closed even if the flush failed. `file_` is then cleared before any throw, so the destructor
  // does not close the stream a second time.
  const bool closeFailed = std::fclose(file_) != 0;
  file_ = nullptr;
  if (writeFailed || closeFailed) throw FatalError(NamedMessage("Errore di scrittura sul file", fileName_));
}

namespace {

[[noreturn]] void WrongUse(const std::string& fileName) {
  throw FatalError(NamedMessage("Operazione non lecita sul file", fileName));
}

}  // namespace

bool Channel::AtEnd() const {
  if (!reader_) WrongUse(fileName_);
  return reader_->AtEnd();
}

void Channel::ReadItem(float& number) {
  if (!reader_) WrongUse(fileName_);
  reader_->ReadItem(number);
}

void Channel::ReadItem(std::string& text) {
  if (!reader_) WrongUse(fileName_);
  reader_->ReadItem(text);
}

void Channel::PrintText(std::string_view text) {
  if (file_ == nullptr) WrongUse(fileName_);
  // A failed write leaves the error indicator set; Close reports it.
  std::fwrite(text.data(), 1, text.size(), file_);
}

namespace {

// A short line goes out in one write: files of many short lines are common.
void WriteLine(std::FILE* file, std::string_view text) {
  char line[64];
  // With the two bytes of the line end, texts of up to 62 characters fit the buffer.
  if (text.size() + kLineEnd.size() <= sizeof line) {
    text.copy(line, text.size());
    kLineEnd.copy(line + text.size(), kLineEnd.size());
    std::fwrite(line, 1, text.size() + kLineEnd.size(), file);
  } else {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fwrite(kLineEnd.data(), 1, kLineEnd.size(), file);
  }
}

}  // namespace

void Channel::PrintLine(std::string_view text) {
  if (file_ == nullptr) WrongUse(fileName_);
  WriteLine(file_, text);
}

// The mode is not tested here: PrintLine and PrintText do it.
void Channel::PrintNumber(float number, bool lineEnd) {
  if (lineEnd) {
    PrintLine(NumberPrintForm(number));
  } else {
    PrintText(NumberPrintForm(number));
  }
}

void Channel::PrintUsing(std::string_view pattern, double number, bool lineEnd) {
  if (lineEnd) {
    PrintLine(FormatUsing(pattern, number));
  } else {
    PrintText(FormatUsing(pattern, number));
  }
}
