#pragma once
// Which sections of a member the report gives, and the words that both forms
// of the report share.
#include <optional>
#include <string>
#include <vector>

#include "solve/case_results.h"

enum class SectionPlace { start, end, largestMoment, largestSettlement };

struct ReportedSection {
  SectionPlace place;
  SectionState state;
};

// Both ends; for a member with a distributed load or on a foundation, also
// the section of the largest |M| (unless it is an end).
std::vector<ReportedSection> ForceSections(const MemberSections& sections, const MemberAxesLoad& load,
                                           bool onFoundation, double length);
// Both ends and the section of the largest settlement (unless it is an end).
std::vector<ReportedSection> SettlementSections(const MemberSections& sections, double length);

// The settlement w (m), positive towards negative y' (into the soil), and the
// soil pressure p = ks · w (kN/m², positive in compression).
inline double Settlement(const SectionState& state) { return -state.across; }

// The warning of a case whose soil is in tension under some foundation
// members; empty when it is nowhere.
std::optional<std::string> SoilTensionWarning(const CaseResults& results);

// The assumptions the analysis makes, one per line, in Italian.
std::vector<std::string> Assumptions(double poisson);
