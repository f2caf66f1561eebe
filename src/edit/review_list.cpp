#include "edit/review_list.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/number_text.h"
#include "edit/crossbeam_editor.h"
#include "edit/load_editor.h"
#include "edit/member_editor.h"
#include "edit/node_editor.h"
#include "edit/section_type_editor.h"

namespace {

// The page mechanism shared by every list.

int RowsOf(const ReviewListDescription& list, int record) { return list.recordRows ? list.recordRows(record) : 1; }

int ListRows(const ReviewListDescription& list) {
  int rows = 0;
  for (int record = 1; record <= list.recordCount(); ++record) rows += RowsOf(list, record);
  return rows;
}

bool ShownInPages(const ReviewListDescription& list) {
  if (list.unpagedLastRow == 0) return true;
  return list.firstRow + ListRows(list) - 1 > list.unpagedLastRow;
}

// A page is full when its last row is taken or the next record would not fit.
bool PageIsFull(const ReviewListDescription& list, int record, int lastRecord, int recordEndRow) {
  if (recordEndRow >= list.lastRow) return true;
  return record < lastRecord && recordEndRow + RowsOf(list, record + 1) > list.lastRow;
}

// The node editor can leave the colours of its input field set, so the list
// sets its own again after every editor.
bool EditorChangedTable(Console& console, const ReviewListDescription& list) {
  bool changeFlag = false;
  list.callEditor(console, changeFlag);
  console.SetColours(0, 3);
  return changeFlag;
}

// The row of a page's first record: below the heading on the first page,
// below the reset row counter on every other.
int PageFirstRow(const ReviewListDescription& list, int pageFirstRecord) {
  return pageFirstRecord == 1 ? list.firstRow : list.resetRow + 1;
}

// The page of the records `first` to `last`, on the cleared screen: its
// heading, when it continues the list (the first page's stands already), and
// its records. They are painted only when the page is to be seen: keys
// already waiting (a paste, an Enter held down) pass most pages of a long
// list unseen. A continuation page is put off in the colours every editor
// leaves, the ones its heading ends in. The painting holds no more than the
// std::function keeps in place, so that putting off a page allocates nothing.
void DeferPage(Console& console, const ReviewListDescription& list, int first, int last) {
  if (first == 1 && last < first) return;  // an empty list: its heading stands alone
  console.DeferPainting([&list, first, last](Console& paint) {
    if (first > 1) list.drawHeading(paint, true);
    int recordRow = PageFirstRow(list, first);
    for (int record = first; record <= last; ++record) {
      list.printRecord(paint, record, recordRow);
      recordRow += RowsOf(list, record);
    }
  });
}

// One pass over the list; true when the editor changed the table on the way.
bool ShowListOnce(Console& console, const ReviewListDescription& list) {
  const bool paged = ShownInPages(list);
  console.ClearScreen();
  list.drawHeading(console, false);
  int row = list.firstRow;
  int pageFirstRecord = 1;
  const int lastRecord = list.recordCount();
  for (int record = 1; record <= lastRecord; ++record) {
    row += RowsOf(list, record) - 1;
    if (paged && PageIsFull(list, record, lastRecord, row)) {
      DeferPage(console, list, pageFirstRecord, record);
      if (EditorChangedTable(console, list)) return true;
      row = list.resetRow;
      console.ClearScreen();
      pageFirstRecord = record + 1;
    }
    ++row;
  }
  DeferPage(console, list, pageFirstRecord, lastRecord);
  return EditorChangedTable(console, list);
}

// Printing: every value at its own position, ending its line.

void PrintValueAt(Console& console, int row, int column, const std::string& text) {
  if (text.empty()) return;  // an empty text column is not printed at all
  console.SetCursor(row, column);
  console.PrintLine(text);
}

void PrintNumberAt(Console& console, int row, int column, float number) {
  console.SetCursor(row, column);
  console.PrintNumber(number, true);
}

struct HeadingLine {
  int row;
  std::string_view text;  // UTF-8, printed at column 1
};

// A heading in code page 437.
struct HeadingText {
  int row;
  std::string text;
};
using Heading = std::vector<HeadingText>;

// Made once for the run, not for each list or page: the edit makes two load
// lists for every load case, each passing its pages.
template <const auto& lines>
const Heading& HeadingOf() {
  static const Heading heading = [] {
    Heading made;
    for (const HeadingLine& line : lines) made.push_back({line.row, Cp437(line.text)});
    return made;
  }();
  return heading;
}

void DrawHeading(Console& console, const Heading& heading) {
  for (const HeadingText& line : heading) {
    console.SetCursor(line.row, 1);
    console.PrintLine(line.text);
  }
}

// Nodes.

constexpr std::array<HeadingLine, 2> kNodeHeading{{
    {2, "   NODO    ASCISSA    ORDINATA    CODICE    COSTANTE ELASTICA"},
    {3, "    n°       (m)        (m)        (xxx)     (kN/m) o (kN∙m)"},
}};

void PrintNode(Console& console, const Node& node, int number, int row) {
  PrintNumberAt(console, row, 5, static_cast<float>(number));
  PrintValueAt(console, row, 15, node.x);
  PrintValueAt(console, row, 26, node.y);
  PrintValueAt(console, row, 37, node.restraint.code());
  PrintValueAt(console, row, 51, node.restraint.springConstant());
}

// Crossbeams: node m of a row at column 4 m + 15. A row has room for 15 nodes;
// the nodes of a longer crossbeam go on in the same columns of the row below.

constexpr std::array<HeadingLine, 2> kCrossbeamHeading{{
    {2, "  TRAVERSO        NODI COLLEGATI DAL TRAVERSO INESTENSIBILE"},
    {3, "     n° "},
}};
constexpr int kCrossbeamNodesPerRow = 15;

// The positions shown: up to the last before the terminating 0, and position 1
// also when it is the 0 itself.
int ShownCrossbeamNodes(const Crossbeam& crossbeam) {
  int shown = 1;
  while (shown < kCrossbeamPositions && crossbeam[shown + 1] != 0) ++shown;
  return shown;
}

int CrossbeamRows(const Crossbeam& crossbeam) {
  return (ShownCrossbeamNodes(crossbeam) + kCrossbeamNodesPerRow - 1) / kCrossbeamNodesPerRow;
}

void PrintCrossbeam(Console& console, const Crossbeam& crossbeam, int number, int row) {
  PrintNumberAt(console, row, 6, static_cast<float>(number));
  for (int position = 1; position <= ShownCrossbeamNodes(crossbeam); ++position) {
    const int place = (position - 1) % kCrossbeamNodesPerRow + 1;
    const int rowOfNode = row + (position - 1) / kCrossbeamNodesPerRow;
    PrintNumberAt(console, rowOfNode, 4 * place + 15, crossbeam[position]);
  }
}

// Section types.

constexpr std::array<HeadingLine, 2> kSectionHeading{{
    {2, " SEZIONE   TIPO    BASE (m)          ALTEZZA (m)"},
    {3, "    n°           [AREA (m²)]   [AREA/FAT.TAGLIO (m²)]   [MOM.D'INERZIA (m4)]"},
}};

void PrintSection(Console& console, const Section& section, int number, int row) {
  PrintNumberAt(console, row, 5, static_cast<float>(number));
  PrintValueAt(console, row, 13, section.shape);
  PrintValueAt(console, row, 22, section.value1);
  PrintValueAt(console, row, 42, section.value2);
  PrintValueAt(console, row, 64, section.value3);
}

// Members: the continuation pages have their heading one column further left.

constexpr std::array<HeadingLine, 2> kMemberHeading{{
    {2, "  ASTA  1°ESTREMO  2°ESTREMO  TIPO  SEZIONE   SOTTOBASE   COST.DI SOTTOFONDO"},
    {3, "   n°                                            (m)            (N/cm3)"},
}};
constexpr std::array<HeadingLine, 2> kMemberContinuationHeading{{
    {2, " ASTA  1°ESTREMO  2°ESTREMO  TIPO  SEZIONE   SOTTOBASE   COST.DI SOTTOFONDO"},
    {3, "  n°                                            (m)            (N/cm3)"},
}};

void PrintMember(Console& console, const Member& member, int number, int row) {
  PrintNumberAt(console, row, 4, static_cast<float>(number));
  PrintValueAt(console, row, 13, member.firstNode);
  PrintValueAt(console, row, 24, member.secondNode);
  PrintValueAt(console, row, 32, member.kind.type());
  PrintValueAt(console, row, 40, member.kind.section());
  PrintValueAt(console, row, 50, member.kind.foundationWidth());
  PrintValueAt(console, row, 66, member.kind.subgradeModulus());
}

// Loads of one case.

constexpr std::array<HeadingLine, 2> kNodalLoadHeading{{
    {6, "   CARICO    NODO     Fx        Fy        Mz"},
    {7, "     n°              (kN)      (kN)     (kN∙m)"},
}};
constexpr std::array<HeadingLine, 2> kMemberLoadHeading{{
    {6, "   CARICO    ASTA     px        py "},
    {7, "     n°             (kN/m)    (kN/m) "},
}};
// Columns of node, fx, fy, mz (member, px, py).
constexpr std::array<int, 4> kLoadValueColumns{15, 22, 32, 42};

struct LoadKindHeading {
  std::string kind;
  const Heading& columns;
};

const LoadKindHeading& LoadKindHeadingOf(LoadKind kind) {
  static const LoadKindHeading nodal{Cp437("   CARICHI CONCENTRATI SUI NODI"), HeadingOf<kNodalLoadHeading>()};
  static const LoadKindHeading member{Cp437("   CARICHI DISTRIBUITI SULLE ASTE"), HeadingOf<kMemberLoadHeading>()};
  return kind == LoadKind::nodal ? nodal : member;
}

struct LoadHeading {
  std::string title;  // with the number of the load case
  const LoadKindHeading& kind;
};

LoadHeading LoadHeadingOf(LoadKind kind, int loadCase) {
  static const std::string title = Cp437(" SCHEMA DI CARICO ");
  return {title + NumberPrintForm(static_cast<float>(loadCase)), LoadKindHeadingOf(kind)};
}

void DrawLoadHeading(Console& console, const LoadHeading& heading) {
  console.SetCursor(2, 30);
  console.SetColours(14, 0);
  console.PrintLine(heading.title);
  console.SetColours(0, 3);

  console.SetCursor(4, 1);
  console.SetColours(4);
  console.PrintLine(heading.kind.kind);
  console.SetColours(0);

  DrawHeading(console, heading.kind.columns);
}

void PrintLoad(Console& console, const LoadTable& loads, int load, int row) {
  PrintNumberAt(console, row, 6, static_cast<float>(load));
  for (int column = 1; column <= loads.valuesPerLoad(); ++column) {
    PrintNumberAt(console, row, kLoadValueColumns[static_cast<std::size_t>(column - 1)], loads.at(load, column));
  }
}

}  // namespace

