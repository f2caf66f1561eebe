#include "check/reference_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/edit_history.h"
#include "model/input_data_file.h"
#include "model/sample_frames.h"

namespace {

// The editors' actions, done on the frame and told to the history as the
// editors tell them.
class EditedFrame : public ::testing::Test {
 protected:
  FrameModel model = ParseInputDataFile(FileOf(TwoBayFrameLines()), "DUE.QDX");
  EditHistory history = HistoryOf(model);

  void InsertNode(int behind) {
    model.nodes.InsertBehind(behind, Node{"2", "3", "000", ""});
    NoteNodeAction(history, RecordAction::inserted, behind + 1, model);
  }
  void DeleteNode(int number) {
    model.nodes.Delete(number);
    NoteNodeAction(history, RecordAction::deleted, number, model);
  }
  void InsertSection(int behind) {
    model.sections.InsertBehind(behind, Section{"R", ".2", ".2", ""});
    NoteSectionAction(history, RecordAction::inserted, behind + 1, model);
  }
  void DeleteSection(int number) {
    model.sections.Delete(number);
    NoteSectionAction(history, RecordAction::deleted, number, model);
  }
  void ChangeMemberEnds(int number, const char* first, const char* second) {
    model.members[number].firstNode = first;
    model.members[number].secondNode = second;
    NoteMemberAction(history, RecordAction::changed, number, model);
  }
  void InsertMember(int behind, const char* first, const char* second) {
    model.members.InsertBehind(behind, Member{first, second, "T", "1", "", ""});
    NoteMemberAction(history, RecordAction::inserted, behind + 1, model);
  }
  void DeleteMember(int number) {
    model.members.Delete(number);
    NoteMemberAction(history, RecordAction::deleted, number, model);
  }
  void ChangeCrossbeam(int number, const std::vector<float>& nodes) {
    model.crossbeams[number] = CrossbeamOf(nodes);
    NoteCrossbeamAction(history, RecordAction::changed, number, model);
  }
  void InsertNodalLoad(int loadCase, int behind, float node) {
    LoadTable& loads = model.loadCases[loadCase].nodalLoads;
    loads.InsertBehind(behind);
    loads.at(behind + 1, 1) = node;
    NoteLoadAction(history, loadCase, LoadKind::nodal, RecordAction::inserted, behind + 1, model);
  }
  void AddCaseCopying(int nodalSource, int memberSource) {
    LoadCase added;
    added.nodalLoads = model.loadCases[nodalSource].nodalLoads;
    added.memberLoads = model.loadCases[memberSource].memberLoads;
    model.loadCases.Append(added);
    NoteLoadCaseAdded(history, nodalSource, memberSource, model);
  }
  void DeleteCase(int loadCase) {
    model.loadCases.Delete(loadCase);
    NoteLoadCaseDeleted(history, loadCase);
  }

  std::vector<ChangedReferences> Changed() const { return FindChangedReferences(model, history); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const ChangedReferences& changed : Changed()) messages.push_back(ChangedReferencesMessage(changed));
    return messages;
  }
};

TEST_F(EditedFrame, NothingDoneNothingChanged) { EXPECT_TRUE(Changed().empty()); }

// The road of the trial: a node inserted behind node 3 becomes node 4.
TEST_F(EditedFrame, ANodeInsertedInTheMiddleNamesEveryShiftedReference) {
  InsertNode(3);
  const std::vector<ChangedReferences> changed = Changed();
  ASSERT_EQ(changed.size(), 1U);
  EXPECT_EQ(changed[0].named, NamedTable::node);
  EXPECT_EQ(changed[0].events, (std::vector<NumberingEvent>{{RecordAction::inserted, 4}}));
  EXPECT_EQ(changed[0].members, (std::vector<int>{2, 4, 5, 6}));
  EXPECT_EQ(changed[0].crossbeams, std::vector<int>{1});
  EXPECT_EQ(changed[0].nodalLoads, (std::vector<LoadReference>{{1, 1}}));  // case 2 loads node 2
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "dopo l'inserimento del nodo 4 i riferimenti non sono stati rinumerati: le aste 2, 4, 5 "
                            "e 6, il traverso 1 e il carico nodale 1 dello schema 1 nominano ora nodi diversi da prima"});
}

TEST_F(EditedFrame, WhatShiftsNothingIsNotTold) {
  InsertNode(6);       // at the end
  InsertSection(2);    // at the end
  InsertMember(6, "1", "7");
  DeleteMember(7);     // the one just added: nothing named it
  EXPECT_TRUE(Changed().empty());
}

