// Writing the model in the layout of the input data file: one value a line,
// every line ended by CR LF, texts as held, numbers in the number print form.
#include <string>
#include <string_view>
#include <utility>

#include "console/number_text.h"
#include "model/input_data_file.h"
#include "model/safe_save.h"

namespace {

class InputDataWriter {
 public:
  explicit InputDataWriter(const FrameModel& model) : model_(model) {}

  std::string Bytes() {
    bytes_.reserve(EstimatedSize());
    TextLine(model_.heading);
    NumberLine(static_cast<float>(model_.nodeCount()));
    NumberLine(static_cast<float>(model_.memberCount()));
    NumberLine(static_cast<float>(model_.crossbeamCount()));
    NumberLine(static_cast<float>(model_.sectionCount()));
    for (const Node& node : model_.nodes) WriteNode(node);
    for (const Crossbeam& crossbeam : model_.crossbeams) WriteCrossbeam(crossbeam);
    TextLine(model_.elasticModulus);
    for (const Section& section : model_.sections) WriteSection(section);
    for (const Member& member : model_.members) WriteMember(member);
    for (const LoadCase& loadCase : model_.loadCases) WriteLoadCase(loadCase);
    return std::move(bytes_);
  }

 private:
  // Room for the whole file, so that the text is built without moving it:
  // the texts as held, and a number print form of typical length.
  std::size_t EstimatedSize() const {
    constexpr std::size_t kLineEnd = 2;
    constexpr std::size_t kNumberLine = 8 + kLineEnd;
    std::size_t size = model_.heading.size() + model_.elasticModulus.size() + 2 * kLineEnd + 4 * kNumberLine;
    for (const Node& node : model_.nodes) {
      size += node.x.size() + node.y.size() + node.restraint.size() + node.springConstant.size() + 4 * kLineEnd;
    }
    size += static_cast<std::size_t>(model_.crossbeamCount()) * kCrossbeamPositions * kNumberLine / 4;
    for (const Section& section : model_.sections) {
      size += section.shape.size() + section.value1.size() + section.value2.size() + section.value3.size() +
              4 * kLineEnd;
    }
    for (const Member& member : model_.members) {
      size += member.firstNode.size() + member.secondNode.size() + member.memberType.size() +
              member.section.size() + member.foundationWidth.size() + member.subgradeModulus.size() + 6 * kLineEnd;
    }
    for (const LoadCase& loadCase : model_.loadCases) {
      const int values = loadCase.nodalLoads.count() * loadCase.nodalLoads.valuesPerLoad() +
                         loadCase.memberLoads.count() * loadCase.memberLoads.valuesPerLoad();
      size += (2 + static_cast<std::size_t>(values)) * kNumberLine;
    }
    return size;
  }

  void LineEnd() {
    bytes_.push_back('\r');
    bytes_.push_back('\n');
  }

  void TextLine(std::string_view text) {
    bytes_.append(text);
    LineEnd();
  }

  void NumberLine(float number) {
    bytes_.append(NumberPrintForm(number));
    LineEnd();
  }

  void WriteNode(const Node& node) {
    TextLine(node.x);
    TextLine(node.y);
    TextLine(node.restraint);
    if (node.restraint.find('C') != std::string::npos) TextLine(node.springConstant);
  }

  // The node numbers, then the terminator 0; an empty list is its terminator alone.
  void WriteCrossbeam(const Crossbeam& crossbeam) {
    for (const float node : CrossbeamNodes(crossbeam)) NumberLine(node);
    NumberLine(0);
  }

  void WriteSection(const Section& section) {
    TextLine(section.shape);
    TextLine(section.value1);
    TextLine(section.value2);
    if (SectionValueCount(section) == 3) TextLine(section.value3);
  }

  // 4 lines for a member of type "T", 6 for any other type.
  void WriteMember(const Member& member) {
    TextLine(member.firstNode);
    TextLine(member.secondNode);
    TextLine(member.memberType);
    TextLine(member.section);
    if (member.memberType != "T") {
      TextLine(member.foundationWidth);
      TextLine(member.subgradeModulus);
    }
  }

  void WriteLoads(const LoadTable& loads) {
    for (int load = 1; load <= loads.count(); ++load) {
      for (int column = 1; column <= loads.valuesPerLoad(); ++column) NumberLine(loads.at(load, column));
    }
  }

  void WriteLoadCase(const LoadCase& loadCase) {
    NumberLine(static_cast<float>(loadCase.nodalLoads.count()));
    NumberLine(static_cast<float>(loadCase.memberLoads.count()));
    WriteLoads(loadCase.nodalLoads);
    WriteLoads(loadCase.memberLoads);
  }

  const FrameModel& model_;
  std::string bytes_;
};

}  // namespace

std::string InputDataFileBytes(const FrameModel& model) { return InputDataWriter(model).Bytes(); }

void WriteInputDataFile(const std::string& fileName, const FrameModel& model) {
  SafeSave(fileName, InputDataFileBytes(model));
}
