// The masked input field: what each key does to the value, the cursor and the
// cells of the field, and the state it leaves behind.
#include "field/input_field.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/scripted_terminal.h"
#include "field/field_mask.h"
#include "support/screen_text.h"

namespace {

// Away from the screen's edges, so that a neighbour cell exists on either side of the field.
constexpr int kFieldRow = 10;
constexpr int kFieldColumn = 20;

// The cells of a field as text: a cell in the field colours (8 on 7) as its
// character, the cursor cell (7 on 8, shown on black) as "[c]", any other as "{c}".
std::string FieldLook(const Frame& frame, int row, int column, int cells) {
  std::string look;
  for (int c = column; c < column + cells; ++c) {
    const Cell& cell = frame.at(row, c);
    // A frame cell holds a CP437 code; converting it lets the expected looks be written in UTF-8,
    // as with "°".
    const std::string character = Utf8FromCp437(std::string(1, static_cast<char>(cell.character)));
    if (cell.foreground() == 8 && cell.background() == 7) {
      look += character;
    } else if (cell.foreground() == 7 && cell.background() == 0) {
      look += "[" + character + "]";
    } else {
      // Braces mark cells in unexpected colours, so a wrong colour fails the comparison even when
      // the character is right.
      look += "{" + character + "}";
    }
  }
  return look;
}

// One run of the field: the value it starts with, the keys it gets, and what it must show and
// return. The name becomes part of the test's name.
struct FieldCase {
  const char* name;
  const char* mask;
  int width;
  std::string value;
  std::vector<std::string> keys;  // the last one ends the field
  std::string look;               // the field right before the last key
  // The value after the call, in CP437 with one byte for each cell; it must not be longer than
  // `width`.
  std::string edited;
  // Refused unless a case says otherwise; only the heading case admits blanks.
  BlankRule blanks = BlankRule::refused;
};

// Lets a failing case print its name instead of its raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldCaseTest : public testing::TestWithParam<FieldCase> {};

// Queues the keys, runs the field once and looks at it twice: as drawn just before the last key,
// with its cursor, and after the call, when the cursor cell must look like the others.
TEST_P(FieldCaseTest, EditsTheValueAndDrawsTheCursor) {
  const FieldCase& c = GetParam();
  ScriptedTerminal terminal;
  terminal.Keys(c.keys);
  Console console(terminal);
  console.SetColours(0, 3);
  console.ClearScreen();
  // Neighbours on both sides, which the field must not touch.
  console.SetCursor(kFieldRow, kFieldColumn - 1);
  // Starts one column left of the field and is two characters longer than it, so one # stays on
  // each side.
  console.PrintText(std::string(static_cast<std::size_t>(c.width) + 2, '#'));

  std::string value = c.value;
  std::string exitKey;
  // Of the four digits "0708" the first two give the background 7 and the last two the foreground
  // 8. The value is changed in place and the key that ended the field comes back in exitKey.
  InputField(console, kFieldRow, kFieldColumn, c.width, value, Cp437(c.mask), "0708", exitKey, c.blanks);

  EXPECT_EQ(value, c.edited);
  // The two Alt function keys are reported as the page keys they stand for; other ending keys come
  // back unchanged.
  EXPECT_EQ(exitKey, c.keys.back() == AltFunctionKey(2)    ? kPgUpKey
                     : c.keys.back() == AltFunctionKey(10) ? kPgDnKey
                                                           : c.keys.back());
  // A frame is kept for each key read, so the last one shows the effect of all keys but the ending
  // one.
  const Frame& beforeLastKey = terminal.framesAtKey().back();
  EXPECT_EQ(FieldLook(beforeLastKey, kFieldRow, kFieldColumn, c.width), c.look);

  console.Present();
  const Frame& after = terminal.lastFrame();
  // The returned value filled with blanks to the field's width. A value longer than the field
  // would make the subtraction wrap around.
  const std::string plain =
      Utf8FromCp437(c.edited + std::string(static_cast<std::size_t>(c.width) - c.edited.size(), ' '));
  EXPECT_EQ(FieldLook(after, kFieldRow, kFieldColumn, c.width), plain);
  EXPECT_EQ(CellsText(after, kFieldRow, kFieldColumn - 1, 1), "#");
  EXPECT_EQ(CellsText(after, kFieldRow, kFieldColumn + c.width, 1), "#");
  // The cursor goes to the start of the next row, whichever key ended the field.
  EXPECT_EQ(console.row(), kFieldRow + 1);
  EXPECT_EQ(console.column(), 1);
  // The field's colours stay set on the console and the caller's 0 on 3 are not restored, so
  // callers must set their own again.
  EXPECT_EQ(console.foreground(), 8);
  EXPECT_EQ(console.background(), 7);
}

// The names must be unique and consist of letters, digits and underscores to be valid test names.
std::string NameOf(const testing::TestParamInfo<FieldCase>& info) { return info.param.name; }

// Ends the cases below unless another ending key is what they test.
const std::string kEnter = kEnterKey;

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldCaseTest,
    testing::Values(
        FieldCase{"EmptyEntryShowsTheAppendMark", "1", 5, "", {kEnter}, "_    ", ""},
        FieldCase{"TypedDigitsAppend", "1", 5, "", {"1", "2", kEnter}, "12_  ", "12"},
        FieldCase{"EntryPutsTheCursorOnTheFirstCharacter", "1s", 7, "7.5", {kEnter}, "[7].5    ", "7.5"},
        FieldCase{"TypingInsertsInFrontOfTheCursor", "1s", 7, "7.5", {"1", kEnter}, "1[7].5   ", "17.5"},
        FieldCase{"DeleteTakesTheCharacterUnderTheCursor", "1s", 7, "7.5", {"1", kDeleteKey, kEnter},
                  "1[.]5    ", "1.5"},
        FieldCase{"BackspaceTakesTheCharacterBeforeTheCursor", "1s", 7, "7.5",
                  {"1", kDeleteKey, kBackspaceKey, kEnter}, "[.]5     ", ".5"},
        FieldCase{"BackspaceOnTheFirstCharacterDoesNothing", "1s", 7, "7.5",
                  {"1", kDeleteKey, kBackspaceKey, kBackspaceKey, kEnter}, "[.]5     ", ".5"},
        FieldCase{"BackspaceAtTheAppendPositionTakesTheLast", "1", 5, "", {"1", "2", kBackspaceKey, kEnter},
                  "1_   ", "1"},
        FieldCase{"BackspaceOnAnEmptyValueDoesNothing", "1", 3, "", {kBackspaceKey, kEnter}, "_  ", ""},
        FieldCase{"RightSkipsTheLastCharacter", "a", 5, "ABC", {kRightKey, kEnter}, "A[B]C  ", "ABC"},
        FieldCase{"RightFromTheLastButOneGoesToAppend", "a", 5, "ABC", {kRightKey, kRightKey, kEnter}, "ABC_ ",
                  "ABC"},
        FieldCase{"RightAtTheAppendPositionDoesNothing", "a", 5, "ABC",
                  {kRightKey, kRightKey, kRightKey, kEnter}, "ABC_ ", "ABC"},
        FieldCase{"LeftFromAppendGoesOntoTheLast", "a", 5, "ABC", {kRightKey, kRightKey, kLeftKey, kEnter},
                  "AB[C]  ", "ABC"},
        FieldCase{"RightFromTheLastReturnsToAppend", "a", 5, "ABC",
                  {kRightKey, kRightKey, kLeftKey, kRightKey, kEnter}, "ABC_ ", "ABC"},
        FieldCase{"LeftOnTheFirstDoesNothing", "a", 5, "ABC", {kLeftKey, kEnter}, "[A]BC  ", "ABC"},
        FieldCase{"LeftOnAnEmptyValueStaysAtAppend", "a", 3, "", {kLeftKey, kEnter}, "_  ", ""},
        FieldCase{"DeleteOnTheLastLeavesTheAppendPosition", "a", 5, "ABC",
                  {kRightKey, kRightKey, kLeftKey, kDeleteKey, kEnter}, "AB_  ", "AB"},
        FieldCase{"DeleteOnTheOnlyCharacterEmptiesTheField", "a", 3, "A", {kDeleteKey, kEnter}, "_  ", ""},
        FieldCase{"DeleteAtTheAppendPositionDoesNothing", "a", 3, "", {"X", kDeleteKey, kEnter}, "X_ ", "X"},
        FieldCase{"FullFieldRefusesTyping", "a", 3, "ABC", {"D", kEnter}, "[A]BC", "ABC"},
        FieldCase{"ThirdCharacterOfAFullFieldTakesTheCursor", "1", 3, "", {"1", "2", "3", kEnter}, "12[3]",
                  "123"},
        FieldCase{"RightStopsOnTheLastCellOfAFullField", "a", 3, "ABC",
                  {kRightKey, kRightKey, kRightKey, kEnter}, "AB[C]", "ABC"},
        FieldCase{"RestraintCodeAdmitsOnlyCapitalCAndOneAndZero", "\\C10", 3, "", {"c", "2", "C", "9", "1", "0",
                  kEnter}, "C1[0]", "C10"},
        FieldCase{"SmallLettersAreRefusedByLiteralMasks", "\\RG", 1, "", {"r", "g", "w", kEnter}, "_", ""},
        FieldCase{"ConversionTypesSmallLettersAsCapitals", "A1\\st", 6, "", {"w", "s", "3", kEnter}, "WS3_  ",
                  "WS3"},
        FieldCase{"CtrlLeftBecomesDeleteUnderConversion", "A1\\st", 6, "AB", {kCtrlLeftKey, kEnter},
                  "[B]     ", "B"},
        FieldCase{"CtrlLeftIsNothingWithoutConversion", "1s", 6, "12", {kCtrlLeftKey, kEnter}, "[1]2    ", "12"},
        FieldCase{"AltF2EndsAsPgUpUnderConversion", "A1\\st", 6, "", {"5", AltFunctionKey(2)}, "5_    ", "5"},
        FieldCase{"AltF10EndsAsPgDnUnderConversion", "A1\\st", 6, "", {"5", AltFunctionKey(10)}, "5_    ",
                  "5"},
        FieldCase{"EscKeepsTheEditedValue", "1", 4, "9", {"1", "2", kEscKey}, "12[9] ", "129"},
        FieldCase{"PgUpEnds", "1", 4, "9", {kPgUpKey}, "[9]   ", "9"},
        FieldCase{"PgDnEnds", "1", 4, "9", {kPgDnKey}, "[9]   ", "9"},
        FieldCase{"OtherKeysOnlyRedraw", "1", 4, "9",
                  {kUpKey, kDownKey, kHomeKey, kEndKey, kInsertKey, "\t", FunctionKey(1), AltFunctionKey(2), kEnter},
                  "[9]   ", "9"},
        FieldCase{"CommaIsNeverAdmitted", "a1s", 6, "", {"1", ",", "5", kEnter}, "15_   ", "15"},
        FieldCase{"CommaIsTheDecimalPointOfANumber", "1s", 8, "", {"-", "2", ",", "7", "5", kEnter}, "-2.75_  ",
                  "-2.75"},
        FieldCase{"CommaGoesInFrontOfTheCursorAsAPoint", "1s", 7, "125", {kRightKey, ",", kEnter}, "1.[2]5   ",
                  "1.25"},
        FieldCase{"CommaInAFullNumberFieldIsRefused", "1s", 4, "1234", {",", kEnter}, "[1]234", "1234"},
        FieldCase{"WholeNumberFieldRefusesTheComma", "1", 3, "", {"1", ",", "2", kEnter}, "12_", "12"},
        FieldCase{"LiteralMaskWithoutPointRefusesTheComma", "1\\st", 7, "", {"1", ",", "5", kEnter}, "15_    ",
                  "15"},
        FieldCase{"ConversionMaskRefusesTheComma", "A1\\st", 6, "", {"0", ",", "8", kEnter}, "08_   ", "08"},
        FieldCase{"ConversionMaskWithThePointTakesTheComma", "A1\\st.", 6, "", {"0", ",", "8", kEnter},
                  "0.8_  ", "0.8"},
        FieldCase{"BlankIsRefusedByDefault", "1s", 6, "", {"1", " ", "5", kEnter}, "15_   ", "15"},
        FieldCase{"HeadingAdmitsBlanksButNoComma", "a1s", 8, "", {"a", " ", "B", ",", "?", kEnter}, "a B?_   ",
                  "a B?", BlankRule::admitted},
        FieldCase{"PunctuationClassWithoutBlankAndComma", "1s", 16, "",
                  {"!", "/", "(", ")", "?", "'", "+", "*", "\xf8", ".", ":", ";", "-", "x", kEnter},
                  "!/()?'+*°.:;-_  ", "!/()?'+*\xf8.:;-"}),
    NameOf);

