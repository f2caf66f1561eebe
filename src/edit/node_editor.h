#pragma once
#include "console/console.h"
#include "model/frame_model.h"

// Offers the record menu below the node list and carries out at most one
// insertion, change or deletion; sets changeFlag when it changed the table.
void NodeEditor(Console& console, RecordTable<Node>& nodes, bool& changeFlag);
