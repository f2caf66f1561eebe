/*
 * Checks the translation of keyboard events into the key texts a DOS program expects: a single
 * byte for a character, a scan code text for a special key. The same key can arrive as a curses
 * key code, as an extended code known only by its name, or as the raw characters of an escape
 * sequence, and the tables walk through these routes and then the ambiguous Esc. Each row is one
 * burst, events that arrived together, because only that tells a sequence or an Alt combination
 * from keys pressed apart.
 */
#include "terminal/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/keys.h"
#include "terminal/key_texts.h"

namespace {

// The events of characters arriving together, as curses hands them over
// when it does not know the sequence.
std::vector<InputEvent> Chars(std::u32string_view text) {
  std::vector<InputEvent> events;
  // Esc too goes in as an ordinary character, so any sequence has to be recognised by the decoder
  // itself.
  for (const char32_t character : text) events.push_back(InputEvent::Character(character));
  return events;
}

// An empty list of keys means that the burst is consumed and yields nothing.
struct Case {
  const char* what;
  std::vector<InputEvent> burst;
  std::vector<std::string> keys;
};

// Decoded alone, and after keys already waiting, as the terminal keeps them.
void ExpectDecoded(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(DecodeKeys(c.burst)), Describe(c.keys)) << c.what;
    // The second form appends to a queue. A key already in it must stay in front, and a burst that
    // yields nothing must leave the queue as it was.
    std::deque<std::string> waiting{"a"};
    DecodeKeys(c.burst, waiting);
    std::vector<std::string> afterWaiting{"a"};
    afterWaiting.insert(afterWaiting.end(), c.keys.begin(), c.keys.end());
    // Both sides go through Describe, so a failure shows descriptions rather than raw key bytes.
    EXPECT_EQ(Describe({waiting.begin(), waiting.end()}), Describe(afterWaiting)) << c.what << ", after a key";
  }
}

TEST(KeyDecoding, OrdinaryCharactersBecomeTheirDosBytes) {
  // Characters are looked up in code page 437, so e acute becomes 0x82 and the euro sign, which
  // has no place there, is dropped. The chr 0 case builds its string by length, since a literal
  // converted to a string view would end at the zero and give an empty burst.
  ExpectDecoded({
      {"carriage return", Chars(U"\r"), {kEnterKey}},
      {"line feed", Chars(U"\n"), {kEnterKey}},
      {"backspace 8", Chars(U"\b"), {kBackspaceKey}},
      {"backspace 127", Chars(U"\x7f"), {kBackspaceKey}},
      {"tab", Chars(U"\t"), {"\t"}},
      {"ctrl+a", Chars(U"\x01"), {"\x01"}},
      {"digits one key each", Chars(U"123"), {"1", "2", "3"}},
      {"e acute in code page 437", Chars(U"é"), {"\x82"}},
      {"c cedilla", Chars(U"ç"), {"\x87"}},
      {"euro sign has no byte", Chars(U"€"), {}},
      {"chr 0 alone is no key text", Chars(std::u32string(1, U'\0')), {}},
  });
}

TEST(KeyDecoding, CursesKeyCodesBecomeScanCodes) {
  // Function keys come in groups of twelve per modifier: plain, Shift, Ctrl, Ctrl+Shift, Alt. For
  // F38, 37 = 3 x 12 + 1 is the second key of the fourth group, Ctrl+Shift+F2, which is reported
  // as Ctrl+F2; for F58, 57 = 4 x 12 + 9 is Alt+F10. F11 and F12 have scan codes that do not
  // continue those of F1 to F10, so they are listed apart.
  ExpectDecoded({
      {"KEY_ENTER", {InputEvent::KeyCode(KEY_ENTER)}, {kEnterKey}},
      {"KEY_BACKSPACE", {InputEvent::KeyCode(KEY_BACKSPACE)}, {kBackspaceKey}},
      {"up", {InputEvent::KeyCode(KEY_UP)}, {kUpKey}},
      {"down", {InputEvent::KeyCode(KEY_DOWN)}, {kDownKey}},
      {"left", {InputEvent::KeyCode(KEY_LEFT)}, {kLeftKey}},
      {"right", {InputEvent::KeyCode(KEY_RIGHT)}, {kRightKey}},
      {"shift+left is left", {InputEvent::KeyCode(KEY_SLEFT)}, {kLeftKey}},
      {"home", {InputEvent::KeyCode(KEY_HOME)}, {kHomeKey}},
      {"end", {InputEvent::KeyCode(KEY_END)}, {kEndKey}},
      {"pgup", {InputEvent::KeyCode(KEY_PPAGE)}, {kPgUpKey}},
      {"pgdn", {InputEvent::KeyCode(KEY_NPAGE)}, {kPgDnKey}},
      {"insert", {InputEvent::KeyCode(KEY_IC)}, {kInsertKey}},
      {"delete", {InputEvent::KeyCode(KEY_DC)}, {kDeleteKey}},
      {"back tab", {InputEvent::KeyCode(KEY_BTAB)}, {Scan(15)}},
      {"F1", {InputEvent::KeyCode(KEY_F(1))}, {FunctionKey(1)}},
      {"F10", {InputEvent::KeyCode(KEY_F(10))}, {FunctionKey(10)}},
      {"F11", {InputEvent::KeyCode(KEY_F(11))}, {Scan(133)}},
      {"F12", {InputEvent::KeyCode(KEY_F(12))}, {Scan(134)}},
      {"shift+F1 (F13)", {InputEvent::KeyCode(KEY_F(13))}, {ShiftFunctionKey(1)}},
      {"shift+F10 (F22)", {InputEvent::KeyCode(KEY_F(22))}, {ShiftFunctionKey(10)}},
      {"ctrl+F1 (F25)", {InputEvent::KeyCode(KEY_F(25))}, {CtrlFunctionKey(1)}},
      {"ctrl+F12 (F36)", {InputEvent::KeyCode(KEY_F(36))}, {Scan(138)}},
      {"ctrl+shift+F2 (F38) as ctrl", {InputEvent::KeyCode(KEY_F(38))}, {CtrlFunctionKey(2)}},
      {"alt+F1 (F49)", {InputEvent::KeyCode(KEY_F(49))}, {AltFunctionKey(1)}},
      {"alt+F10 (F58)", {InputEvent::KeyCode(KEY_F(58))}, {AltFunctionKey(10)}},
      {"unknown key code", {InputEvent::KeyCode(KEY_MAX + 500, "kXYZ9")}, {}},
  });
}