void ReviewList(Console& console, const ReviewListDescription& list) {
  while (ShowListOnce(console, list)) {
  }
}

ReviewListDescription NodeList(RecordTable<Node>& nodes, RecordActionSink told) {
  ReviewListDescription list;
  list.recordCount = [&nodes] { return nodes.count(); };
  list.drawHeading = [&heading = HeadingOf<kNodeHeading>()](Console& console, bool) { DrawHeading(console, heading); };
  list.printRecord = [&nodes](Console& console, int node, int row) { PrintNode(console, nodes[node], node, row); };
  list.callEditor = [&nodes, told = std::move(told)](Console& console, bool& changeFlag) {
    NodeEditor(console, nodes, changeFlag, told);
  };
  return list;
}

ReviewListDescription CrossbeamList(RecordTable<Crossbeam>& crossbeams, RecordActionSink told) {
  ReviewListDescription list;
  // Without pages as long as the list fits above the editor's menu on row 23.
  list.unpagedLastRow = 22;
  list.recordCount = [&crossbeams] { return crossbeams.count(); };
  list.recordRows = [&crossbeams](int crossbeam) { return CrossbeamRows(crossbeams[crossbeam]); };
  list.drawHeading = [&heading = HeadingOf<kCrossbeamHeading>()](Console& console, bool) {
    DrawHeading(console, heading);
  };
  list.printRecord = [&crossbeams](Console& console, int crossbeam, int row) {
    PrintCrossbeam(console, crossbeams[crossbeam], crossbeam, row);
  };
  list.callEditor = [&crossbeams, told = std::move(told)](Console& console, bool& changeFlag) {
    CrossbeamEditor(console, crossbeams, changeFlag, told);
  };
  return list;
}

