#include "draw/loads.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "draw/drawing_style.h"
#include "draw/labels.h"
#include "draw/symbols.h"

namespace {

// The arrows stop short of the node's dot, so that the dot stays visible.
constexpr double kGapAtNode = kNodeDotRadius + 3;
constexpr double kStackGap = 8;  // between two arrows of one node on one line
constexpr double kMomentRadius = 17;
constexpr double kMomentStep = 9;  // between the arcs of several moments at one node
constexpr double kBandGap = 6;     // between two rows of arrows on one member
constexpr double kAlongArrowLength = 14;
constexpr double kAlongBandDepth = 8;
constexpr double kLabelGap = 4;

// Picture directions of the global axes (the picture's y runs downward).
Vec GlobalX(double value) { return {value > 0 ? 1.0 : -1.0, 0}; }
Vec GlobalY(double value) { return {0, value > 0 ? -1.0 : 1.0}; }

// Where the loads' shapes and labels go.
struct LoadOutput {
  const ShapeSink& sink;
  std::deque<Label>* labels;
  void Add(const Shapes& shapes) const { Emit(sink, shapes); }
  void Add(Label label) const {
    if (labels != nullptr) labels->push_back(std::move(label));
  }
};

Label LoadLabel(std::string text, PicturePoint subject) {
  Label label;
  label.text = {{}, std::move(text), kLabelSize, kLoadColour, TextAnchor::middle, false, false};
  label.subject = subject;
  label.subjectRadius = 2;
  return label;
}

// The nodal loads of one node, one behind the other on each of its sides.
class NodeStack {
 public:
  // The forces start beyond the arcs of `moments` moments at the node.
  void Clear(int moments) {
    if (moments > 0) used_.fill(kMomentRadius + kMomentStep * (moments - 1) + kStackGap - kGapAtNode);
  }

  // One force component pointing along `direction`, `length` pixels long.
  void AddForce(PicturePoint node, Vec direction, double length, std::string text, const LoadOutput& drawing) {
    double& used = used_[SideIndex(direction)];
    const PicturePoint head = node - direction * (kGapAtNode + used);
    const PicturePoint tail = head - direction * length;
    used += length + kStackGap;
    drawing.Add(ForceArrow(head, direction, length, kLoadColour));
    // Beside its own shaft first: beyond the tail it would stand at the
    // point of the next arrow of the stack.
    Label label = LoadLabel(std::move(text), Midpoint(tail, head));
    const Vec side = direction.x != 0 ? Vec{0, -1} : Vec{1, 0};
    label.places = {{Midpoint(tail, head) + side * kLabelGap, side},
                    {Midpoint(tail, head) - side * kLabelGap, side * -1},
                    {tail - direction * kLabelGap, direction * -1}};
    label.beside = Label::Beside{tail, head, side, kLabelGap};
    drawing.Add(std::move(label));
  }

  void AddMoment(PicturePoint node, double value, std::string text, const LoadOutput& drawing) {
    const double radius = kMomentRadius + kMomentStep * moments_++;
    drawing.Add(MomentArrow(node, radius, value > 0, kLoadColour));
    const PicturePoint corner = node + Vec{radius * 0.72, -radius * 0.72};
    Label label = LoadLabel(std::move(text), corner);
    label.places = {{corner + Vec{3, -3}, {1, -1}}};
    label.around = Label::Around{node, radius + kLabelGap + 4};
    drawing.Add(std::move(label));
  }

