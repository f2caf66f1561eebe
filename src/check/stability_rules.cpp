/*
 * Turns the outcome of two numeric tests on a frame into Italian messages, each tied to the input
 * line it concerns. The overloads of Mechanisms narrow down to the one that takes the lengths; it
 * asks KinematicFindings first and goes on to SpreadFindings only when that returns nullopt. Each
 * message is glued together from fragments for the body, its motion and its companions. The later
 * fragments bring their own leading space or comma, so they must be joined in that order.
 */
#include "check/stability_rules.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "check/enumeration.h"
#include "check/rule_support.h"
#include "console/number_text.h"
#include "structure/kinematic_test.h"
#include "structure/numeric_frame.h"
#include "structure/stiffness_spread.h"

namespace {

// Free motions named one by one; the rest are counted.
constexpr int kNamedMotions = 3;
// Ranges of member numbers named in a body's words; the rest are counted.
constexpr std::size_t kNamedRanges = 4;

// "1–4, 6, 9 e 10": ascending member numbers, a run of three or more as a
// range.
std::string MemberRanges(const std::vector<int>& members) {
  std::vector<std::string> items;
  std::size_t begin = 0;
  // Each pass takes one run: 1, 2, 3, 4, 6, 9, 10 gives "1–4", "6", "9", "10". The loop ends when
  // the members or the four places run out.
  while (begin < members.size() && items.size() < kNamedRanges) {
    std::size_t end = begin;
    while (end + 1 < members.size() && members[end + 1] == members[end] + 1) ++end;
    // A run of two is cut back to its first member; the second starts the next pass and takes a
    // place of its own.
    if (end - begin < 2) end = begin;
    items.push_back(std::to_string(members[begin]) + (end > begin ? "–" + std::to_string(members[end]) : ""));
    begin = end + 1;
  }
  // Counts members, not ranges: 1, 3, 5, 7, 9, 10 fills the four places with 1, 3, 5, 7 and leaves
  // 2, worded "1, 3, 5, 7 e altre 2". A rest above zero means all four places are taken, so there
  // are five items to join below.
  const std::size_t rest = members.size() - begin;
  if (rest == 0) return Enumeration(items);
  items.push_back(rest == 1 ? "un'altra" : "altre " + std::to_string(rest));
  std::string text = items.front();
  for (std::size_t i = 1; i + 1 < items.size(); ++i) text += ", " + items[i];
  return text + " e " + items.back();
}

// A body as the subject of a sentence, and after "a" ("al nodo 5").
struct BodyWords {
  std::string subject;
  std::string afterA;
  int member = 0;  // the body's only member, or 0
};

// A body without members is named by its first node, so it must have at least one. The wording
// matters beyond the message: MotionFindings recognises a lone node by a subject that starts with
// "il nodo".
BodyWords WordsOfBody(const NumericFrame& frame, const RigidBodies& bodies, int body) {
  const BodyParts parts = PartsOfBody(frame, bodies, body);
  if (parts.members.empty()) {
    const std::string node = std::to_string(parts.nodes.front());
    return {"il nodo " + node, "al nodo " + node};
  }
  if (parts.members.size() == 1) {
    const std::string member = std::to_string(parts.members.front());
    return {"l'asta " + member, "all'asta " + member, parts.members.front()};
  }
  const std::string members = "corpo formato dalle aste " + MemberRanges(parts.members);
  return {"il " + members, "al " + members};
}

// A coordinate as a message shows it: at most four decimals.
constexpr int kCoordinateDecimals = 4;

// Built by appending, which GCC 12 at -O3 does not mistake for overlapping copies.
std::string PointWords(const Point& point) {
  std::string words = "(";
  words += TrimmedDecimals(point.x, kCoordinateDecimals);
  words += "; ";
  words += TrimmedDecimals(point.y, kCoordinateDecimals);
  words += ')';
  return words;
}

// The result follows the subject directly, hence the leading space in each phrase. The cases go
// from the plainest wording to the most general: an axis, then a member, then the bare direction
// vector.
std::string MotionWords(const FreeMotion& motion, const BodyWords& body, bool lone) {
  switch (motion.kind) {
    case MotionKind::translation:
      if (motion.direction == Point{1, 0}) return " può traslare in direzione x";
      if (motion.direction == Point{0, 1}) return " può traslare in direzione y";
      // `body.member` is 0 for a body of several members, so such a body falls to the next line,
      // which names the member it slides along.
      if (motion.alongMember && *motion.alongMember == body.member) return " può traslare lungo il proprio asse";
      if (motion.alongMember) return " può traslare lungo l'asta " + std::to_string(*motion.alongMember);
      return " può traslare in direzione " + PointWords(motion.direction);
    case MotionKind::rotation: {
      // For a lone node the phrase ends at the verb and the centre is not given.
      if (lone) return " può ruotare";
      std::string words = " può ruotare attorno al punto " + PointWords(motion.centre);
      if (motion.centreNode) words += ", il nodo " + std::to_string(*motion.centreNode);
      return words;
    }
    case MotionKind::unnamed:
      return " può muoversi";
  }
  return "";
}

// A single companion is named; from two on they are only counted, as in ", insieme ad altri 2
// corpi".
std::string CompanionWords(const NumericFrame& frame, const RigidBodies& bodies, const FreeMotion& motion) {
  if (motion.companions.empty()) return "";
  if (motion.companions.size() == 1)
    return ", insieme " + WordsOfBody(frame, bodies, motion.companions.front()).afterA;
  return ", insieme ad altri " + std::to_string(motion.companions.size()) + " corpi";
}

// "1.9E+08"
std::string RatioWords(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1E", ratio);
  return text;
}

// The kind decides which two things are compared and which input line is flagged. Members are
// worded as "più rigida", a spring or foundation as "più cedevole", with the ratio printed the
// same way. In the foundation case `stiffer` is the member whose foundation is meant.
Finding SpreadWarning(const StiffnessSpread& spread, const FrameLines& lines) {
  const std::string atNode = "il telaio è mal condizionato: al nodo " + std::to_string(spread.node) + " ";
  const std::string times = " è " + RatioWords(spread.ratio) + " volte ";
  const std::string softer = "dell'asta " + std::to_string(spread.softer);
  const std::string lost = ", e un'analisi in precisione singola ne perderebbe le cifre";
  switch (spread.kind) {
    case StiffnessSpread::Kind::members:
      return WarningAt(lines.member(spread.stiffer).firstNode,
                       atNode + "l'asta " + std::to_string(spread.stiffer) + times + "più rigida " + softer + lost);
    case StiffnessSpread::Kind::spring:
      return WarningAt(lines.node(spread.node).springConstant,
                       atNode + "la molla" + times + "più cedevole " + softer + lost);
    case StiffnessSpread::Kind::foundation:
      return WarningAt(lines.member(spread.stiffer).subgradeModulus,
                       atNode + "la sottobase dell'asta " + std::to_string(spread.stiffer) + times +
                           "più cedevole " + softer + lost);
  }
  return {};
}

// One finding per named free motion of a frame that is a mechanism.
std::vector<Finding> MotionFindings(const KinematicVerdict& verdict, const NumericFrame& numeric,
                                    const FrameLines& lines) {
  std::vector<Finding> findings;
  for (std::size_t k = 0; k < verdict.motions.size(); ++k) {
    const FreeMotion& motion = verdict.motions[k];
    const BodyWords body = WordsOfBody(numeric, verdict.bodies, motion.body);
    const bool lone = body.subject.starts_with("il nodo");
    std::string message = "il telaio è labile: " + body.subject + MotionWords(motion, body, lone) +
                          CompanionWords(numeric, verdict.bodies, motion);
    // Motions found beyond the named ones are told once, in the last message: 5 free motions with
    // 3 named add ", e altri 2 moti liberi" to the third.
    const int more = verdict.freeMotionCount - static_cast<int>(verdict.motions.size());
    if (k + 1 == verdict.motions.size() && more > 0)
      message += more == 1 ? ", e un altro moto libero" : ", e altri " + std::to_string(more) + " moti liberi";
    // Goes on each message, since each rests on the same verdict reached without the invalid data.
    if (verdict.leftOut) message += " (la prova ha tralasciato i dati non validi)";
    findings.push_back(ErrorAt(lines.node(motion.node).restraint, std::move(message)));
  }
  return findings;
}

}  // namespace