TEST(InputFieldTest, EveryStepRedrawsTheWholeFieldInItsColours) {
  ScriptedTerminal terminal;
  terminal.Type("12").Keys({kLeftKey, kEnterKey});
  Console console(terminal);
  // Colours that differ from the field's, so cells drawn without the field's own colours would be
  // noticed.
  console.SetColours(14, 0);
  std::string value = "XYZW";
  std::string exitKey;
  InputField(console, 5, 10, 6, value, "1", "0708", exitKey);
  const std::vector<Frame>& at = terminal.framesAtKey();
  // One frame for each key read: 1, 2, Left and Enter.
  ASSERT_EQ(at.size(), 4u);
  EXPECT_EQ(FieldLook(at[0], 5, 10, 6), "[X]YZW  ");
  EXPECT_EQ(FieldLook(at[1], 5, 10, 6), "1[X]YZW ");
  // The two digits have filled all six cells, and the cursor is still on the X it started on.
  EXPECT_EQ(FieldLook(at[2], 5, 10, 6), "12[X]YZW");
  EXPECT_EQ(FieldLook(at[3], 5, 10, 6), "1[2]XYZW");
  EXPECT_EQ(value, "12XYZW");
  // The field shows its cursor by colours of its own, so the console's cursor mark stays hidden.
  EXPECT_FALSE(at[0].cursorMarkVisible);
}

