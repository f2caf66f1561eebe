#include "check/frame_check.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "check/check_threads.h"
#include "check/geometry_rules.h"
#include "check/reference_rules.h"
#include "check/rule_support.h"
#include "check/stability_rules.h"
#include "check/value_rules.h"
#include "structure/length_table.h"

namespace {

using Rule = std::vector<Finding> (*)(const CheckedFrame&);

// Every rule, group by group: references, values, geometry, and the stability
// rule last. The order of the rules is the order of their findings on one line.
constexpr Rule kRules[] = {
    MemberEndReferences, MemberSectionReferences, CrossbeamNodeReferences, NodalLoadReferences, MemberLoadReferences,
    NodeValues,          ElasticModulusValue,     SectionValues,           MemberValues,        LoadValues,
    MemberLengths,       UnconnectedNodes,        CoincidentNodes,         CrossbeamNodeRepeats, CrossbeamLevels,
    SingleNodeCrossbeams, Mechanisms,
};
constexpr std::size_t kReferenceRuleCount = 5;
constexpr std::size_t kRuleCount = std::size(kRules);
constexpr std::size_t kStabilityRule = kRuleCount - 1;

// The rules that read the loads alone, not the numbers: a check that builds
// the numbers runs them meanwhile.
constexpr Rule kRulesWithoutNumbers[] = {NodalLoadReferences, MemberLoadReferences, LoadValues};
// The rules that read no text: they run once the model is let go.
constexpr Rule kRulesWithoutTexts[] = {MemberLengths, CoincidentNodes, Mechanisms};

template <std::size_t N>
bool IsAmong(Rule rule, const Rule (&rules)[N]) {
  return std::find(std::begin(rules), std::end(rules), rule) != std::end(rules);
}

std::size_t IndexOf(Rule rule) {
  return static_cast<std::size_t>(std::find(std::begin(kRules), std::end(kRules), rule) - std::begin(kRules));
}

// The nodes, members, crossbeams and loads: what the rules' time grows with.
std::size_t RecordsOf(const FrameModel& model) {
  std::size_t records = static_cast<std::size_t>(model.nodeCount()) + static_cast<std::size_t>(model.memberCount()) +
                        static_cast<std::size_t>(model.crossbeamCount());
  for (const LoadCase& loadCase : model.loadCases) {
    records += static_cast<std::size_t>(loadCase.nodalLoads.count() + loadCase.memberLoads.count());
  }
  return records;
}

// The findings of each rule, at the rule's place in kRules.
using RuleFindings = std::vector<std::vector<Finding>>;
using Tasks = std::vector<std::function<void()>>;

void RunSideBySide(CheckCrew& crew, const Tasks& tasks) {
  crew.Run(tasks.size(), [&tasks](std::size_t task) { tasks[task](); });
}

// The findings of rules `begin` to `end` - 1, rule after rule, sorted by line.
std::vector<Finding> Joined(RuleFindings& found, std::size_t begin, std::size_t end) {
  std::vector<Finding> findings;
  for (std::size_t i = begin; i < end; ++i) Append(findings, std::move(found[i]));
  SortByLine(findings);
  return findings;
}

// The first `count` rules of kRules over `frame`.
std::vector<Finding> CheckedFindings(const CheckedFrame& frame, std::size_t count, const CheckThreads& setting) {
  RuleFindings found(count);
  RunCheckTasks(
      count, [&](std::size_t i) { found[i] = kRules[i](frame); }, ThreadsForCheck(setting, RecordsOf(frame.model)));
  return Joined(found, 0, count);
}

// The frame's numbers still to be made: its parts side by side, then what
// joins them, in order.
struct NumberBuild {
  Tasks parts;
  std::function<void()> joined;
};

// The rules that read the texts, side by side; `numbers`, when given, are
// built first, beside the rules that read none.
void RunRulesOnTexts(CheckCrew& crew, RuleFindings& found, const CheckedFrame& frame, const NumberBuild& numbers) {
  const auto rule = [&found, &frame](Rule r) { return [&found, &frame, r] { found[IndexOf(r)] = r(frame); }; };
  Tasks withoutNumbers = numbers.parts;
  for (const Rule r : kRulesWithoutNumbers) withoutNumbers.push_back(rule(r));
  Tasks withTexts;
  for (const Rule r : kRules) {
    if (!IsAmong(r, kRulesWithoutNumbers) && !IsAmong(r, kRulesWithoutTexts)) withTexts.push_back(rule(r));
  }
  if (!numbers.parts.empty()) {
    RunSideBySide(crew, withoutNumbers);
    numbers.joined();
  } else {
    withTexts.insert(withTexts.begin(), withoutNumbers.begin(), withoutNumbers.end());
  }
  RunSideBySide(crew, withTexts);
}

// The rules that read no text, side by side. The kinematic test, the longest,
// runs on the caller's thread, whose caches hold the numbers and the lengths
// just made. On threads the stiffnesses' spread is worked out beside it, and
// taken only when the frame is no mechanism; in order, only then.
void RunRulesOnNumbers(CheckCrew& crew, RuleFindings& found, const NumericFrame& numeric, const LengthTable& lengths,
                       const FrameLines& lines, bool onThreads) {
  std::optional<std::vector<Finding>> motions;
  std::vector<Finding> spread;
  Tasks tasks{[&] { motions = KinematicFindings(numeric, lengths, lines); }};
  if (onThreads) tasks.push_back([&] { spread = SpreadFindings(numeric, lengths, lines); });
  tasks.push_back([&] { found[IndexOf(CoincidentNodes)] = CoincidentNodes(numeric, lines); });
  tasks.push_back([&] { found[IndexOf(MemberLengths)] = MemberLengths(numeric, lengths, lines); });
  RunSideBySide(crew, tasks);
  if (motions) {
    found[kStabilityRule] = std::move(*motions);
  } else {
    found[kStabilityRule] = onThreads ? std::move(spread) : SpreadFindings(numeric, lengths, lines);
  }
}

// The members' lengths, two lookups into the nodes each, are worked out once
// for MemberLengths and the stability rule, after the model is let go: the
// table is not held beside it at the check's peak. The findings of each rule
// keep their place, so that on one line they stand in the order of the rules.
std::vector<Finding> FindingsLettingGo(FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                       const NumberBuild& numbers, int threads) {
  CheckCrew crew(threads);
  RuleFindings found(kRuleCount);
  RunRulesOnTexts(crew, found, CheckedFrame(model, lines, numeric), numbers);
  model = FrameModel{};
  const LengthTable lengths(numeric);
  RunRulesOnNumbers(crew, found, numeric, lengths, lines, threads > 1);
  std::vector<Finding> findings = Joined(found, 0, kStabilityRule);
  // Sorted again with the stability rule's findings last: on one line they
  // follow the others, as CheckFrame has them.
  Append(findings, std::move(found[kStabilityRule]));
  SortByLine(findings);
  return findings;
}

}  // namespace

