#pragma once
// How findings are printed: one line each in the compilers' form, a summary
// line per file, and the short list shown after an edit.
#include <string>
#include <vector>

#include "check/finding.h"

// "FILE:LINE: errore: messaggio", "FILE:LINE: avviso: messaggio" or
// "FILE:LINE: nota: messaggio", with a line feed.
std::string FindingLine(const std::string& fileName, const Finding& finding);

// "FILE: 2 errori, 1 avviso", with a line feed (notes are not counted).
std::string SummaryLine(const std::string& fileName, const std::vector<Finding>& findings);

// Every finding's line and the summary line, as --check prints a file.
std::string FindingsText(const std::string& fileName, const std::vector<Finding>& findings);

bool HasError(const std::vector<Finding>& findings);

// At most kShortListLines finding lines, then "... e altri N: qdxedit --check
// FILE" for the rest; empty when there are no findings.
inline constexpr std::size_t kShortListLines = 10;
std::string ShortList(const std::string& fileName, const std::vector<Finding>& findings);
