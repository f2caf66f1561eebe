/*
 * Prompts for one typed line and fills a list of variables from it, asking again until the line
 * fits. KeyboardInput runs each round: ReadTypedLine collects and echoes the keys up to Enter,
 * then LineItems cuts the line into items of the type each variable wants. The items wait in a
 * local vector and StoreItems hands them over once the whole line is valid, so a rejected line
 * leaves the variables as they were.
 */
#include "console/keyboard_input.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/cp437.h"
#include "console/frame.h"
#include "console/keys.h"
#include "console/number_text.h"
#include "console/toolkit.h"

namespace {

constexpr std::size_t kLongestLine = 255;
constexpr int kScrollingRows = 24;

// One character at a time: the prompt and the echo are never moved to the next
// row as a whole, they simply run on at column 81.
void WriteRunningOn(Console& console, std::string_view text) {
  for (const char character : text) console.PrintText(std::string_view(&character, 1));
}

// The cast lets bytes 128 to 255 pass as printable; with a signed char they would compare as
// negative and be dropped.
bool IsPrintable(char character) {
  const auto byte = static_cast<unsigned char>(character);
  return byte >= 32 && byte != 127;
}

// The typed line as echoed on the screen. Each character's cell is remembered
// (and followed through scrolling) so that Backspace can blank it again, also
// across a row boundary.
class EchoedLine {
 public:
  explicit EchoedLine(Console& console) : console_(console) {}

  void Append(char character) {
    const bool endsLineFirst = console_.column() > kScreenColumns;
    // The next character first goes to a new row, which from row 24 on scrolls the screen. The
    // earlier cells must be moved before the new one is added, because that one is read after the
    // scroll and is already right.
    if (endsLineFirst && console_.row() >= kScrollingRows) FollowScrollUp();
    console_.PrintText(std::string_view(&character, 1));
    // The cursor now stands one past the character: after column 80 it reports 81, so the cell is
    // 80.
    cells_.push_back({console_.row(), console_.column() - 1});
    text_.push_back(character);
  }

  void RemoveLast() {
    const CellSpot spot = cells_.back();
    cells_.pop_back();
    text_.pop_back();
    if (spot.row < 1) return;  // scrolled off the top: nothing left to blank
    console_.SetCursor(spot.row, spot.column);
    console_.PrintText(" ");
    // Printing the blank moved the cursor on; it goes back so that the next character lands in
    // this cell.
    console_.SetCursor(spot.row, spot.column);
  }

  const std::string& text() const { return text_; }

 private:
  struct CellSpot {
    int row;
    int column;
  };

  // Rows 1 to 24 move up by one; row 25 never scrolls.
  void FollowScrollUp() {
    for (CellSpot& spot : cells_) {
      // Rows may fall to 0 and below, which is how RemoveLast knows that a cell has left the
      // screen.
      if (spot.row <= kScrollingRows) --spot.row;
    }
  }

  Console& console_;
  std::string text_;
  std::vector<CellSpot> cells_;
};

std::string ReadTypedLine(Console& console) {
  console.ShowCursorMark(true);
  EchoedLine line(console);
  std::string key;
  for (;;) {
    WaitKey(console, key);
    if (key == kEnterKey) break;
    if (key == kBackspaceKey) {
      if (!line.text().empty()) line.RemoveLast();
    } else if (key.size() == 1 && IsPrintable(key[0]) && line.text().size() < kLongestLine) {
      // At 255 characters further ones are dropped without an echo, while Backspace and Enter
      // still work.
      line.Append(key[0]);
    }
    // Extended keys and other control keys are not part of a line.
  }
  console.ShowCursorMark(false);
  console.LineEnd();
  return line.text();
}

enum class LineVerdict { valid, redo, overflow };

using ItemValue = std::variant<float, std::string>;

// Splits a typed line into one item per variable, left to right.
class LineItems {
 public:
  explicit LineItems(std::string_view line) : line_(line) {}