TEST(KeyDecoding, ExtendedKeyNamesCarryTheirModifiers) {
  const int someCode = KEY_MAX + 1;  // the codes of these keys depend on the terminal
  // Every row has the same code, so only the name can tell the keys apart. Its final digit is 1
  // plus 1 for Shift, 2 for Alt and 4 for Ctrl: 5 is Ctrl, 3 is Alt, 6 is Ctrl+Shift, which counts
  // as Ctrl. A name without a digit is the shifted key, and Shift alone gives the plain arrow or
  // Delete. A digit of 9 yields no key rather than an unmodified one.
  ExpectDecoded({
      {"ctrl+left", {InputEvent::KeyCode(someCode, "kLFT5")}, {kCtrlLeftKey}},
      {"ctrl+right", {InputEvent::KeyCode(someCode, "kRIT5")}, {kCtrlRightKey}},
      {"ctrl+home", {InputEvent::KeyCode(someCode, "kHOM5")}, {Scan(119)}},
      {"ctrl+end", {InputEvent::KeyCode(someCode, "kEND5")}, {Scan(117)}},
      {"ctrl+pgup", {InputEvent::KeyCode(someCode, "kPRV5")}, {Scan(132)}},
      {"ctrl+pgdn", {InputEvent::KeyCode(someCode, "kNXT5")}, {Scan(118)}},
      {"ctrl+shift+left as ctrl", {InputEvent::KeyCode(someCode, "kLFT6")}, {kCtrlLeftKey}},
      {"alt+left", {InputEvent::KeyCode(someCode, "kLFT3")}, {Scan(155)}},
      {"shift+up", {InputEvent::KeyCode(someCode, "kUP")}, {kUpKey}},
      {"shift+delete", {InputEvent::KeyCode(someCode, "kDC2")}, {kDeleteKey}},
      {"ctrl+down", {InputEvent::KeyCode(someCode, "kDN5")}, {Scan(145)}},
      {"no modifier digit 9", {InputEvent::KeyCode(someCode, "kLFT9")}, {}},
  });
}