ReviewListDescription SectionList(RecordTable<Section>& sections, RecordActionSink told) {
  ReviewListDescription list;
  list.recordCount = [&sections] { return sections.count(); };
  list.drawHeading = [&heading = HeadingOf<kSectionHeading>()](Console& console, bool) {
    DrawHeading(console, heading);
  };
  list.printRecord = [&sections](Console& console, int section, int row) {
    PrintSection(console, sections[section], section, row);
  };
  list.callEditor = [&sections, told = std::move(told)](Console& console, bool& changeFlag) {
    SectionTypeEditor(console, sections, changeFlag, told);
  };
  return list;
}

ReviewListDescription MemberList(RecordTable<Member>& members, const RecordTable<Section>& sections,
                                 RecordActionSink told) {
  ReviewListDescription list;
  list.recordCount = [&members] { return members.count(); };
  list.drawHeading = [&first = HeadingOf<kMemberHeading>(), &continued = HeadingOf<kMemberContinuationHeading>()](
                         Console& console, bool continuation) { DrawHeading(console, continuation ? continued : first); };
  list.printRecord = [&members](Console& console, int member, int row) {
    PrintMember(console, members[member], member, row);
  };
  list.callEditor = [&members, &sections, told = std::move(told)](Console& console, bool& changeFlag) {
    MemberEditor(console, members, sections, changeFlag, told);
  };
  return list;
}

ReviewListDescription LoadList(LoadTable& loads, int loadCase, int& capacity, RecordActionSink told) {
  ReviewListDescription list;
  list.firstRow = 9;
  list.resetRow = 8;
  list.recordCount = [&loads] { return loads.count(); };
  list.drawHeading = [heading = LoadHeadingOf(loads.kind(), loadCase)](Console& console, bool) {
    DrawLoadHeading(console, heading);
  };
  list.printRecord = [&loads](Console& console, int load, int row) { PrintLoad(console, loads, load, row); };
  list.callEditor = [&loads, &capacity, told = std::move(told)](Console& console, bool& changeFlag) {
    LoadEditor(console, loads, capacity, changeFlag, told);
  };
  return list;
}
