/*
 * Checks the values of a frame one at a time and words an Italian finding, at the value's input
 * line, for each that cannot be used. The rules look first at the numeric form of a record, and
 * mostly go back to its text only when something is missing there. NotPositive builds on
 * NotANumber, and Add drops the empty results, so a rule can list its checks one after another.
 * Records are numbered from 1, and findings come out in record order.
 */
#include "check/value_rules.h"

#include <optional>
#include <string>

#include "check/rule_support.h"
#include "structure/numeric_frame.h"

namespace {

// "il nodo 3 ha l'ascissa": the subject of a message about one value.
struct ValueName {
  std::string owner;  // "il nodo 3"
  std::string value;  // "l'ascissa"
  bool feminine;      // how "positivo" agrees with the value
};

// The error of a text that must be a number and is not.
std::optional<Finding> NotANumber(std::string_view text, int line, const ValueName& name) {
  // Tells an empty text from a wrong one, so that the message does not quote nothing: "non ha
  // l'ascissa" against "ha l'ascissa" followed by the quoted text.
  if (NumberValue(text)) return std::nullopt;
  if (text.empty()) return ErrorAt(line, name.owner + " non ha " + name.value + ": serve un numero");
  return ErrorAt(line, name.owner + " ha " + name.value + " " + Quoted(text) + ", che non è un numero");
}

// The error of a text that must be a positive number and is not.
std::optional<Finding> NotPositive(std::string_view text, int line, const ValueName& name) {
  // Must come first: past this line the text is known to be a number, so NumberValue can be
  // dereferenced below. Zero is refused along with the negatives.
  if (auto finding = NotANumber(text, line, name)) return finding;
  if (*NumberValue(text) > 0) return std::nullopt;
  return ErrorAt(line, name.owner + " ha " + name.value + " " + std::string(text) + ", ma deve essere " +
                           (name.feminine ? "positiva" : "positivo"));
}

// Takes the result of a check as it is; nullopt, meaning nothing wrong, adds nothing.
void Add(std::vector<Finding>& findings, std::optional<Finding> finding) {
  if (finding) findings.push_back(std::move(*finding));
}

// The names of the values of a section of `shape`: base and height, or area,
// area over shear factor and moment of inertia.
struct SectionValueNames {
  const char* names[3];
  bool feminine[3];
};
// The empty third name only fills the array: a rectangular section has two values, and the number
// of values checked in SectionValues must agree with that.
constexpr SectionValueNames kRectangularNames{{"la base", "l'altezza", ""}, {true, true, false}};
constexpr SectionValueNames kGenericNames{{"l'area", "l'area divisa per il fattore di taglio", "il momento d'inerzia"},
                                          {true, true, false}};

std::string MemberName(int i) { return "l'asta " + std::to_string(i); }

}  // namespace

std::vector<Finding> NodeValues(const CheckedFrame& frame) { return NodeValues(frame, 1, frame.model.nodeCount()); }

// Both bounds are included, and `first` above `last` gives no findings. Shares that adjoin without
// overlapping, such as 1 to 50 and 51 to 100, therefore report each node once.
std::vector<Finding> NodeValues(const CheckedFrame& frame, int first, int last) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = first; i <= last; ++i) {
    const Node& node = model.nodes[i];
    const NumericNode& numbers = frame.numeric().node(i);
    // The quick way out for a sound node, before any message text is built. A missing spring
    // constant counts only if the node's restraint calls for one. Past this point the checks are
    // independent, so one node can give up to four findings.
    if (numbers.point && numbers.restraint && (!HasSpringConstant(node) || numbers.springConstant)) continue;
    const NodeLines& at = lines.node(i);
    const std::string owner = "il nodo " + std::to_string(i);
    Add(findings, NotANumber(node.x, at.x, {owner, "l'ascissa", true}));
    Add(findings, NotANumber(node.y, at.y, {owner, "l'ordinata", true}));
    if (!numbers.restraint) {
      findings.push_back(ErrorAt(at.restraint, owner + " ha il codice di vincolo " + Quoted(node.restraint.code()) +
                                                   ": servono tre caratteri, ciascuno 0, 1 o C"));
    }
    if (HasSpringConstant(node)) {
      Add(findings, NotPositive(node.restraint.springConstant(), at.springConstant, {owner, "la costante elastica", true}));
    }
  }
  return findings;
}

std::vector<Finding> ElasticModulusValue(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  const std::string& modulus = model.elasticModulus;
  // A modulus with a numeric form needs no finding. Otherwise the text is tested for being a
  // number before its sign is read, since NumberValue yields nothing to compare for other texts.
  if (frame.numeric().elasticModulus) return findings;
  if (!NumberValue(modulus)) {
    findings.push_back(ErrorAt(lines.elasticModulus, "il modulo elastico " + Quoted(modulus) + " non è un numero"));
  } else if (*NumberValue(modulus) <= 0) {
    findings.push_back(ErrorAt(lines.elasticModulus, "il modulo elastico è " + modulus + ", ma deve essere positivo"));
  }
  return findings;
}

