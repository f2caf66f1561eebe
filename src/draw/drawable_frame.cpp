/*
 * Turns the numeric frame into lists holding just the parts that can be drawn, with Italian notes
 * for nodes, members and loads left out. Record numbers start at 1 and may have gaps once parts
 * are dropped, so two slot tables map each number to its place in the shortened lists. The order
 * in ResolveFrame matters: members, crossbeams and nodal loads look up nodes, and distributed
 * loads look up members, so a dropped node also drops what hangs on it.
 */
#include "draw/drawable_frame.h"

#include <cmath>

namespace {

// A coordinate that is not a number fails the comparison, so it is refused like one that is too
// large; exactly 1e9 still passes.
bool Drawable(const OptionalPoint& point) {
  return point && std::fabs(point->x) <= kLargestCoordinate && std::fabs(point->y) <= kLargestCoordinate;
}

void AddNodes(const NumericFrame& numeric, DrawableFrame& frame) {
  // One entry more than there are nodes, so numbers index directly and entry 0 stays -1. With node
  // 2 of 3 left out, the table ends as -1, 0, -1, 1.
  frame.nodeSlot.assign(static_cast<std::size_t>(numeric.nodeCount()) + 1, -1);
  for (int number = 1; number <= numeric.nodeCount(); ++number) {
    const NumericNode& node = numeric.node(number);
    if (!Drawable(node.point)) {
      frame.notes.push_back("il nodo " + std::to_string(number) + " non è disegnato, né ciò che vi è legato");
      continue;
    }
    // Taken before the push, when the size is still the index the new node will get.
    frame.nodeSlot[static_cast<std::size_t>(number)] = static_cast<int>(frame.nodes.size());
    frame.nodes.push_back({number, *node.point, node.restraint.value_or(RestraintCode{})});
  }
}

void AddMembers(const NumericFrame& numeric, DrawableFrame& frame) {
  frame.memberSlot.assign(static_cast<std::size_t>(numeric.memberCount()) + 1, -1);
  for (int number = 1; number <= numeric.memberCount(); ++number) {
    const NumericMember& member = numeric.member(number);
    const bool ends = member.firstNode && member.secondNode && frame.FindNode(*member.firstNode) &&
                      frame.FindNode(*member.secondNode) && *member.firstNode != *member.secondNode;
    // The lookups are dereferenced only once `ends` holds. Two different nodes at one position
    // would give a member without length or direction.
    if (!ends || !(frame.FindNode(*member.firstNode)->position != frame.FindNode(*member.secondNode)->position)) {
      frame.notes.push_back("l'asta " + std::to_string(number) + " non è disegnata");
      continue;
    }
    frame.memberSlot[static_cast<std::size_t>(number)] = static_cast<int>(frame.members.size());
    frame.members.push_back({number, *member.firstNode, *member.secondNode, member.kind == MemberKind::winkler});
  }
}

void AddCrossbeams(const NumericFrame& numeric, DrawableFrame& frame) {
  for (int number = 1; number <= numeric.crossbeamCount(); ++number) {
    DrawableCrossbeam crossbeam{number, {}};
    for (const int node : numeric.crossbeam(number).nodes) {
      if (frame.FindNode(node)) crossbeam.nodes.push_back(node);
    }
    // One drawable node is enough; an empty list must not pass, since the drawing takes the first
    // and last point.
    if (!crossbeam.nodes.empty()) frame.crossbeams.push_back(std::move(crossbeam));
  }
}

std::string LoadLeftOut(const char* kind, std::size_t k, int loadCase) {
  return std::string(kind) + std::to_string(k + 1) + " dello schema di carico " + std::to_string(loadCase) +
         " non è disegnato";
}

void AddLoads(const NumericFrame& numeric, int loadCase, DrawableFrame& frame) {
  // Case 0, or one out of range, leaves both load lists empty and adds no note.
  if (loadCase < 1 || loadCase > numeric.loadCaseCount()) return;
  const NumericLoadCase& loads = numeric.loadCase(loadCase);
  for (std::size_t k = 0; k < loads.nodalLoads.size(); ++k) {
    const NumericNodalLoad& load = loads.nodalLoads[k];
    if (!load.node || !frame.FindNode(*load.node)) {
      frame.notes.push_back(LoadLeftOut("il carico concentrato ", k, loadCase));
      continue;
    }
    frame.nodalLoads.push_back({*load.node, load.fx, load.fy, load.mz});
  }
  for (std::size_t k = 0; k < loads.memberLoads.size(); ++k) {
    const NumericMemberLoad& load = loads.memberLoads[k];
    if (!load.member || !frame.FindMember(*load.member)) {
      frame.notes.push_back(LoadLeftOut("il carico distribuito ", k, loadCase));
      continue;
    }
    frame.memberLoads.push_back({*load.member, load.px, load.py});
  }
}

template <class Record>
const Record* InSlot(const std::vector<Record>& records, const std::vector<int>& slots, int number) {
  // Numbers come from the model's records and may name nothing, so out of range gives null.
  if (number < 0 || number >= static_cast<int>(slots.size())) return nullptr;
  const int slot = slots[static_cast<std::size_t>(number)];
  return slot < 0 ? nullptr : &records[static_cast<std::size_t>(slot)];
}

}  // namespace

const DrawableNode* DrawableFrame::FindNode(int number) const { return InSlot(nodes, nodeSlot, number); }

const DrawableMember* DrawableFrame::FindMember(int number) const { return InSlot(members, memberSlot, number); }

int DrawableFrame::SlotOfNode(int number) const {
  if (number < 0 || number >= static_cast<int>(nodeSlot.size())) return -1;
  return nodeSlot[static_cast<std::size_t>(number)];
}

DrawableFrame ResolveFrame(const NumericFrame& numeric, int loadCase) {
  DrawableFrame frame;
  AddNodes(numeric, frame);
  AddMembers(numeric, frame);
  AddCrossbeams(numeric, frame);
  AddLoads(numeric, loadCase, frame);
  return frame;
}
