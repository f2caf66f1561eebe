#pragma once
#include "console/console.h"
#include "edit/record_edit_menu.h"
#include "model/frame_model.h"

// Offers the record menu below the node list and carries out at most one
// insertion, change or deletion; sets changeFlag when it changed the table.
// `told` hears of each action (record_edit_menu.h), as in every editor.
void NodeEditor(Console& console, RecordTable<Node>& nodes, bool& changeFlag, const RecordActionSink& told = {});