std::vector<Finding> SectionValues(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = 1; i <= model.sectionCount(); ++i) {
    const Section& section = model.sections[i];
    const SectionLines& at = lines.section(i);
    const std::string owner = "il tipo di sezione " + std::to_string(i);
    const NumericSection& numbers = frame.numeric().section(i);
    const bool rectangular = numbers.rectangular;
    // Only a warning, and the loop goes on: the section's values are still checked after it.
    if (!numbers.knownShape) {
      findings.push_back(WarningAt(
          at.shape, owner + " ha la forma " + Quoted(section.shape) + ", che non è R né G: è letto come generico (G)"));
    }
    const SectionValueNames& names = rectangular ? kRectangularNames : kGenericNames;
    // This array, `valueLines` and the names run in parallel: one index picks the text, its line
    // and its name, so all must keep the same order.
    const FieldText* values[] = {&section.value1, &section.value2, &section.value3};
    const int valueLines[] = {at.value1, at.value2, at.value3};
    for (int k = 0; k < SectionValueCount(section); ++k) {
      Add(findings, NotPositive(*values[k], valueLines[k], {owner, names.names[k], names.feminine[k]}));
    }
  }
  return findings;
}

std::vector<Finding> MemberValues(const CheckedFrame& frame) {
  return MemberValues(frame, 1, frame.model.memberCount());
}

std::vector<Finding> MemberValues(const CheckedFrame& frame, int first, int last) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int i = first; i <= last; ++i) {
    const Member& member = model.members[i];
    const MemberLines& at = lines.member(i);
    const OptionalEnum<MemberKind> kind = frame.numeric().member(i).kind;
    // A beam has no foundation values to check. An unknown type is not equal to beam, so it passes
    // this test and is caught by the next.
    if (kind == MemberKind::beam) continue;
    if (!kind) {
      findings.push_back(ErrorAt(
          at.memberType, MemberName(i) + " è di tipo " + Quoted(member.kind.type()) + ", ma i tipi di asta sono T e W"));
      // Without a known type the foundation texts are not looked at, so the member gets this one
      // error.
      continue;
    }
    // A foundation in numeric form means there is nothing to report. Otherwise both texts are
    // checked, and a member with two bad values gets two errors.
    if (frame.numeric().FoundationOf(i)) continue;
    Add(findings,
        NotPositive(member.kind.foundationWidth(), at.foundationWidth,
                    {MemberName(i), "la larghezza della sottobase", true}));
    Add(findings,
        NotPositive(member.kind.subgradeModulus(), at.subgradeModulus,
                    {MemberName(i), "la costante di sottofondo", true}));
  }
  return findings;
}

std::vector<Finding> LoadValues(const CheckedFrame& frame) {
  const FrameModel& model = frame.model;
  const FrameLines& lines = frame.lines;
  std::vector<Finding> findings;
  for (int c = 1; c <= model.loadCaseCount(); ++c) {
    const LoadCase& loadCase = model.loadCases[c];
    const LoadCaseLines& at = lines.loadCase(c);
    const std::string ofCase = " dello schema di carico " + std::to_string(c);
    // A case with no loads of either kind gets one warning, placed at the line of the nodal count.
    // The loops below then find nothing to go through.
    if (loadCase.nodalLoads.count() == 0 && loadCase.memberLoads.count() == 0) {
      findings.push_back(
          WarningAt(at.nodalCount, "lo schema di carico " + std::to_string(c) + " non ha nessun carico"));
    }
    // The components as the model holds them (after the record number).
    for (const LoadTable* loads : {&loadCase.nodalLoads, &loadCase.memberLoads}) {
      // Nodal loads come before member loads, and the kind picks both the wording and the table of
      // lines.
      const bool nodal = loads->kind() == LoadKind::nodal;
      for (int k = 1; k <= loads->count(); ++k) {
        bool nil = true;
        // Starts at 2 because column 1 holds the record number, which would make a nil load look
        // loaded: 5, 0, 0 is nil. The comparison is exact, so a tiny component still counts as a
        // load.
        for (int column = 2; column <= loads->valuesPerLoad(); ++column) nil = nil && loads->at(k, column) == 0;
        if (!nil) continue;
        findings.push_back(WarningAt(LineOf(nodal ? at.nodalLoads : at.memberLoads, k)[1],
                                     std::string(nodal ? "il carico concentrato " : "il carico distribuito ") +
                                         std::to_string(k) + ofCase + " è nullo in ogni componente"));
      }
    }
  }
  return findings;
}
