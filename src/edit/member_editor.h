#pragma once
#include "console/console.h"
#include "edit/record_edit_menu.h"
#include "model/frame_model.h"

// Offers the record menu below the member list and carries out at most one
// insertion, change or deletion (the form lists the section types beside it);
// sets changeFlag when it changed the table.
void MemberEditor(Console& console, RecordTable<Member>& members, const RecordTable<Section>& sections,
                  bool& changeFlag, const RecordActionSink& told = {});
