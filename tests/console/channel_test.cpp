/*
 * Drives a Channel through writing, appending, creating and reading on real files, and compares
 * the exact bytes left on disk. Output is compared only after the channel is closed, by Close or
 * by its destructor, because until then the file need not hold all of it. Input files are laid
 * down first as raw bytes, so line ends and the end mark are under the test's control. Actions
 * that must fail go through FatalMessage, which turns a FatalError into its text.
 */
#include "console/channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "console/fatal_error.h"
#include "support/temp_dir.h"

namespace {

// Gives a text even when nothing is thrown, so a missing error shows up as a failed comparison.
// Exceptions of other types pass through and fail the test.
std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(ChannelTest, WritesThePrintFormsWithCrLf) {
  ScopedTempDir directory;
  {
    Channel channel("OUT.QDX", ChannelMode::writing);
    channel.PrintLine("R");
    // A number takes a leading blank or minus and a trailing blank: 5 gives " 5 ", -0.5 gives "-.5
    // " without its zero, and 1e7 gives " 1E+07 ".
    channel.PrintNumber(5, true);
    channel.PrintNumber(-0.5f, false);
    channel.PrintNumber(1e7f, true);
    channel.PrintText("A");
    channel.PrintText("B");
    channel.PrintUsing(" ## ", 12, false);
    channel.PrintUsing("#.###  ", 0.5, true);
    // A file has no row width: 300 characters stay on one line, where the screen would go on to a
    // new row after 80.
    channel.PrintLine(std::string(300, 'x'));
    channel.Close();
  }
  EXPECT_EQ(ReadFileBytes("OUT.QDX"),
            "R\r\n 5 \r\n-.5  1E+07 \r\nAB 12 0.500  \r\n" + std::string(300, 'x') + "\r\n");
}

TEST(ChannelTest, WritingEmptiesAndAppendingAddsAtTheEnd) {
  ScopedTempDir directory;
  WriteFileBytes("F.QDX", "OLD CONTENT\r\n");
  {
    Channel channel("F.QDX", ChannelMode::writing);
    channel.PrintLine("NEW");
  }  // the destructor closes
  EXPECT_EQ(ReadFileBytes("F.QDX"), "NEW\r\n");
  {
    Channel channel("F.QDX", ChannelMode::appending);
    channel.PrintNumber(2, true);
    channel.Close();
  }
  EXPECT_EQ(ReadFileBytes("F.QDX"), "NEW\r\n 2 \r\n");
  {
    Channel channel("MISSING.QDX", ChannelMode::appending);
    channel.PrintLine("A");
    channel.Close();
  }
  EXPECT_EQ(ReadFileBytes("MISSING.QDX"), "A\r\n");
}

TEST(ChannelTest, CreatingRefusesAnExistingFile) {
  ScopedTempDir directory;
  WriteFileBytes("OLD.QDX", "KEEP\r\n");
  // The refusal must come before the file is touched, as the bytes compared next show.
  EXPECT_EQ(FatalMessage([] { Channel channel("OLD.QDX", ChannelMode::creating); }),
            "Il file OLD.QDX esiste già");
  EXPECT_EQ(ReadFileBytes("OLD.QDX"), "KEEP\r\n");
  {
    Channel channel("NEW.QDX", ChannelMode::creating);
    channel.PrintLine("FRESH");
    channel.Close();
  }
  EXPECT_EQ(ReadFileBytes("NEW.QDX"), "FRESH\r\n");
}

TEST(ChannelTest, ReadsItemsUntilTheEnd) {
  ScopedTempDir directory;
  WriteFileBytes("IN.QDX", "TELAIO\r\n 3 \r\n-1.5 \r\n");
  const std::string before = DirectorySnapshot(directory.path());
  Channel channel("IN.QDX", ChannelMode::reading);
  std::string heading;
  float count = 0;
  float value = 0;
  channel.ReadItem(heading);
  channel.ReadItem(count);
  EXPECT_FALSE(channel.AtEnd());
  channel.ReadItem(value);
  // The blank and the line end after -1.5 do not count as further input, so a loop on AtEnd stops
  // after the last item.
  EXPECT_TRUE(channel.AtEnd());
  EXPECT_EQ(heading, "TELAIO");
  EXPECT_EQ(count, 3.0f);
  EXPECT_EQ(value, -1.5f);
  EXPECT_EQ(FatalMessage([&] { channel.ReadItem(value); }), kInputPastEnd);
  channel.Close();
  EXPECT_EQ(DirectorySnapshot(directory.path()), before);
}

TEST(ChannelTest, EndOfFileMarkAsLastByteEndsTheFile) {
  ScopedTempDir directory;
  // Byte 1A is the end mark; without that rule AtEnd would report one more item.
  WriteFileBytes("IN.QDX", " 1 \r\n\x1a");
  Channel channel("IN.QDX", ChannelMode::reading);
  float number = 0;
  channel.ReadItem(number);
  EXPECT_EQ(number, 1.0f);
  EXPECT_TRUE(channel.AtEnd());
}

TEST(ChannelTest, OpeningFailuresAreFatal) {
  ScopedTempDir directory;
  EXPECT_EQ(FatalMessage([] { Channel channel("NONE.QDX", ChannelMode::reading); }), kFileNotFound);
  EXPECT_EQ(FatalMessage([] { Channel channel("NODIR/X.QDX", ChannelMode::writing); }),
            "Impossibile scrivere il file NODIR/X.QDX");
  EXPECT_FALSE(std::filesystem::exists("NONE.QDX"));
}

TEST(ChannelTest, WrongUseOfAChannelIsFatal) {
  ScopedTempDir directory;
  WriteFileBytes("IN.QDX", "A\r\n");
  Channel reading("IN.QDX", ChannelMode::reading);
  EXPECT_EQ(FatalMessage([&] { reading.PrintLine("X"); }), "Operazione non lecita sul file IN.QDX");
  Channel writing("OUT.QDX", ChannelMode::writing);
  std::string text;
  EXPECT_EQ(FatalMessage([&] { writing.ReadItem(text); }), "Operazione non lecita sul file OUT.QDX");
  writing.Close();
  EXPECT_EQ(FatalMessage([&] { writing.PrintLine("X"); }), "Operazione non lecita sul file OUT.QDX");
  writing.Close();  // closing twice does nothing
}

TEST(ChannelTest, FailedWriteIsReportedAtClose) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Channel channel("/dev/full", ChannelMode::writing);
  // The write error is held back: PrintLine must not throw here, outside FatalMessage, even with
  // far more text than a small buffer takes. Close is where it comes out.
  channel.PrintLine(std::string(100000, 'x'));
  EXPECT_EQ(FatalMessage([&] { channel.Close(); }), "Errore di scrittura sul file /dev/full");
}

}  // namespace