  // Stops at the first item that fails, so `items` may be left partly filled. With two number
  // variables, "5" and "5,6,7" both give redo: the first has no comma after the 5, the second has
  // text left behind the last item.
  LineVerdict Split(const std::vector<InputVariable>& variables, std::vector<ItemValue>& items) {
    for (std::size_t index = 0; index < variables.size(); ++index) {
      const LineVerdict verdict = std::holds_alternative<float*>(variables[index]) ? ReadNumber(items)
                                                                                   : ReadText(items);
      if (verdict != LineVerdict::valid) return verdict;
      const bool last = index + 1 == variables.size();
      if (last) return AtEnd() ? LineVerdict::valid : LineVerdict::redo;
      if (!AtEnd() && line_[position_] == ',') {
        ++position_;
      } else {
        return LineVerdict::redo;
      }
    }
    // Reached when there are no variables, where just an empty line is valid.
    return AtEnd() ? LineVerdict::valid : LineVerdict::redo;
  }

 private:
  bool AtEnd() const { return position_ >= line_.size(); }

  void SkipLeadingSpace() {
    while (!AtEnd() && (line_[position_] == ' ' || line_[position_] == '\t' || line_[position_] == '\n')) {
      ++position_;
    }
  }
  void SkipBlanks() {
    while (!AtEnd() && line_[position_] == ' ') ++position_;
  }

  LineVerdict ReadNumber(std::vector<ItemValue>& items) {
    SkipLeadingSpace();
    const NumberScan scan = ScanNumber(line_, position_);
    // The position must not move back if the scan ends before it. A field without a number yields
    // 0, not a redo, as long as a comma or the line's end follows.
    position_ = std::max(position_, scan.end);
    SkipBlanks();
    const std::optional<float> number = StoreAsSingle(scan.value);
    if (!number) return LineVerdict::overflow;
    items.emplace_back(*number);
    return LineVerdict::valid;
  }

  LineVerdict ReadText(std::vector<ItemValue>& items) {
    SkipLeadingSpace();
    std::string text;
    if (!AtEnd() && line_[position_] == '"') {
      const std::size_t closing = line_.find('"', position_ + 1);
      const std::size_t end = closing == std::string_view::npos ? line_.size() : closing;
      text = std::string(line_.substr(position_ + 1, end - position_ - 1));
      position_ = closing == std::string_view::npos ? line_.size() : closing + 1;
      SkipBlanks();
    } else {
      const std::size_t comma = line_.find(',', position_);
      const std::size_t end = comma == std::string_view::npos ? line_.size() : comma;
      text = std::string(line_.substr(position_, end - position_));
      // For an empty or all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so
      // the whole text is erased.
      text.erase(text.find_last_not_of(' ') + 1);
      position_ = end;
    }
    // A comma or a blank inside a value could not be written to the file and
    // read back as the same value.
    if (text.find_first_of(", ") != std::string::npos) return LineVerdict::redo;
    items.emplace_back(std::move(text));
    return LineVerdict::valid;
  }

  std::string_view line_;
  std::size_t position_ = 0;
};

// Needs one item per variable, in the same order and of the matching type, as Split leaves them on
// a valid verdict; std::get throws on a mismatch.
void StoreItems(const std::vector<InputVariable>& variables, std::vector<ItemValue>& items) {
  for (std::size_t index = 0; index < variables.size(); ++index) {
    if (float* const* number = std::get_if<float*>(&variables[index])) {
      **number = std::get<float>(items[index]);
    } else {
      *std::get<std::string*>(variables[index]) = std::move(std::get<std::string>(items[index]));
    }
  }
}

void AskAgain(Console& console, LineVerdict verdict) {
  if (verdict == LineVerdict::overflow) {
    console.LineEnd();
    console.PrintText(Cp437("Overflow"));
  }
  console.LineEnd();
  console.PrintText(Cp437("Ricominciare da capo"));
  console.LineEnd();
}

}  // namespace

void KeyboardInput(Console& console, std::string_view prompt, PromptForm form,
                   const std::vector<InputVariable>& variables) {
  for (;;) {
    WriteRunningOn(console, prompt);
    if (form == PromptForm::questionMark) WriteRunningOn(console, "? ");
    const std::string line = ReadTypedLine(console);
    std::vector<ItemValue> items;
    const LineVerdict verdict = LineItems(line).Split(variables, items);
    if (verdict == LineVerdict::valid) {
      StoreItems(variables, items);
      return;
    }
    AskAgain(console, verdict);
  }
}
