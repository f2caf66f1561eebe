// Properties of the kinematic test on random frames: the number of free
// motions is that of an independent test in floating point on the nodes'
// own unknowns; it stays the same under any renumbering of nodes and members
// and any positive scaling of the stiffnesses; and a motion that is named
// for one body alone does move that body freely.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "structure/kinematic_test.h"
#include "test_frame.h"

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

std::string Quarter(int quarters) {
  std::string text = std::to_string(quarters / 4);
  if (quarters % 4 != 0) text += "." + std::to_string(quarters % 4 * 25);
  return text;
}

// A frame of a few nodes on a grid of quarter metres, members of both kinds,
// every sort of restraint and a crossbeam now and then.
FrameModel RandomFrame(std::mt19937& random) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  static const char* const kCodes[] = {"000", "000", "000", "000", "100", "010", "001",
                                       "110", "111", "C00", "0C0", "CC0", "011", "101"};
  TestFrame frame;
  const int nodes = pick(2, 8);
  for (int i = 0; i < nodes; ++i) {
    const std::string code = kCodes[pick(0, 13)];
    frame.Node(Quarter(pick(0, 24)), Quarter(pick(0, 16)), code, code.find('C') == std::string::npos ? "" : "500");
  }
  const int members = pick(1, 9);
  for (int k = 0; k < members; ++k) {
    const int a = pick(1, nodes);
    int b = pick(1, nodes - 1);
    if (b >= a) ++b;
    if (pick(0, 4) == 0) {
      frame.Foundation(a, b);
    } else {
      frame.Beam(a, b);
    }
  }
  if (pick(0, 2) == 0) frame.Crossbeam({static_cast<float>(pick(1, nodes)), static_cast<float>(pick(1, nodes))});
  return frame.model();
}

// The conditions on three unknowns per node (u, v, θ): each member a rigid
// link, then the held positions, the foundations across their members and the
// crossbeams' ties.
MatrixXd NodeConditions(const NumericFrame& frame) {
  const int n = frame.nodeCount();
  std::vector<VectorXd> rows;
  const auto row = [&] { return VectorXd::Zero(3 * n).eval(); };
  const auto column = [](int node, int d) { return 3 * (node - 1) + d; };
  for (const NumericMember& member : frame.members) {
    if (!frame.HasGeometry(member)) continue;
    const int a = *member.firstNode;
    const int b = *member.secondNode;
    const Point& p = *frame.node(a).point;
    const Point& q = *frame.node(b).point;
    for (int d = 0; d < 3; ++d) {
      VectorXd link = row();
      link(column(b, d)) = 1;
      link(column(a, d)) = -1;
      if (d == 0) link(column(a, 2)) = q.y - p.y;
      if (d == 1) link(column(a, 2)) = -(q.x - p.x);
      rows.push_back(link);
    }
    if (member.kind != MemberKind::winkler) continue;
    for (const int end : {a, b}) {
      VectorXd across = row();
      across(column(end, 0)) = p.y - q.y;
      across(column(end, 1)) = q.x - p.x;
      rows.push_back(across);
    }
  }
  for (int i = 1; i <= n; ++i) {
    for (int d = 0; d < 3; ++d) {
      if (frame.node(i).restraint->positions[static_cast<std::size_t>(d)] == Hold::free) continue;
      VectorXd held = row();
      held(column(i, d)) = 1;
      rows.push_back(held);
    }
  }
  for (const NumericCrossbeam& crossbeam : frame.crossbeams) {
    for (std::size_t k = 1; k < crossbeam.nodes.size(); ++k) {
      VectorXd tie = row();
      tie(column(crossbeam.nodes[0], 0)) += 1;
      tie(column(crossbeam.nodes[k], 0)) -= 1;
      rows.push_back(tie);
    }
  }
  MatrixXd conditions(static_cast<Eigen::Index>(rows.size()), 3 * n);
  for (std::size_t r = 0; r < rows.size(); ++r) conditions.row(static_cast<Eigen::Index>(r)) = rows[r].transpose();
  return conditions;
}

int FreeMotionsOnNodes(const NumericFrame& frame) {
  const MatrixXd conditions = NodeConditions(frame);
  if (conditions.rows() == 0) return static_cast<int>(conditions.cols());
  Eigen::JacobiSVD<MatrixXd> svd(conditions);
  svd.setThreshold(1e-9);
  return static_cast<int>(conditions.cols() - svd.rank());
}