 private:
  static std::size_t SideIndex(Vec direction) {
    if (direction.x != 0) return direction.x > 0 ? 0 : 1;
    return direction.y > 0 ? 2 : 3;
  }
  std::array<double, 4> used_{};
  int moments_ = 0;
};

void DrawNodalLoads(const DrawableFrame& frame, const std::vector<PicturePoint>& nodeAt, double longestArrow,
                    const LoadOutput& drawing) {
  const double largest = LargestForce(frame.nodalLoads);
  std::vector<NodeStack> stacks(nodeAt.size());
  std::vector<int> moments(nodeAt.size(), 0);
  for (const DrawableNodalLoad& load : frame.nodalLoads) {
    if (load.mz != 0) ++moments[static_cast<std::size_t>(frame.SlotOfNode(load.node))];
  }
  for (std::size_t slot = 0; slot < stacks.size(); ++slot) stacks[slot].Clear(moments[slot]);
  for (const DrawableNodalLoad& load : frame.nodalLoads) {
    const auto slot = static_cast<std::size_t>(frame.SlotOfNode(load.node));
    const PicturePoint node = nodeAt[slot];
    if (load.fx != 0) {
      stacks[slot].AddForce(node, GlobalX(load.fx), ForceArrowLength(load.fx, largest, longestArrow),
                            LoadValueText("Fx", static_cast<float>(load.fx), "kN"), drawing);
    }
    if (load.fy != 0) {
      stacks[slot].AddForce(node, GlobalY(load.fy), ForceArrowLength(load.fy, largest, longestArrow),
                            LoadValueText("Fy", static_cast<float>(load.fy), "kN"), drawing);
    }
    if (load.mz != 0) stacks[slot].AddMoment(node, load.mz, LoadValueText("Mz", static_cast<float>(load.mz), "kN·m"), drawing);
  }
}

// The bands beside one member: how far out (across the member) the rows
// already drawn on each of its two sides reach.
struct MemberBands {
  double used[2] = {0, 0};
};

// The labels of the rows of arrows. Equal loads on a run of members numbered
// one after the other, each row going on where the one before ends, share
// one label ("py = -25 kN/m sulle aste da 14 a 25") when they are at least
// kSharedRow and it finds room beside the run (else each keeps its own);
// shorter runs keep a label each.
class RowLabels {
 public:
  explicit RowLabels(const LoadOutput& drawing) : drawing_(drawing) {}

  void Add(int member, const std::string& text, PicturePoint from, PicturePoint to, Vec normal) {
    if (!Continues(member, text, from, to, normal)) Finish();
    rows_.push_back({member, text, from, to, normal});
  }

  // Hands out the labels of the run so far.
  void Finish() {
    std::vector<Label> each;
    for (const Row& row : rows_) each.push_back(RowLabel(row.text, row.from, row.to, row.normal));
    if (rows_.size() >= kSharedRow) {
      const Row& first = rows_.front();
      const Row& last = rows_.back();
      Label shared = RowLabel(first.text + " sulle aste da " + std::to_string(first.member) + " a " +
                                  std::to_string(last.member),
                              first.from, last.to, first.normal);
      shared.parts = std::move(each);
      drawing_.Add(std::move(shared));
    } else {
      for (Label& label : each) drawing_.Add(std::move(label));
    }
    rows_.clear();
  }

 private:
  static constexpr std::size_t kSharedRow = 3;
  struct Row {
    int member;
    std::string text;
    PicturePoint from;  // the row's outer line
    PicturePoint to;
    Vec normal;  // outward
  };

  bool Continues(int member, const std::string& text, PicturePoint from, PicturePoint to, Vec normal) const {
    if (rows_.empty()) return false;
    const Row& last = rows_.back();
    const Vec before = Unit(last.to - last.from);
    const Vec after = Unit(to - from);
    return member == last.member + 1 && text == last.text && Length(from - last.to) < 0.5 &&
           before.x * after.x + before.y * after.y > 0.9999 && normal.x * last.normal.x + normal.y * last.normal.y > 0.9999;
  }

  static Label RowLabel(std::string text, PicturePoint from, PicturePoint to, Vec normal) {
    Label label = LoadLabel(std::move(text), Midpoint(from, to));
    label.beside = Label::Beside{from, to, normal, kLabelGap};
    return label;
  }

