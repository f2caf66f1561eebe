// The keyboard's bytes, read in blocks however the reads cut them, give the
// key texts that the same bytes give when they arrive all at once.
#include "terminal/key_input.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "terminal/key_texts.h"

namespace {

constexpr int kCtrlLeftCode = KEY_MAX + 7;  // an extended key, known by its name

// Key strings of an xterm-like terminal with the keypad on.
std::vector<TerminalKey> Keys() {
  return {{"\x1bOA", KEY_UP, "kcuu1"},   {"\x1bOB", KEY_DOWN, "kcud1"}, {"\x1b[3~", KEY_DC, "kdch1"},
          {"\x1bOP", KEY_F(1), "kf1"},   {"\x7f", KEY_BACKSPACE, "kbs"}, {"\x1b[1;5D", kCtrlLeftCode, "kLFT5"},
          {"\x1bOM", KEY_ENTER, "kent"}, {"", KEY_HOME, "khome"}};
}

// Whatever blocks the bytes come in, each block drained as the terminal
// drains it; the rest of an unfinished key string is late after the last.
std::vector<InputEvent> EventsOf(const std::vector<std::string>& blocks) {
  KeyInput input(Keys());
  std::vector<InputEvent> events;
  for (const std::string& block : blocks) {
    input.Append(block);
    while (auto event = input.Next(false)) events.push_back(*event);
  }
  while (!input.empty()) {
    if (auto event = input.Next(true)) events.push_back(*event);
    while (auto event = input.Next(false)) events.push_back(*event);
  }
  return events;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> keys;
};

class KeyInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

const std::vector<Case> kCases = {
    {"plain keys", "ab\r", {"a", "b", kEnterKey}},
    {"a key string", "\x1bOA", {kUpKey}},
    {"key strings in a row", "\x1bOB\x1b[3~x\x7f", {kDownKey, kDeleteKey, "x", kBackspaceKey}},
    {"an extended key by its name", "\x1b[1;5D", {kCtrlLeftKey}},
    {"the keypad's Enter", "\x1bOM", {kEnterKey}},
    {"a function key", "\x1bOP", {FunctionKey(1)}},
    {"Esc alone", "\x1b", {kEscKey}},
    {"Esc, then Esc alone", "\x1b\x1b", {kEscKey, kEscKey}},
    {"Alt and a letter", "\x1bx", {Scan(45)}},
    {"Alt and a key string", "\x1b\x1bOA", {Scan(152)}},
    {"Esc [ and a letter no key string has", "\x1b[1;5C", {kCtrlRightKey}},
    {"a key string's start and no more", "\x1bO", {Scan(24)}},
    {"UTF-8 characters", "caff\xc3\xa8 \xe2\x94\x80", {"c", "a", "f", "f", "\x8a", " ", "\xc4"}},
    {"a byte no character starts, dropped", "\xff" "a\xc3", {"a"}},
    {"no key text for a chr 0", std::string("\0z", 2), {"z"}},
};

bool SameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const InputEvent& x, const InputEvent& y) {
    return x.isKeyCode == y.isKeyCode && x.value == y.value && x.name == y.name;
  });
}

// The key texts, and the very events that the bytes give in one block.
void ExpectKeys(const Case& c, const std::vector<std::string>& blocks, const std::string& how) {
  const std::vector<InputEvent> events = EventsOf(blocks);
  const std::vector<std::string> keys = DecodeKeys(events);
  EXPECT_EQ(keys, c.keys) << c.what << " (" << how << "): " << Describe(keys);
  EXPECT_TRUE(SameEvents(events, EventsOf({c.bytes}))) << c.what << " (" << how << ")";
}

TEST_F(KeyInputTest, BytesGiveTheirKeyTextsInOneBlock) {
  for (const Case& c : kCases) ExpectKeys(c, {c.bytes}, "one block");
}

TEST_F(KeyInputTest, ABlockMayEndAnywhereInsideAKeyStringOrACharacter) {
  for (const Case& c : kCases) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      ExpectKeys(c, {c.bytes.substr(0, cut), c.bytes.substr(cut)}, "cut at " + std::to_string(cut));
    }
    std::vector<std::string> bytes;
    for (const char byte : c.bytes) bytes.emplace_back(1, byte);
    ExpectKeys(c, bytes, "a byte at a time");
  }
}

TEST_F(KeyInputTest, AnUnfinishedKeyStringWaitsForItsRestUntilItIsLate) {
  struct Unfinished {
    std::string bytes;
    std::optional<char32_t> late;  // the first byte once the rest is late; none: dropped
  };
  const std::vector<Unfinished> cases = {{"\x1b", 27}, {"\x1b[1;", 27}, {"\xc3", std::nullopt}};
  for (const Unfinished& c : cases) {
    KeyInput input(Keys());
    input.Append(c.bytes);
    EXPECT_FALSE(input.Next(false)) << c.bytes;
    EXPECT_FALSE(input.empty()) << c.bytes;
    const auto late = input.Next(true);
    if (!c.late) {
      EXPECT_FALSE(late) << c.bytes;
      EXPECT_TRUE(input.empty());
      continue;
    }
    ASSERT_TRUE(late) << c.bytes;
    EXPECT_FALSE(late->isKeyCode);
    EXPECT_EQ(late->value, static_cast<int>(*c.late));
  }
}

TEST_F(KeyInputTest, AKeyStringMatchesAsSoonAsItsLastByteArrives) {
  KeyInput input({{"\x1b[2", KEY_IC, "kich1"}, {"\x1b[2~", KEY_DC, "kdch1"}});
  input.Append("\x1b[2~");
  const auto first = input.Next(false);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isKeyCode);
  EXPECT_EQ(first->value, KEY_IC);
  const auto second = input.Next(false);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->isKeyCode);
  EXPECT_EQ(second->value, '~');
}

TEST_F(KeyInputTest, NoMoreBytesAreHeldThanTheCapacityAndTheRestWaitsInTheKeyboard) {
  KeyInput input(Keys());
  const std::string paste(KeyInput::kCapacity + 100, '\r');
  input.Append(paste);
  EXPECT_EQ(input.room(), 0u);
  std::size_t events = 0;
  while (input.Next(false)) ++events;
  EXPECT_EQ(events, KeyInput::kCapacity);
  EXPECT_EQ(input.room(), KeyInput::kCapacity);
  // Room made by events taken is room for the next block.
  input.Append("ab");
  input.Next(false);
  input.Append(std::string(KeyInput::kCapacity, 'c'));
  EXPECT_EQ(input.room(), 0u);
  const auto next = input.Next(false);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->value, 'b');
}

}  // namespace
