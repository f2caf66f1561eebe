#include "wizard/new_frame_file.h"

#include <filesystem>

#include "console/channel.h"
#include "console/fatal_error.h"
#include "model/file_writing.h"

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

void WriteFramePartTo(const std::string& fileName, const NewFrame& frame) {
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

constexpr int kMostRescueNames = 100;

// The frame part, typed but not written, in a new file "NAME.save" (".save1",
// ...) beside the file, else in the home or the temporary folder; the
// sentence that says where it is.
std::string RescueFramePart(const std::string& fileName, const NewFrame& frame) {
  const std::string stem = LastNameOf(fileName) + ".save";
  for (const std::string& place : PlacesForCopies(fileName)) {
    for (int number = 0; number < kMostRescueNames; ++number) {
      const std::string path = (place == "." ? "" : place + "/") + stem + (number == 0 ? "" : std::to_string(number));
      std::error_code unused;
      if (std::filesystem::symlink_status(path, unused).type() != std::filesystem::file_type::not_found) continue;
      try {
        WriteFramePartTo(path, frame);
        return "Il telaio digitato è stato salvato nel file di riserva " + path;
      } catch (const FatalError&) {
        std::filesystem::remove(path, unused);
        break;  // this place cannot take it
      }
    }
  }
  return "Non è stato possibile scrivere una copia di riserva del telaio digitato: è andato perso";
}

}  // namespace

void WriteFramePart(const std::string& fileName, const NewFrame& frame) {
  try {
    WriteFramePartTo(fileName, frame);
  } catch (const FatalError& error) {
    // A name another program took since it was given, a disk that filled up.
    throw FatalError(error.what(), RescueFramePart(fileName, frame));
  }
}

}  // namespace wizard