std::vector<Finding> Mechanisms(const CheckedFrame& frame) { return Mechanisms(frame.numeric(), frame.lines); }

// The temporary table lives until the call it is passed to has returned, so the reference stays
// valid throughout.
std::vector<Finding> Mechanisms(const NumericFrame& numeric, const FrameLines& lines) {
  return Mechanisms(numeric, LengthTable(numeric), lines);
}

std::vector<Finding> Mechanisms(const NumericFrame& numeric, const LengthTable& lengths, const FrameLines& lines) {
  // Tests whether there is a result, not whether it holds findings: an empty vector also ends the
  // rule here, without a spread test.
  if (std::optional<std::vector<Finding>> motions = KinematicFindings(numeric, lengths, lines)) return std::move(*motions);
  // The verdict's bodies are let go before the spread takes its own array of the nodes.
  return SpreadFindings(numeric, lengths, lines);
}

// Returns nullopt in one case only: the test ran and found no mechanism. A frame without nodes
// gives an empty vector, and an unusable elastic modulus gives a warning in place of the test.
std::optional<std::vector<Finding>> KinematicFindings(const NumericFrame& numeric, const LengthTable& lengths,
                                                      const FrameLines& lines) {
  std::vector<Finding> findings;
  if (numeric.nodeCount() == 0) return findings;
  if (!numeric.elasticModulus) {
    findings.push_back(
        WarningAt(lines.elasticModulus,
                  "la prova di labilità non è stata eseguita: il modulo elastico non è un numero positivo"));
    return findings;
  }
  const KinematicVerdict verdict = TestKinematics(numeric, lengths, kNamedMotions);
  if (verdict.mechanism()) return MotionFindings(verdict, numeric, lines);
  return std::nullopt;
}

// Knows nothing of the kinematic verdict. A caller that runs both parts side by side must drop
// this result whenever KinematicFindings returned a value, as Mechanisms does by not calling it.
std::vector<Finding> SpreadFindings(const NumericFrame& numeric, const LengthTable& lengths, const FrameLines& lines) {
  std::vector<Finding> findings;
  if (const std::optional<StiffnessSpread> spread = WidestStiffnessSpread(numeric, lengths))
    findings.push_back(SpreadWarning(*spread, lines));
  return findings;
}
