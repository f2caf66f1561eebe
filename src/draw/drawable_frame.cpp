#include "draw/drawable_frame.h"

#include <cmath>

#include "console/cp437.h"
#include "check/rule_support.h"
#include "check/value_rules.h"

namespace {

void AddNodes(const FrameModel& model, DrawableFrame& frame) {
  frame.nodeSlot.assign(static_cast<std::size_t>(model.nodeCount()) + 1, -1);
  for (int number = 1; number <= model.nodeCount(); ++number) {
    const Node& node = model.nodes[number];
    const std::optional<double> x = CoordinateValue(node.x);
    const std::optional<double> y = CoordinateValue(node.y);
    if (x && y) {
      frame.nodeSlot[static_cast<std::size_t>(number)] = static_cast<int>(frame.nodes.size());
      frame.nodes.push_back({number, {*x, *y}, std::string(node.restraint)});
      if (!IsRestraintCode(node.restraint)) {
        frame.notes.push_back(Cp437("nodo " + std::to_string(number) + ": il codice di vincolo «") + std::string(node.restraint) +
                              Cp437("» non è di tre caratteri 0, 1 o C: disegnati solo i suoi 1 e C"));
      }
      continue;
    }
    frame.notes.push_back(Cp437("nodo " + std::to_string(number) + ": le coordinate «") + std::string(node.x) + Cp437("», «") +
                          std::string(node.y) + Cp437("» non sono numeri: il nodo non è disegnato, né ciò che vi è legato"));
  }
}

void AddMembers(const FrameModel& model, DrawableFrame& frame) {
  frame.memberSlot.assign(static_cast<std::size_t>(model.memberCount()) + 1, -1);
  for (int number = 1; number <= model.memberCount(); ++number) {
    const Member& member = model.members[number];
    const std::optional<int> first = ReferencedRecord(member.firstNode, model.nodeCount());
    const std::optional<int> second = ReferencedRecord(member.secondNode, model.nodeCount());
    if (!first || !second || !frame.FindNode(*first) || !frame.FindNode(*second)) continue;
    if (member.memberType != "T" && member.memberType != "W") {
      frame.notes.push_back(Cp437("asta " + std::to_string(number) + ": il tipo «") + std::string(member.memberType) +
                            Cp437("» non è T né W: disegnata come T"));
    }
    frame.memberSlot[static_cast<std::size_t>(number)] = static_cast<int>(frame.members.size());
    frame.members.push_back({number, *first, *second, member.memberType == "W"});
  }
}

void AddCrossbeams(const FrameModel& model, DrawableFrame& frame) {
  for (int number = 1; number <= model.crossbeamCount(); ++number) {
    DrawableCrossbeam crossbeam{number, {}};
    for (const float node : CrossbeamNodes(model.crossbeams[number])) {
      const std::optional<int> reference = ReferencedRecord(node, model.nodeCount());
      if (reference && frame.FindNode(*reference)) crossbeam.nodes.push_back(*reference);
    }
    if (!crossbeam.nodes.empty()) frame.crossbeams.push_back(std::move(crossbeam));
  }
}

void AddLoads(const FrameModel& model, int loadCase, DrawableFrame& frame) {
  if (loadCase < 1 || loadCase > model.loadCaseCount()) return;
  const LoadCase& loads = model.loadCases[loadCase];
  for (int k = 1; k <= loads.nodalLoads.count(); ++k) {
    const std::optional<int> node = ReferencedRecord(loads.nodalLoads.at(k, 1), model.nodeCount());
    if (!node || !frame.FindNode(*node)) continue;
    frame.nodalLoads.push_back({*node, loads.nodalLoads.at(k, 2), loads.nodalLoads.at(k, 3), loads.nodalLoads.at(k, 4)});
  }
  for (int k = 1; k <= loads.memberLoads.count(); ++k) {
    const std::optional<int> member = ReferencedRecord(loads.memberLoads.at(k, 1), model.memberCount());
    if (!member || !frame.FindMember(*member)) continue;
    frame.memberLoads.push_back({*member, loads.memberLoads.at(k, 2), loads.memberLoads.at(k, 3)});
  }
}

}  // namespace

namespace {

template <class Record>
const Record* InSlot(const std::vector<Record>& records, const std::vector<int>& slots, int number) {
  if (number < 0 || number >= static_cast<int>(slots.size())) return nullptr;
  const int slot = slots[static_cast<std::size_t>(number)];
  return slot < 0 ? nullptr : &records[static_cast<std::size_t>(slot)];
}

}  // namespace

const DrawableNode* DrawableFrame::FindNode(int number) const { return InSlot(nodes, nodeSlot, number); }

const DrawableMember* DrawableFrame::FindMember(int number) const { return InSlot(members, memberSlot, number); }

std::optional<double> CoordinateValue(std::string_view text) {
  const std::optional<double> value = NumberValue(text);  // as the frame check reads it
  if (!value || std::fabs(*value) > kLargestCoordinate) return std::nullopt;
  return value;
}

DrawableFrame ResolveFrame(const FrameModel& model, int loadCase) {
  DrawableFrame frame;
  AddNodes(model, frame);
  AddMembers(model, frame);
  AddCrossbeams(model, frame);
  AddLoads(model, loadCase, frame);
  return frame;
}
