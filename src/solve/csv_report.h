#pragma once
// The report for spreadsheets and scripts: one table in long form (RFC 4180,
// a comma between fields, a point as the decimal mark, lines ended by CR LF),
// first line "caso,oggetto,numero,x,grandezza,valore,unita", then one row per
// value, every number in the shortest form that reads back as the same double.
#include <string>

#include "solve/case_results.h"
#include "solve/report_sink.h"

std::string CsvReportHeader();
void WriteCsvReportCase(const CaseResults& results, ReportSink& sink);
std::string CsvReportCase(const CaseResults& results);
