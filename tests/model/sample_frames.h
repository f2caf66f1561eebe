#pragma once
// Frames and file bytes shared by the model tests.
#include <string>
#include <vector>

#include "model/frame_model.h"

// Lines joined as the file holds them, each ended by CR LF.
inline std::string FileOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A frame with one record of every kind the layout tells apart.
inline FrameModel SampleFrame() {
  FrameModel model;
  model.heading = "TELAIO DI PROVA - PIANO 2";
  model.nodes.Append({"0", "0", "111", ""});
  model.nodes.Append({"4.50", "0", "0C1", "1200"});
  model.nodes.Append({"4.50", "3.20", "011", ""});
  model.crossbeams.Append(CrossbeamOf({3, 7, 12}));
  model.elasticModulus = "21000";
  model.sections.Append({"R", ".30", ".50", ""});
  model.sections.Append({"G", ".0125", ".0104", ".000156"});
  model.members.Append({"1", "2", "T", "1", "", ""});
  model.members.Append({"2", "3", "W", "2", ".80", "3"});
  LoadCase loaded;
  loaded.nodalLoads.Append({3, 10, -5.5F, 0});
  loaded.nodalLoads.Append({2, 0, -20, 1.25F});
  loaded.memberLoads.Append({1, 0, -12});
  model.loadCases.Append(loaded);
  model.loadCases.Append(LoadCase{});
  model.maxNodalLoads = 2;
  model.maxMemberLoads = 1;
  return model;
}

// The lines the writer gives for SampleFrame().
inline std::vector<std::string> SampleFrameLines() {
  return {
      "TELAIO DI PROVA - PIANO 2",
      " 3 ", " 2 ", " 1 ", " 2 ",                  // nodes, members, crossbeams, sections
      "0", "0", "111",                             // node 1
      "4.50", "0", "0C1", "1200",                  // node 2, with its spring constant
      "4.50", "3.20", "011",                       // node 3
      " 3 ", " 7 ", " 12 ", " 0 ",                 // crossbeam 1 and its terminator
      "21000",                                     // elastic modulus
      "R", ".30", ".50",                           // rectangular section: 2 values
      "G", ".0125", ".0104", ".000156",            // generic section: 3 values
      "1", "2", "T", "1",                          // De Saint Venant member: 4 lines
      "2", "3", "W", "2", ".80", "3",              // Winkler member: 6 lines
      " 2 ", " 1 ",                                // load case 1: counts
      " 3 ", " 10 ", "-5.5 ", " 0 ",               // nodal load 1
      " 2 ", " 0 ", "-20 ", " 1.25 ",              // nodal load 2
      " 1 ", " 0 ", "-12 ",                        // member load 1
      " 0 ", " 0 ",                                // load case 2: no loads
  };
}

inline std::string SampleFrameFile() { return FileOf(SampleFrameLines()); }

// Two bays: columns 1-2, 4-3 and 6-5, beams 2-3 and 3-5, a Winkler
// foundation beam 1-4, the crossbeam 2 3 5; two section types. Case 1 loads
// node 5 and members 3 and 4; case 2 loads node 2 and member 6.
inline std::vector<std::string> TwoBayFrameLines() {
  return {
      "DUE CAMPATE", " 6 ", " 6 ", " 1 ", " 2 ",
      "0", "0", "111", "0", "3", "000", "4", "3", "000", "4", "0", "111", "8", "3", "000", "8", "0", "111",
      " 2 ", " 3 ", " 5 ", " 0 ",
      "30000",
      "R", ".3", ".5", "R", ".3", ".6",
      "1", "2", "T", "1", "4", "3", "T", "1", "2", "3", "T", "2", "3", "5", "T", "2", "6", "5", "T", "1",
      "1", "4", "W", "1", ".8", "3",
      " 1 ", " 2 ", " 5 ", " 10 ", " 0 ", " 0 ", " 3 ", " 0 ", "-20 ", " 4 ", " 0 ", "-20 ",
      " 1 ", " 1 ", " 2 ", " 5 ", " 0 ", " 0 ", " 6 ", " 0 ", "-8 ",
  };
}