std::vector<Finding> CheckReferences(const FrameModel& model, const FrameLines& lines) {
  return CheckedFindings(CheckedFrame(model, lines), kReferenceRuleCount, {});
}

std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines) {
  return CheckedFindings(CheckedFrame(model, lines), kRuleCount, {});
}

std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric) {
  return CheckFrame(model, lines, numeric, {});
}

std::vector<Finding> CheckFrame(const FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                const CheckThreads& setting) {
  return CheckedFindings(CheckedFrame(model, lines, numeric), kRuleCount, setting);
}

std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const NumericFrame& numeric) {
  return CheckFrameLettingGo(std::move(model), lines, numeric, {});
}

std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const NumericFrame& numeric,
                                         const CheckThreads& setting) {
  return FindingsLettingGo(model, lines, numeric, NumberBuild{}, ThreadsForCheck(setting, RecordsOf(model)));
}

// The rules that read no numbers see `numeric` while it is built: they never
// look at it. Its nodes and members are built in shares, two for each thread,
// so that the shares end near the same time.
std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const CheckThreads& setting) {
  const int threads = ThreadsForCheck(setting, RecordsOf(model));
  NumericFrame numeric = SizedNumericFrame(model, FrameLoads::leftOut);
  NumberBuild numbers{{}, [&] { GatherFoundations(model, numeric); }};
  const int shares = threads == 1 ? 1 : 2 * threads;
  // The last record of share k - 1 of `count`, 0 for k = 0.
  const auto end = [shares](int count, int k) {
    return static_cast<int>(static_cast<long long>(count) * k / shares);
  };
  for (int k = 0; k < shares; ++k) {
    numbers.parts.push_back([&, k] {
      FillNumericNodes(model, numeric, end(model.nodeCount(), k) + 1, end(model.nodeCount(), k + 1));
      FillNumericMembers(model, numeric, end(model.memberCount(), k) + 1, end(model.memberCount(), k + 1));
    });
  }
  numbers.parts.push_back([&] { FillNumericCrossbeams(model, numeric, 1, model.crossbeamCount()); });
  return FindingsLettingGo(model, lines, numeric, numbers, threads);
}

std::vector<Finding> CheckAllButStability(const FrameModel& model, const FrameLines& lines) {
  return CheckedFindings(CheckedFrame(model, lines), kStabilityRule, {});
}

std::vector<Finding> CheckAllButStability(const FrameModel& model, const FrameLines& lines,
                                          const NumericFrame& numeric) {
  return CheckedFindings(CheckedFrame(model, lines, numeric), kStabilityRule, {});
}