  const LoadOutput& drawing_;
  std::vector<Row> rows_;
};

// One component of a member load: the arrows' points on the member when the
// load crosses it, a row beside it when the load runs along it. Each row
// takes the next band on its side of the member.
void DrawMemberLoadRow(PicturePoint first, PicturePoint second, Vec direction, double length, MemberBands& bands,
                       int member, const std::string& text, const LoadOutput& drawing, RowLabels& labels) {
  const Vec along = Unit(second - first);
  Vec normal = QuarterTurn(along);
  const double crossing = normal.x * direction.x + normal.y * direction.y;
  const bool acrossTheMember = std::fabs(crossing) >= 0.3;
  if (acrossTheMember) {
    if (crossing > 0) normal = normal * -1;  // the side the arrows come from
  } else if (normal.y > 0 || (normal.y == 0 && normal.x > 0)) {
    normal = normal * -1;  // beside the member, on its upper (or left) side
  }
  double& used = bands.used[normal.x * along.y - normal.y * along.x > 0 ? 0 : 1];
  Vec shift;
  double depth = kAlongBandDepth;
  if (acrossTheMember) {
    const double slant = std::fabs(crossing);
    shift = direction * -(used / slant);
    depth = length * slant;
  } else {
    shift = normal * (used + kAlongBandDepth / 2 + 2);
    length = kAlongArrowLength;
  }
  used += depth + kBandGap;
  const PicturePoint from = first + shift;
  const PicturePoint to = second + shift;
  drawing.Add(DistributedLoadArrows(from, to, direction, length, kLoadColour));
  const Vec back = acrossTheMember ? direction * -length : Vec{};
  const PicturePoint outerFrom = from + back + normal * (acrossTheMember ? 0 : kAlongBandDepth / 2);
  const PicturePoint outerTo = to + back + normal * (acrossTheMember ? 0 : kAlongBandDepth / 2);
  if (drawing.labels != nullptr) labels.Add(member, text, outerFrom, outerTo, normal);
}

void DrawMemberLoads(const DrawableFrame& frame, const std::vector<PicturePoint>& nodeAt, const LoadOutput& drawing) {
  const double largest = LargestDistributedLoad(frame.memberLoads);
  std::vector<MemberBands> bands(frame.members.size());
  RowLabels labels(drawing);
  for (const DrawableMemberLoad& load : frame.memberLoads) {
    const auto slot = static_cast<std::size_t>(frame.memberSlot[static_cast<std::size_t>(load.member)]);
    const DrawableMember& member = frame.members[slot];
    const PicturePoint first = nodeAt[static_cast<std::size_t>(frame.SlotOfNode(member.firstNode))];
    const PicturePoint second = nodeAt[static_cast<std::size_t>(frame.SlotOfNode(member.secondNode))];
    if (load.py != 0) {
      DrawMemberLoadRow(first, second, GlobalY(load.py), DistributedArrowLength(load.py, largest), bands[slot],
                        load.member, LoadValueText("py", static_cast<float>(load.py), "kN/m"), drawing, labels);
    }
    if (load.px != 0) {
      DrawMemberLoadRow(first, second, GlobalX(load.px), DistributedArrowLength(load.px, largest), bands[slot],
                        load.member, LoadValueText("px", static_cast<float>(load.px), "kN/m"), drawing, labels);
    }
  }
  labels.Finish();
}

}  // namespace

double ForceArrowLength(double size, double largest, double longest) {
  if (!(largest > 0) || !std::isfinite(largest)) return kShortestForceArrow;
  return std::max(kShortestForceArrow, longest * std::fabs(size) / largest);
}

double DistributedArrowLength(double value, double largest) {
  if (!(largest > 0) || !std::isfinite(largest)) return kShortestLoadArrow;
  return std::clamp(kLongestLoadArrow * std::fabs(value) / largest, kShortestLoadArrow, kLongestLoadArrow);
}

double LargestForce(const std::vector<DrawableNodalLoad>& loads) {
  double largest = 0;
  for (const DrawableNodalLoad& load : loads) largest = std::max({largest, std::fabs(load.fx), std::fabs(load.fy)});
  return largest;
}

double LargestDistributedLoad(const std::vector<DrawableMemberLoad>& loads) {
  double largest = 0;
  for (const DrawableMemberLoad& load : loads) largest = std::max({largest, std::fabs(load.px), std::fabs(load.py)});
  return largest;
}

void DrawLoads(const DrawableFrame& frame, const std::vector<PicturePoint>& nodeAt, double longestArrow,
               const ShapeSink& sink, std::deque<Label>* labels) {
  const LoadOutput drawing{sink, labels};
  DrawMemberLoads(frame, nodeAt, drawing);
  DrawNodalLoads(frame, nodeAt, longestArrow, drawing);
}