// "0114" means foreground 14 on background 1, and the cursor cell swaps the two. The cursor is on
// the A in column 3, so the B in column 4 shows the plain field colours.
TEST(InputFieldTest, ColourTextGivesFieldColoursAndSwappedCursorColours) {
  ScriptedTerminal terminal;
  terminal.Keys({kEnterKey});
  Console console(terminal);
  std::string value = "AB";
  std::string exitKey;
  InputField(console, 3, 1, 4, value, "a", "0114", exitKey);
  const Frame& drawn = terminal.framesAtKey()[0];
  EXPECT_EQ(drawn.at(3, 1).foreground(), 1);
  // Only the low three bits of a background are shown: 14 & 7 = 6.
  EXPECT_EQ(drawn.at(3, 1).background(), 6) << "background 14 shows as 6";
  EXPECT_EQ(drawn.at(3, 2).foreground(), 14);
  EXPECT_EQ(drawn.at(3, 2).background(), 1);
  EXPECT_EQ(console.foreground(), 14);
  EXPECT_EQ(console.background(), 1);
}

// The field covers columns 78 to 80. Writing its last cell must not push the cursor a row too far
// or leave anything on the row below.
TEST(InputFieldTest, FieldEndingInColumn80LeavesTheCursorBelowIt) {
  ScriptedTerminal terminal;
  terminal.Type("123\r");
  Console console(terminal);
  std::string value;
  std::string exitKey;
  InputField(console, 7, 78, 3, value, "1", "0708", exitKey);
  EXPECT_EQ(value, "123");
  EXPECT_EQ(console.row(), 8);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(RowText(console.frame(), 8), std::string(80, ' '));
}

