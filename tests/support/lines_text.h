/*
 * Writes the line numbers kept in a FrameLines into one string, section by section, each opened by
 * its own letter or mark. Separators keep neighbouring numbers apart, so that a number that moves
 * from one field to another changes the text.
 */
#pragma once
// Every line the reader keeps for a file, as one text, so that two readings
// of the same bytes compare whole.
#include <sstream>
#include <string>

#include "model/value_lines.h"

inline std::string LinesText(const FrameLines& lines) {
  std::ostringstream text;
  text << lines.heading << ' ' << lines.nodeCount << ' ' << lines.memberCount << ' ' << lines.crossbeamCount << ' '
       << lines.sectionCount << ' ' << lines.elasticModulus << "\nN";
  // The loop is bounded by the size of the list, not by nodeCount, which is only printed above.
  // Records are numbered from 1.
  for (int i = 1; i <= static_cast<int>(lines.nodes.size()); ++i) {
    const NodeLines node = lines.node(i);
    text << ' ' << node.x << ',' << node.y << ',' << node.restraint << ',' << node.springConstant;
  }
  text << "\nX";
  for (int i = 1; i <= static_cast<int>(lines.crossbeams.size()); ++i) {
    const CrossbeamLines crossbeam = lines.crossbeam(i);
    for (const int line : crossbeam.nodes) text << ' ' << line;
    text << " /" << crossbeam.terminator;
  }
  text << "\nS";
  for (int i = 1; i <= static_cast<int>(lines.sections.size()); ++i) {
    const SectionLines s = lines.section(i);
    text << ' ' << s.shape << ',' << s.value1 << ',' << s.value2 << ',' << s.value3;
  }
  text << "\nM";
  for (int i = 1; i <= static_cast<int>(lines.members.size()); ++i) {
    const MemberLines m = lines.member(i);
    text << ' ' << m.firstNode << ',' << m.secondNode << ',' << m.memberType << ',' << m.section << ','
         << m.foundationWidth << ',' << m.subgradeModulus;
  }
  for (const LoadCaseLines& loadCase : lines.loadCases) {
    text << "\nC " << loadCase.nodalCount << ' ' << loadCase.memberCount;
    // The bar is written even for an empty list, so a load among the nodal loads never reads like
    // one among the member loads.
    for (const auto* loads : {&loadCase.nodalLoads, &loadCase.memberLoads}) {
      text << " |";
      for (int k = 1; k <= static_cast<int>(loads->size()); ++k) {
        const LoadLines load = loads->at(k);
        text << ' ' << load[0] << ',' << load[1] << ',' << load[2] << ',' << load[3];
      }
    }
  }
  text << "\n,";
  for (const int line : lines.commaLines) text << ' ' << line;
  return text.str();
}