TEST(KeyDecoding, EscapeSequencesCursesDidNotKnow) {
  // The modifier after the semicolon is numbered as in the extended names, so 1;5D is Ctrl+Left.
  // Sequences ending in ~ name the key by a number with gaps: 15 is F5 but 17 is F6, and 21 is F10
  // but 23 is F11. The second bracket matters on the Linux console, where [[C is F3 while [C is
  // Right. A sequence with an unknown end, or none, is swallowed whole, so that its digits do not
  // appear as typed text; after a complete one, decoding goes on with the next character.
  ExpectDecoded({
      {"csi left", Chars(U"\x1b[D"), {kLeftKey}},
      {"ss3 up", Chars(U"\x1bOA"), {kUpKey}},
      {"csi ctrl+left", Chars(U"\x1b[1;5D"), {kCtrlLeftKey}},
      {"csi ctrl+right", Chars(U"\x1b[1;5C"), {kCtrlRightKey}},
      {"csi ctrl+home", Chars(U"\x1b[1;5H"), {Scan(119)}},
      {"csi alt+up", Chars(U"\x1b[1;3A"), {Scan(152)}},
      {"csi home", Chars(U"\x1b[H"), {kHomeKey}},
      {"vt220 home", Chars(U"\x1b[1~"), {kHomeKey}},
      {"vt220 end", Chars(U"\x1b[4~"), {kEndKey}},
      {"insert", Chars(U"\x1b[2~"), {kInsertKey}},
      {"delete", Chars(U"\x1b[3~"), {kDeleteKey}},
      {"ctrl+pgup", Chars(U"\x1b[5;5~"), {Scan(132)}},
      {"ctrl+pgdn", Chars(U"\x1b[6;5~"), {Scan(118)}},
      {"F1 ss3", Chars(U"\x1bOP"), {FunctionKey(1)}},
      {"shift+F1 csi", Chars(U"\x1b[1;2P"), {ShiftFunctionKey(1)}},
      {"shift+F1 old ss3", Chars(U"\x1bO2P"), {ShiftFunctionKey(1)}},
      {"F5", Chars(U"\x1b[15~"), {FunctionKey(5)}},
      {"F6", Chars(U"\x1b[17~"), {FunctionKey(6)}},
      {"F10", Chars(U"\x1b[21~"), {FunctionKey(10)}},
      {"ctrl+F10", Chars(U"\x1b[21;5~"), {CtrlFunctionKey(10)}},
      {"alt+F5", Chars(U"\x1b[15;3~"), {AltFunctionKey(5)}},
      {"F11", Chars(U"\x1b[23~"), {Scan(133)}},
      {"alt+F12", Chars(U"\x1b[24;3~"), {Scan(140)}},
      {"linux console F3", Chars(U"\x1b[[C"), {FunctionKey(3)}},
      {"shift+tab", Chars(U"\x1b[Z"), {Scan(15)}},
      {"keypad enter", Chars(U"\x1bOM"), {kEnterKey}},
      {"unknown final byte", Chars(U"\x1b[1;5X"), {}},
      {"unfinished sequence", Chars(U"\x1b[1;5"), {}},
      {"sequence then a digit", Chars(U"\x1b[D1"), {kLeftKey, "1"}},
      {"two sequences together", Chars(U"\x1b[D\x1b[C"), {kLeftKey, kRightKey}},
  });
}

TEST(KeyDecoding, EscAloneAndAltCombinations) {
  // Esc joins what follows only if that has an Alt form; otherwise both stay as two keys, so Esc
  // typed quickly before Enter is not lost. A bare [ therefore stays a character after Esc, while
  // a bare O becomes Alt+O. Alt+Left is 155 whether it comes as Esc and a key code or as Esc and a
  // whole sequence. Before an unknown key code, Esc alone remains. Some literals are split in two
  // because \x takes in every hex digit after it, and a, 0 and 1 are hex digits.
  ExpectDecoded({
      {"lone esc", Chars(U"\x1b"), {kEscKey}},
      {"two esc", Chars(U"\x1b\x1b"), {kEscKey, kEscKey}},
      {"alt+a", Chars(U"\x1b" U"a"), {Scan(30)}},
      {"alt+X capital", Chars(U"\x1bX"), {Scan(45)}},
      {"alt+q", Chars(U"\x1bq"), {Scan(16)}},
      {"alt+m", Chars(U"\x1bm"), {Scan(50)}},
      {"alt+1", Chars(U"\x1b" U"1"), {Scan(120)}},
      {"alt+0", Chars(U"\x1b" U"0"), {Scan(129)}},
      // A character without an Alt form: Esc and the character are two keys.
      {"esc then punctuation", Chars(U"\x1b;"), {kEscKey, ";"}},
      {"esc then [ alone", Chars(U"\x1b["), {kEscKey, "["}},
      {"esc then enter typed ahead", Chars(U"\x1b\r"), {kEscKey, kEnterKey}},
      {"esc then backspace typed ahead", Chars(U"\x1b\x7f"), {kEscKey, kBackspaceKey}},
      {"esc then e acute", Chars(U"\x1b\u00e9"), {kEscKey, "\x82"}},
      {"alt+O alone", Chars(U"\x1bO"), {Scan(24)}},
      {"esc then a known key", {InputEvent::Character(27), InputEvent::KeyCode(KEY_LEFT)}, {Scan(155)}},
      {"esc esc csi is alt", Chars(U"\x1b\x1b[D"), {Scan(155)}},
      {"esc before a key code without an alt form",
       {InputEvent::Character(27), InputEvent::KeyCode(KEY_ENTER)},
       {kEscKey, kEnterKey}},
      {"esc before back tab", {InputEvent::Character(27), InputEvent::KeyCode(KEY_BTAB)}, {kEscKey, Scan(15)}},
      {"esc before an unknown key code", {InputEvent::Character(27), InputEvent::KeyCode(KEY_MAX + 500, "kXYZ9")},
       {kEscKey}},
  });
}

}  // namespace
