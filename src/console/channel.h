#pragma once
// A sequential text file opened under a channel, in one of three modes. A file
// opened for reading is read whole at opening; one opened for writing or
// appending is written as it is printed to, lines ended by CR LF.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/item_reader.h"

enum class ChannelMode {
  reading,     // missing file: FatalError kFileNotFound
  writing,     // created or emptied
  appending,   // written at its end, created if missing
  creating,    // created; refused (FatalError) if the file exists already
};

class Channel {
 public:
  Channel(const std::string& fileName, ChannelMode mode);  // OpenChannel
  ~Channel();                                              // closes if still open
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  void Close();  // CloseChannel; flushes and reports a failed write (FatalError)

  // Reading.
  bool AtEnd() const;  // ChannelAtEnd
  void ReadItem(float& number);
  void ReadItem(std::string& text);

  // Writing: the screen's print forms, without width limit or line breaks.
  void PrintText(std::string_view text);
  void PrintLine(std::string_view text);
  void PrintNumber(float number, bool lineEnd);
  void PrintUsing(std::string_view pattern, double number, bool lineEnd);

 private:
  std::string fileName_;
  std::string content_;  // what was read
  std::unique_ptr<ItemReader> reader_;
  std::FILE* file_ = nullptr;
};
