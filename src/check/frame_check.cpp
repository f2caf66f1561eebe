#include "check/frame_check.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "check/check_threads.h"
#include "check/coincident_nodes.h"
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
// The rule that may take longest among those that read the texts: a frame
// whose crossbeams slope has a finding for many of their nodes. It is started
// first, so that the others run beside it.
constexpr Rule kRulesTakenFirst[] = {CrossbeamLevels};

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

using Tasks = std::vector<std::function<void()>>;

void RunSideBySide(CheckCrew& crew, const Tasks& tasks) {
  crew.Run(tasks.size(), [&tasks](std::size_t task) { tasks[task](); });
}

// The findings of each rule, at the rule's place in kRules, in pieces: one,
// or one a share for a rule run in shares. A task writes only its own piece.
class RuleFindings {
 public:
  explicit RuleFindings(std::size_t rules) : pieces_(rules) {}

  // Rule `rule`'s findings as one piece.
  std::vector<Finding>& Of(std::size_t rule) {
    pieces_[rule].resize(1);
    return pieces_[rule].front();
  }
  std::vector<Finding>& Of(Rule rule) { return Of(IndexOf(rule)); }
  // Rule `rule`'s findings as `shares` pieces, to be filled share by share.
  std::vector<std::vector<Finding>>& Shares(Rule rule, int shares) {
    std::vector<std::vector<Finding>>& pieces = pieces_[IndexOf(rule)];
    pieces.resize(static_cast<std::size_t>(shares));
    return pieces;
  }

  // The findings of rules `begin` to `end` - 1, rule after rule, piece after
  // piece, sorted by line.
  std::vector<Finding> Joined(std::size_t begin, std::size_t end) {
    std::vector<Finding> findings;
    for (std::size_t i = begin; i < end; ++i) {
      for (std::vector<Finding>& piece : pieces_[i]) Append(findings, std::move(piece));
    }
    SortByLine(findings);
    return findings;
  }

 private:
  std::vector<std::vector<std::vector<Finding>>> pieces_;
};

// The first `count` rules of kRules over `frame`.
std::vector<Finding> CheckedFindings(const CheckedFrame& frame, std::size_t count, const CheckThreads& setting) {
  RuleFindings found(count);
  RunCheckTasks(
      count, [&](std::size_t i) { found.Of(i) = kRules[i](frame); }, ThreadsForCheck(setting, RecordsOf(frame.model)));
  return found.Joined(0, count);
}

// On threads a table is worked through in shares, two for each thread, so
// that the shares end near the same time.
int SharesFor(int threads) { return threads == 1 ? 1 : 2 * threads; }

// The last record of share k - 1 of `shares` of `count` records, 0 for k = 0.
int ShareEnd(int count, int k, int shares) { return static_cast<int>(static_cast<long long>(count) * k / shares); }

// The rules that go record by record through one table, carrying nothing from
// a record to the next: on threads each runs in shares of its table, whose
// findings one after another are the rule's.
using RuleShare = std::vector<Finding> (*)(const CheckedFrame&, int first, int last);
struct RuleInShares {
  Rule rule;
  RuleShare share;
  int (FrameModel::*records)() const;
};
constexpr RuleInShares kRulesInShares[] = {
    {NodeValues, NodeValues, &FrameModel::nodeCount},
    {MemberValues, MemberValues, &FrameModel::memberCount},
};

const RuleInShares* InShares(Rule rule) {
  const auto found = std::find_if(std::begin(kRulesInShares), std::end(kRulesInShares),
                                  [rule](const RuleInShares& inShares) { return inShares.rule == rule; });
  return found == std::end(kRulesInShares) ? nullptr : found;
}

// The tasks of the rules that read the texts, each writing its findings at its
// own place.
class TextRuleTasks {
 public:
  TextRuleTasks(RuleFindings& found, const CheckedFrame& frame, int shares)
      : found_(found), frame_(frame), shares_(shares) {}

  // The whole rule as one task of `tasks`; on threads a rule in shares as
  // one task a share, kept for TakeShares.
  void Add(Tasks& tasks, Rule rule) {
    const RuleInShares* split = shares_ > 1 ? InShares(rule) : nullptr;
    if (split == nullptr) {
      tasks.push_back([this, rule] { found_.Of(rule) = rule(frame_); });
      return;
    }
    std::vector<std::vector<Finding>>& pieces = found_.Shares(rule, shares_);
    const int count = (frame_.model.*split->records)();
    for (int k = 0; k < shares_; ++k) {
      shareTasks_.push_back([this, split, &pieces, count, k] {
        pieces[static_cast<std::size_t>(k)] =
            split->share(frame_, ShareEnd(count, k, shares_) + 1, ShareEnd(count, k + 1, shares_));
      });
    }
  }

  // The shares' tasks after `tasks`, so that the longer whole rules are taken first.
  void TakeShares(Tasks& tasks) {
    tasks.insert(tasks.end(), shareTasks_.begin(), shareTasks_.end());
    shareTasks_.clear();
  }

 private:
  RuleFindings& found_;
  const CheckedFrame& frame_;
  const int shares_;
  Tasks shareTasks_;
};

// The frame's numbers still to be made: its parts side by side, then what
// joins them, in order.
struct NumberBuild {
  Tasks parts;
  std::function<void()> joined;
};

