#pragma once
// How findings are printed: one line each in the compilers' form, a summary
// line per file, and the short list shown after an edit.
#include <string>
#include <vector>

#include "check/finding.h"

// "FILE:LINE: errore: messaggio" or "FILE:LINE: avviso: messaggio", with a line feed.
std::string FindingLine(const std::string& fileName, const Finding& finding);

// "FILE: 2 errori, 1 avviso", with a line feed.
std::string SummaryLine(const std::string& fileName, const std::vector<Finding>& findings);

// At most kShortListLines finding lines, then "... e altri N: qdxedit --check
// FILE" for the rest; empty when there are no findings.
inline constexpr std::size_t kShortListLines = 10;
std::string ShortList(const std::string& fileName, const std::vector<Finding>& findings);

// The message of a file the reader refused: "FILE: messaggio", and the
// context on a line of its own when there is one.
std::string RefusalText(const std::string& fileName, const std::string& message, const std::string& context);
