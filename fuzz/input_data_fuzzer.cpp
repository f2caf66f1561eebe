// Feeds arbitrary bytes to the input data reader. A refused file (FatalError)
// is an expected outcome; a crash, a sanitizer report or a broken round trip is
// a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/fatal_error.h"
#include "model/input_data_file.h"

namespace {

// A text the file carries as it stands: what the item rules would neither
// split, quote nor trim when it is read back.
bool IsPlainText(const std::string& text) {
  if (text.find_first_of(",\r") != std::string::npos) return false;
  if (!text.empty() && (text.front() == '"' || text.front() == ' ' || text.front() == '\t' ||
                        text.front() == '\n' || text.back() == ' ')) {
    return false;
  }
  return true;
}

bool HoldsOnlyPlainTexts(const FrameModel& model) {
  bool plain = IsPlainText(model.heading) && IsPlainText(model.elasticModulus);
  for (const Node& node : model.nodes) {
    plain = plain && IsPlainText(node.x) && IsPlainText(node.y) && IsPlainText(node.restraint) &&
            IsPlainText(node.springConstant);
  }
  for (const Section& section : model.sections) {
    plain = plain && IsPlainText(section.shape) && IsPlainText(section.value1) && IsPlainText(section.value2) &&
            IsPlainText(section.value3);
  }
  for (const Member& member : model.members) {
    plain = plain && IsPlainText(member.firstNode) && IsPlainText(member.secondNode) &&
            IsPlainText(member.memberType) && IsPlainText(member.section) &&
            IsPlainText(member.foundationWidth) && IsPlainText(member.subgradeModulus);
  }
  return plain;
}

// Texts and the shape of every table must survive a write and a read; the
// numbers come back in the number print form, 7 digits, so they may differ.
bool SameTextsAndShape(const FrameModel& first, const FrameModel& second) {
  if (first.heading != second.heading || first.elasticModulus != second.elasticModulus ||
      first.nodes != second.nodes || first.sections != second.sections || first.members != second.members ||
      first.crossbeamCount() != second.crossbeamCount() || first.loadCaseCount() != second.loadCaseCount() ||
      first.maxNodalLoads != second.maxNodalLoads || first.maxMemberLoads != second.maxMemberLoads) {
    return false;
  }
  for (int i = 1; i <= first.crossbeamCount(); ++i) {
    if (CrossbeamNodes(first.crossbeams[i]).size() != CrossbeamNodes(second.crossbeams[i]).size()) return false;
  }
  for (int c = 1; c <= first.loadCaseCount(); ++c) {
    if (first.loadCases[c].nodalLoads.count() != second.loadCases[c].nodalLoads.count() ||
        first.loadCases[c].memberLoads.count() != second.loadCases[c].memberLoads.count()) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  FrameModel model;
  try {
    model = ParseInputDataFile(content, "FUZZ.QDX");
  } catch (const FatalError&) {
    return 0;
  }
  if (!HoldsOnlyPlainTexts(model)) return 0;
  // Whatever the writer writes, the reader must read back (a FatalError here
  // escapes and is reported as a fault).
  const FrameModel again = ParseInputDataFile(InputDataFileBytes(model), "FUZZ.QDX");
  if (!SameTextsAndShape(model, again)) __builtin_trap();
  return 0;
}
