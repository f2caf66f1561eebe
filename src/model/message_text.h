#pragma once
// Every message the program gives about an input data file (a finding of the
// check, a file the reader refused) is UTF-8 text made here, so that it reads
// the same wherever it is shown: on the terminal by --check, under the
// closing reminder after an edit, in a drawing's notes, at the end of a run.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The level words of the compilers' form.
inline constexpr std::string_view kErrorWord = "errore";
inline constexpr std::string_view kWarningWord = "avviso";
inline constexpr std::string_view kNoteWord = "nota";

// "FILE:LINE: errore: messaggio" and a line feed; "FILE: errore: messaggio"
// when `line` is 0. The file name and the message are made printable (a
// control character could clear the screen or retitle the window).
std::string FileMessageLine(std::string_view fileName, int line, std::string_view level, std::string_view message);
// The same line put at the end of `text`, the file name already made printable:
// for a list of many lines about one file.
void AppendFileMessageLine(std::string& text, std::string_view printableFileName, int line, std::string_view level,
                           std::string_view message);

// A value as the file holds it (code page 437), between double quotes, in
// UTF-8: the byte 0x82 is "é", as the screen shows it.
std::string QuotedValue(std::string_view cp437);

// A line holding a comma outside double quotes: "la riga 12 contiene una
// virgola: il valore è letto come due". Every value after it is read one
// place on.
std::string CommaLineWords(int line);

// The findings left out because they are about values a comma moved: "3
// segnalazioni sui valori che la virgola della riga 12 sposta non sono
// mostrate: sono letti fuori posto".
std::string ShiftedFindingsWords(std::size_t count, int commaLine);

// One place of a refusal: the line (0: none) and what is wrong there.
struct RefusalPlace {
  int line = 0;
  std::string words;
  bool operator==(const RefusalPlace&) const = default;
};

// A refused file as text: its cause as an error, and where reading stopped
// as a note when that is another place; each line ended by a line feed.
std::string RefusalText(std::string_view fileName, const RefusalPlace& cause, const std::optional<RefusalPlace>& stop);
