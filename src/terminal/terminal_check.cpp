#include "terminal/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

#include "console/printable_text.h"
// curses last: it defines macros with common names.
#include <curses.h>
#include <term.h>

namespace {

struct TerminalDescription {
  bool known = false;
  bool placesCursor = false;
};

// Reads the terminal's description and lets it go again.
TerminalDescription Describe(const std::string& type) {
  TerminalDescription description;
  int status = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) return description;
  description.known = true;
  char* const cursorAddress = tigetstr("cup");
  description.placesCursor = cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return description;
}

}  // namespace

std::optional<std::string> TerminalTypeRefusal(const std::string& type, bool known, bool placesCursor) {
  const std::string shown = PrintableText(type);
  if (!known) return "Tipo di terminale sconosciuto: TERM=" + shown;
  if (!placesCursor) {
    return "Il terminale TERM=" + shown + " non sa posizionare il cursore: serve un terminale a tutto schermo";
  }
  return std::nullopt;
}

std::optional<std::string> TerminalRefusal() {
  if (isatty(STDIN_FILENO) == 0) {
    return "L'ingresso standard non è un terminale: avviare il programma da un terminale, senza reindirizzarne "
           "l'ingresso";
  }
  // The full screen is drawn on standard output: in a file or a pipe the
  // keys would act on a screen nobody sees.
  if (isatty(STDOUT_FILENO) == 0) {
    return "L'uscita standard non è un terminale: avviare il programma da un terminale, senza reindirizzarne "
           "l'uscita";
  }
  const char* const type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "Tipo di terminale sconosciuto: la variabile TERM non è impostata";
  const TerminalDescription description = Describe(type);
  return TerminalTypeRefusal(type, description.known, description.placesCursor);
}