TEST_F(EditedFrame, ADeletedNodeLeavesItsReferencesNamingTheNextOrNone) {
  DeleteNode(6);  // the last node: member 5 (6 5) names none now
  EXPECT_EQ(Messages(), std::vector<std::string>{"dopo la cancellazione del nodo 6 i riferimenti non sono stati "
                                                 "rinumerati: l'asta 5 nomina ora un nodo diverso da prima"});
}

// A reference typed again after the insertion means what it names then.
TEST_F(EditedFrame, AReferenceTypedAgainIsNotTold) {
  InsertNode(3);
  ChangeMemberEnds(2, "5", "3");           // repaired: the old node 4 is number 5
  ChangeMemberEnds(4, "3", "5");           // visited but left as it was: still shifted
  ChangeCrossbeam(1, {2, 3, 6});           // repaired
  const std::vector<ChangedReferences> changed = Changed();
  ASSERT_EQ(changed.size(), 1U);
  EXPECT_EQ(changed[0].members, (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(changed[0].crossbeams.empty());
}

// Typed before an insertion, a reference shifts like one read.
TEST_F(EditedFrame, AReferenceTypedBeforeAnInsertionShiftsToo) {
  InsertMember(6, "5", "6");
  InsertNode(0);
  const std::vector<ChangedReferences> changed = Changed();
  ASSERT_EQ(changed.size(), 1U);
  EXPECT_EQ(changed[0].members, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// What is typed before the first insertion or deletion shifts with it like
// what was read: a crossbeam retyped, a load inserted, a case copied.
TEST_F(EditedFrame, WhatIsTypedBeforeTheFirstRenumberingShiftsToo) {
  ChangeCrossbeam(1, {2, 3, 6});
  InsertNodalLoad(2, 0, 5);
  AddCaseCopying(1, 2);
  InsertNode(3);
  const std::vector<ChangedReferences> changed = Changed();
  ASSERT_EQ(changed.size(), 1U);
  EXPECT_EQ(changed[0].crossbeams, std::vector<int>{1});
  EXPECT_EQ(changed[0].nodalLoads, (std::vector<LoadReference>{{1, 1}, {2, 1}, {3, 1}}));
}

TEST_F(EditedFrame, SectionsAndMembersAreToldApart) {
  DeleteSection(1);
  DeleteMember(3);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "dopo la cancellazione della sezione 1 i riferimenti non sono stati rinumerati: le aste "
                            "1, 2, 3, 4 e 5 nominano ora sezioni diverse da prima",
                            "dopo la cancellazione dell'asta 3 i riferimenti non sono stati rinumerati: i carichi "
                            "distribuiti 1 e 2 dello schema 1 e il carico distribuito 1 dello schema 2 nominano ora "
                            "aste diverse da prima"}));
}

TEST_F(EditedFrame, InsertionsAndDeletionsAreNamedTogether) {
  InsertNode(1);
  InsertNode(1);
  DeleteNode(4);
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0].rfind("dopo l'inserimento dei nodi 2 e 2 e la cancellazione del nodo 4 i riferimenti", 0),
            0U);
}

// Loads typed in an edit mean what they name when typed; a case copied
// carries what its loads meant; a deleted case takes its loads along.
TEST_F(EditedFrame, LoadCasesAddedAndDeleted) {
  DeleteNode(1);
  InsertNodalLoad(1, 1, 4);  // typed after the deletion: node 4 as it is now
  AddCaseCopying(1, 2);
  DeleteCase(2);
  const std::vector<ChangedReferences> changed = Changed();
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(changed[0].nodalLoads, (std::vector<LoadReference>{{1, 1}, {2, 1}}));
}

TEST(Numbering, IdentitiesFollowTheEvents) {
  Numbering numbering{4, {{RecordAction::inserted, 2}, {RecordAction::deleted, 4}, {RecordAction::inserted, 5}}};
  EXPECT_EQ(numbering.IdentitiesAt(0), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(numbering.IdentitiesAt(1), (std::vector<int>{1, 5, 2, 3, 4}));
  EXPECT_EQ(numbering.IdentitiesAt(2), (std::vector<int>{1, 5, 2, 4}));
  EXPECT_EQ(numbering.IdentitiesAt(3), (std::vector<int>{1, 5, 2, 4, 6}));
}

}  // namespace
