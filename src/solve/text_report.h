#pragma once
// The report for reading, in Italian: a header with the file, its heading and
// every assumption of the analysis (no date or time: one file gives the same
// bytes), the check's warnings, then for each load case its tables.
// Displacements in mm, rotations in mrad, forces in kN, moments in kN·m.
#include <string>
#include <vector>

#include "solve/case_results.h"
#include "solve/report_sink.h"

struct ReportHeader {
  std::string fileName;  // as given, printable
  std::string heading;   // UTF-8, printable
  double poisson = 0;
  std::vector<std::string> warnings;  // the check's finding lines, each with its line feed
};

std::string TextReportHeader(const ReportHeader& header);
void WriteTextReportCase(const CaseResults& results, int loadCaseCount, ReportSink& sink);
std::string TextReportCase(const CaseResults& results, int loadCaseCount);