// Values handed in longer than the field: the field widens to the value for
// the call, and an untouched value comes back byte for byte.
struct LongValueCase {
  const char* name;
  // Decides how far the field can widen: from column 70 only 11 cells remain up to column 80.
  int column;
  // The width asked for, shorter than the value in these cases.
  int width;
  std::string value;
  std::vector<std::string> keys;
  // The value's length, cut at the end of the row: " 100" covers 4 cells, while 15 characters from
  // column 70 cover 80 - 70 + 1 = 11.
  int cells;         // cells the field covers during the call
  std::string look;  // right before the last key
  std::string edited;
};

void PrintTo(const LongValueCase& c, std::ostream* out) { *out << c.name; }

class LongValueTest : public testing::TestWithParam<LongValueCase> {};

// Checks the scrolled look during the call and then the state after it, when the field shows the
// value from its start again and the row below is unchanged.
TEST_P(LongValueTest, KeepsEveryCharacter) {
  const LongValueCase& c = GetParam();
  ScriptedTerminal terminal;
  terminal.Keys(c.keys);
  Console console(terminal);
  console.SetCursor(kFieldRow + 1, 1);
  // Fills the row below the field, so a value that spills over the end of its row would destroy
  // some of these marks.
  console.PrintText(std::string(80, '#'));
  std::string value = c.value;
  std::string exitKey;
  InputField(console, kFieldRow, c.column, c.width, value, "1s", "0708", exitKey);
  EXPECT_EQ(value, c.edited);
  EXPECT_EQ(FieldLook(terminal.framesAtKey().back(), kFieldRow, c.column, c.cells), c.look);
  // After the call the beginning of the value is shown even if the cursor had scrolled the field
  // to its end. An edited value shorter than the field is compared over its own length only.
  const std::string plainStart = c.edited.substr(0, static_cast<std::size_t>(c.cells));
  EXPECT_EQ(CellsText(console.frame(), kFieldRow, c.column, static_cast<int>(plainStart.size())), plainStart);
  // A field that reaches column 80 has no cell to its right to look at.
  if (c.column + c.cells <= kScreenColumns) {
    EXPECT_EQ(CellsText(console.frame(), kFieldRow, c.column + c.cells, 1), " ");
  }
  EXPECT_EQ(RowText(console.frame(), kFieldRow + 1), std::string(80, '#')) << "nothing runs onto the next row";
  EXPECT_EQ(console.row(), kFieldRow + 1);
}