// The rules that read the texts, side by side; `numbers`, when given, are
// built first, beside the rules that read none.
void RunRulesOnTexts(CheckCrew& crew, RuleFindings& found, const CheckedFrame& frame, const NumberBuild& numbers,
                     int shares) {
  TextRuleTasks rules(found, frame, shares);
  Tasks withoutNumbers;
  for (const Rule r : kRulesWithoutNumbers) rules.Add(withoutNumbers, r);
  Tasks withTexts;
  for (const Rule r : kRulesTakenFirst) rules.Add(withTexts, r);
  for (const Rule r : kRules) {
    if (!IsAmong(r, kRulesWithoutNumbers) && !IsAmong(r, kRulesWithoutTexts) && !IsAmong(r, kRulesTakenFirst))
      rules.Add(withTexts, r);
  }
  rules.TakeShares(withTexts);
  if (!numbers.parts.empty()) {
    withoutNumbers.insert(withoutNumbers.begin(), numbers.parts.begin(), numbers.parts.end());
    RunSideBySide(crew, withoutNumbers);
    numbers.joined();
  } else {
    withTexts.insert(withTexts.begin(), withoutNumbers.begin(), withoutNumbers.end());
  }
  RunSideBySide(crew, withTexts);
}

// The model's large tables are let go side by side: millions of records take
// a while, and nothing is made meanwhile, so the check's peak stays where it is.
void LetGo(CheckCrew& crew, FrameModel& model) {
  RunSideBySide(crew, {[&model] { model.members = {}; }, [&model] { model.nodes = {}; },
                       [&model] { model.loadCases = {}; }, [&model] { model.crossbeams = {}; }});
  model = FrameModel{};
}

// The members' lengths and the keys of the nodes' points, in shares.
LengthTable LengthsInShares(CheckCrew& crew, const NumericFrame& numeric, CoincidentNodeParts& coincident,
                            int shares) {
  LengthTable lengths = LengthTable::Unfilled(numeric);
  const int members = numeric.memberCount();
  const int nodes = numeric.nodeCount();
  crew.Run(static_cast<std::size_t>(shares), [&](std::size_t share) {
    const int k = static_cast<int>(share);
    lengths.Fill(numeric, ShareEnd(members, k, shares) + 1, ShareEnd(members, k + 1, shares));
    coincident.WorkOutKeys(ShareEnd(nodes, k, shares) + 1, ShareEnd(nodes, k + 1, shares));
  });
  return lengths;
}

// The rules that read no text, side by side. The kinematic test, the longest,
// runs on the caller's thread, whose caches hold the numbers and the lengths
// just made. On threads the stiffnesses' spread is worked out beside it, and
// taken only when the frame is no mechanism; in order, only then. The
// coincident nodes are found in a part for each thread.
void RunRulesOnNumbers(CheckCrew& crew, RuleFindings& found, const NumericFrame& numeric, const LengthTable& lengths,
                       const FrameLines& lines, CoincidentNodeParts& coincident, int threads) {
  const bool onThreads = threads > 1;
  std::optional<std::vector<Finding>> motions;
  std::vector<Finding> spread;
  Tasks tasks{[&] { motions = KinematicFindings(numeric, lengths, lines); }};
  if (onThreads) tasks.push_back([&] { spread = SpreadFindings(numeric, lengths, lines); });
  for (int part = 0; part < threads; ++part) tasks.push_back([&coincident, part] { coincident.Find(part); });
  tasks.push_back([&] { found.Of(MemberLengths) = MemberLengths(numeric, lengths, lines); });
  RunSideBySide(crew, tasks);
  found.Of(CoincidentNodes) = coincident.Findings();
  if (motions) {
    found.Of(kStabilityRule) = std::move(*motions);
  } else {
    found.Of(kStabilityRule) = onThreads ? std::move(spread) : SpreadFindings(numeric, lengths, lines);
  }
}

// The members' lengths, two lookups into the nodes each, are worked out once
// for MemberLengths and the stability rule, after the model is let go: the
// table is not held beside it at the check's peak. The findings of each rule
// keep their place, so that on one line they stand in the order of the rules,
// the stability rule's last, as CheckFrame has them.
std::vector<Finding> FindingsLettingGo(FrameModel& model, const FrameLines& lines, const NumericFrame& numeric,
                                       const NumberBuild& numbers, int threads) {
  CheckCrew crew(threads);
  const int shares = SharesFor(threads);
  RuleFindings found(kRuleCount);
  RunRulesOnTexts(crew, found, CheckedFrame(model, lines, numeric), numbers, shares);
  LetGo(crew, model);
  CoincidentNodeParts coincident(numeric, lines, threads);
  const LengthTable lengths = LengthsInShares(crew, numeric, coincident, shares);
  RunRulesOnNumbers(crew, found, numeric, lengths, lines, coincident, threads);
  return found.Joined(0, kRuleCount);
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
// look at it. Its nodes and members are built in shares.
std::vector<Finding> CheckFrameLettingGo(FrameModel&& model, const FrameLines& lines, const CheckThreads& setting) {
  const int threads = ThreadsForCheck(setting, RecordsOf(model));
  NumericFrame numeric = SizedNumericFrame(model, FrameLoads::leftOut);
  NumberBuild numbers{{}, [&] { GatherFoundations(model, numeric); }};
  const int shares = SharesFor(threads);
  for (int k = 0; k < shares; ++k) {
    numbers.parts.push_back([&, k] {
      FillNumericNodes(model, numeric, ShareEnd(model.nodeCount(), k, shares) + 1,
                       ShareEnd(model.nodeCount(), k + 1, shares));
      FillNumericMembers(model, numeric, ShareEnd(model.memberCount(), k, shares) + 1,
                         ShareEnd(model.memberCount(), k + 1, shares));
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