// The same frame with its nodes and members in another order.
FrameModel Renumbered(const FrameModel& model, std::mt19937& random) {
  std::vector<int> nodeOrder(static_cast<std::size_t>(model.nodeCount()));
  std::iota(nodeOrder.begin(), nodeOrder.end(), 1);
  std::shuffle(nodeOrder.begin(), nodeOrder.end(), random);  // new number k+1 is old node nodeOrder[k]
  std::vector<int> newNumber(nodeOrder.size() + 1);
  for (std::size_t k = 0; k < nodeOrder.size(); ++k) newNumber[static_cast<std::size_t>(nodeOrder[k])] = static_cast<int>(k) + 1;
  const auto renamed = [&](const std::string& node) { return std::to_string(newNumber[std::stoul(node)]); };
  FrameModel result = model;
  result.nodes = {};
  for (const int old : nodeOrder) result.nodes.Append(model.nodes[old]);
  std::vector<int> memberOrder(static_cast<std::size_t>(model.memberCount()));
  std::iota(memberOrder.begin(), memberOrder.end(), 1);
  std::shuffle(memberOrder.begin(), memberOrder.end(), random);
  result.members = {};
  for (const int old : memberOrder) {
    Member member = model.members[old];
    member.firstNode = renamed(member.firstNode.str());
    member.secondNode = renamed(member.secondNode.str());
    if (random() % 2 == 0) std::swap(member.firstNode, member.secondNode);
    result.members.Append(member);
  }
  result.crossbeams = {};
  for (const Crossbeam& crossbeam : model.crossbeams) {
    std::vector<float> nodes;
    for (const float node : CrossbeamNodes(crossbeam))
      nodes.push_back(static_cast<float>(newNumber[static_cast<std::size_t>(node)]));
    result.crossbeams.Append(CrossbeamOf(nodes));
  }
  return result;
}

// The same frame with every stiffness scaled by a positive factor of its own.
FrameModel Rescaled(FrameModel model, std::mt19937& random) {
  std::uniform_real_distribution<double> exponent(-6, 6);
  const auto scaled = [&](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6G", value * std::pow(10, exponent(random)));
    return std::string(text);
  };
  model.elasticModulus = scaled(21000);
  model.sections[1] = {"R", scaled(.3), scaled(.5), ""};
  for (Node& node : model.nodes) {
    if (!node.restraint.springConstant().empty()) node.restraint.SetSpringConstant(scaled(500));
  }
  for (Member& member : model.members) {
    if (member.kind.type() == "W") member.kind.SetSubgradeModulus(scaled(3));
  }
  return model;
}

// A motion named for its body alone, as displacements and rotations of the
// nodes: the conditions must leave it free.
VectorXd NodeMotion(const NumericFrame& frame, const KinematicVerdict& verdict, const FreeMotion& motion) {
  VectorXd z = VectorXd::Zero(3 * frame.nodeCount());
  for (int i = 1; i <= frame.nodeCount(); ++i) {
    if (verdict.bodies.of(i) != motion.body) continue;
    const std::size_t at = 3 * static_cast<std::size_t>(i - 1);
    if (motion.kind == MotionKind::translation) {
      z(static_cast<Eigen::Index>(at)) = motion.direction.x;
      z(static_cast<Eigen::Index>(at + 1)) = motion.direction.y;
      continue;
    }
    const Point& q = frame.node(i).point ? *frame.node(i).point : motion.centre;
    z(static_cast<Eigen::Index>(at)) = -(q.y - motion.centre.y);
    z(static_cast<Eigen::Index>(at + 1)) = q.x - motion.centre.x;
    z(static_cast<Eigen::Index>(at + 2)) = 1;
  }
  return z;
}

TEST(KinematicProperties, RandomFramesAgreeWithATestOnTheNodesUnderAnyNumberingAndStiffness) {
  std::mt19937 random(20261225);
  int mechanisms = 0;
  constexpr int kFrames = 600;
  for (int f = 0; f < kFrames; ++f) {
    const FrameModel model = RandomFrame(random);
    const NumericFrame frame = BuildNumericFrame(model);
    const KinematicVerdict verdict = TestKinematics(frame, 20);
    ASSERT_EQ(verdict.freeMotionCount, FreeMotionsOnNodes(frame)) << "frame " << f;
    if (verdict.mechanism()) ++mechanisms;
    const MatrixXd conditions = NodeConditions(frame);
    for (const FreeMotion& motion : verdict.motions) {
      if (!motion.companions.empty()) continue;
      const VectorXd z = NodeMotion(frame, verdict, motion);
      EXPECT_LE((conditions * z).norm(), 1e-7 * z.norm()) << "frame " << f << ", body " << motion.body;
    }
    for (int variant = 0; variant < 4; ++variant) {
      const FrameModel other = Rescaled(Renumbered(model, random), random);
      const KinematicVerdict again = TestKinematics(BuildNumericFrame(other), 20);
      EXPECT_EQ(again.freeMotionCount, verdict.freeMotionCount) << "frame " << f << ", variant " << variant;
      EXPECT_EQ(again.motions.size(), verdict.motions.size()) << "frame " << f << ", variant " << variant;
    }
  }
  // Both verdicts are common enough for the property to say something.
  EXPECT_GT(mechanisms, kFrames / 5);
  EXPECT_LT(mechanisms, kFrames * 4 / 5);
}

}  // namespace