// The length handed in is the limit for the whole call: after a deletion from " 100" one character
// can be typed again, but no fifth one. In the scrolling cases 14 Rights move from character 1 to
// 15, and the 11 cells then show characters 5 to 15. Backspace there removes the 14th, the 4, and
// the window slides back to characters 4 to 14 of the shorter value.
INSTANTIATE_TEST_SUITE_P(
    InputField, LongValueTest,
    testing::Values(
        LongValueCase{"NumberWithSignPositionUntouched", 40, 3, " 100", {kEnterKey}, 4, "[ ]100", " 100"},
        LongValueCase{"CoordinateUntouched", 40, 7, "123.45678", {kEscKey}, 9, "[1]23.45678", "123.45678"},
        LongValueCase{"LeadingBlankDeleted", 40, 3, " 100", {kDeleteKey, kEnterKey}, 4, "[1]00 ", "100"},
        LongValueCase{"DeletedCharacterCanBeTypedAgain", 40, 3, " 100", {kDeleteKey, "2", kEnterKey}, 4,
                      "2[1]00", "2100"},
        LongValueCase{"FullLongValueRefusesTyping", 40, 3, " 100", {"5", kEnterKey}, 4, "[ ]100", " 100"},
        LongValueCase{"RightReachesTheLastCharacter", 40, 3, " 100", {kRightKey, kRightKey, kRightKey, kEnterKey},
                      4, " 10[0]", " 100"},
        LongValueCase{"TooLongForTheRowScrollsUntouched", 70, 7, "123456789012345", {kEnterKey}, 11,
                      "[1]2345678901", "123456789012345"},
        LongValueCase{"TooLongForTheRowFollowsTheCursor", 70, 7, "123456789012345",
                      {kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey,
                       kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kEnterKey},
                      11, "5678901234[5]", "123456789012345"},
        LongValueCase{"TooLongForTheRowBackspaceAtTheEnd", 70, 7, "123456789012345",
                      {kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey,
                       kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kRightKey, kBackspaceKey, kEnterKey},
                      11, "4567890123[5]", "12345678901235"}),
    [](const testing::TestParamInfo<LongValueCase>& info) { return std::string(info.param.name); });

