#pragma once
// Frames for the structure's tests, built record by record as the model holds
// them, and read as numbers.
#include <cctype>
#include <string>
#include <vector>

#include "model/frame_model.h"
#include "structure/numeric_frame.h"

class TestFrame {
 public:
  TestFrame() {
    model_.heading = "PROVA";
    model_.elasticModulus = "21000";
    model_.sections.Append({"R", ".3", ".5", ""});
  }
  int Node(const std::string& x, const std::string& y, const std::string& code = "000",
           const std::string& spring = "") {
    model_.nodes.Append({x, y, code, spring});
    return model_.nodeCount();
  }
  int Beam(int from, int to, int section = 1) {
    model_.members.Append({std::to_string(from), std::to_string(to), "T", std::to_string(section), "", ""});
    return model_.memberCount();
  }
  int Foundation(int from, int to) {
    model_.members.Append({std::to_string(from), std::to_string(to), "W", "1", ".8", "3"});
    return model_.memberCount();
  }
  int Section(const Section& section) {
    model_.sections.Append(section);
    return model_.sectionCount();
  }
  void Crossbeam(const std::vector<float>& nodes) { model_.crossbeams.Append(CrossbeamOf(nodes)); }
  FrameModel& model() { return model_; }
  NumericFrame Numbers() const { return BuildNumericFrame(model_); }

 private:
  FrameModel model_;
};

// A table case's description as a test name: letters and digits, "_" for the rest.
inline std::string TestName(std::string what) {
  for (char& c : what) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return what;
}
