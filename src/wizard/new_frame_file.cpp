#include "wizard/new_frame_file.h"

#include "console/channel.h"

namespace wizard {

namespace {

void WriteNumber(Channel& file, float number) { file.PrintNumber(number, true); }
void WriteCount(Channel& file, int count) { WriteNumber(file, static_cast<float>(count)); }

void WriteNode(Channel& file, const NewNode& node) {
  WriteNumber(file, node.x);
  WriteNumber(file, node.y);
  file.PrintLine(node.restraint);
  if (node.HasSpring()) WriteNumber(file, node.springConstant);
}

// The node numbers in order, then the whole number 0 that ends the list.
void WriteCrossbeam(Channel& file, const std::vector<float>& nodes) {
  for (const float node : nodes) WriteNumber(file, node);
  WriteNumber(file, 0);
}

void WriteSection(Channel& file, const NewSection& section) {
  file.PrintLine(section.shape);
  WriteNumber(file, section.value1);
  WriteNumber(file, section.value2);
  if (!section.IsRectangular()) WriteNumber(file, section.value3);
}

void WriteMember(Channel& file, const NewMember& member) {
  file.PrintLine(member.firstNode);
  file.PrintLine(member.secondNode);
  file.PrintLine(member.memberType);
  file.PrintLine(member.section);
  if (!member.IsWinkler()) return;
  file.PrintLine(member.foundationWidth);
  file.PrintLine(member.subgradeModulus);
}

}  // namespace

void WriteFramePart(const std::string& fileName, const NewFrame& frame) {
  Channel file(fileName, ChannelMode::creating);
  file.PrintLine(frame.heading);
  WriteCount(file, frame.nodeCount);
  WriteCount(file, frame.memberCount);
  WriteCount(file, frame.crossbeamCount);
  WriteCount(file, frame.sectionCount);
  for (const NewNode& node : frame.nodes) WriteNode(file, node);
  for (const std::vector<float>& crossbeam : frame.crossbeams) WriteCrossbeam(file, crossbeam);
  WriteNumber(file, frame.elasticModulus);
  for (const NewSection& section : frame.sections) WriteSection(file, section);
  for (const NewMember& member : frame.members) WriteMember(file, member);
  file.Close();
}

}  // namespace wizard