// A mask with characters it must let through and characters it must refuse; both strings are tried
// one byte at a time.
struct MaskCase {
  const char* mask;
  std::string admitted;
  std::string refused;
  // Whether typed small letters are to be turned into capitals before the mask is applied.
  bool upperCase;
};

// Before the first backslash a character names a class; behind it each character stands for
// itself. So "1" admits all ten digits, but "\C10" only C, 1 and 0. Unknown class letters admit
// nothing, a second backslash is a literal one, and a backslash at the end adds nothing. Only A as
// a class asks for capitals: "1\A" admits the letter A without converting.
TEST(FieldMaskTest, ClassesAndLiteralPart) {
  // Converted first, so that the degree sign is a single byte and the loops over characters below
  // can test it.
  const std::string punctuation = Cp437("!/()?'+*°.,:;- ");
  const MaskCase cases[] = {
      {"", "", "0aA!\\", false},
      {"xyz", "", "0aAxyz!", false},
      {"1", "0123456789", "aA .", false},
      {"A", "AZ", "az0.", true},
      {"a", "AZaz", "0.", false},
      {"S", punctuation, "a0\\", false},
      {"s1", punctuation + "09", "aA", false},
      {"\\C10", "C10", "c2\\", false},
      {"1\\st", "0123456789st", "STa.", false},
      {"1\\A", "0A", "Ba", false},
      {"\\\\", "\\", "a", false},
      {"\\a\\b", "a\\b", "c", false},
      {"Z1\\", "09", "Z\\", false},
  };
  for (const MaskCase& c : cases) {
    // Adds the mask to each failure message, as the loop would otherwise not tell which case
    // failed.
    SCOPED_TRACE(c.mask);
    const FieldMask mask = ParseFieldMask(c.mask);
    for (const char character : c.admitted) EXPECT_TRUE(mask.Admits(character)) << character;
    for (const char character : c.refused) EXPECT_FALSE(mask.Admits(character)) << character;
    EXPECT_EQ(mask.upperCase, c.upperCase);
  }
}

// A number field: digits and the point, no small letters. The masks in use first.
TEST(FieldMaskTest, OnlyNumberMasksTakeTheCommaAsTheDecimalPoint) {
  const struct {
    const char* mask;
    bool decimalComma;
  } cases[] = {
      {"1s", true},     {"1", false},   {"a1s", false}, {"\\C10", false}, {"1\\st", false},
      {"\\RG", false}, {"\\TW", false}, {"A1\\st", false}, {"S1", true},  {"1\\.", true},
      {"1\\st.", true}, {"A1\\st.", true}, {"A1s", true}, {"s", false}, {"\\.", false}, {"a1\\.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    const FieldMask mask = ParseFieldMask(c.mask);
    EXPECT_EQ(mask.decimalComma, c.decimalComma);
    if (c.decimalComma) {
      // The typed comma is entered as a point, so a mask that allowed the one without the other
      // would turn the key into a refused character.
      EXPECT_TRUE(mask.Admits('.')) << "the comma must become an admitted character";
    }
  }
}

// Keys that are not small letters pass through, with three exceptions: Ctrl+Left becomes Delete,
// Alt+F2 PgUp and Alt+F10 PgDn.
TEST(FieldMaskTest, UpperCaseKeyChangesOnlyLetters) {
  EXPECT_EQ(UpperCaseKey("w"), "W");
  EXPECT_EQ(UpperCaseKey("5"), "5");
  // A byte above the ASCII range is not converted, even where the code page has a letter for it.
  EXPECT_EQ(UpperCaseKey("\x87"), "\x87");
  EXPECT_EQ(UpperCaseKey(kCtrlLeftKey), kDeleteKey);
  EXPECT_EQ(UpperCaseKey(AltFunctionKey(2)), kPgUpKey);
  EXPECT_EQ(UpperCaseKey(AltFunctionKey(10)), kPgDnKey);
  // Plain Left must stay a cursor key; only its Ctrl form is turned into Delete.
  EXPECT_EQ(UpperCaseKey(kLeftKey), kLeftKey);
}

}  // namespace
