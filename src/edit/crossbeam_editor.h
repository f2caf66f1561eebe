#pragma once
#include "console/console.h"
#include "edit/record_edit_menu.h"
#include "model/frame_model.h"

// Offers the record menu below the crossbeam list and carries out at most one
// insertion, change or deletion; sets changeFlag when it changed the table.
void CrossbeamEditor(Console& console, RecordTable<Crossbeam>& crossbeams, bool& changeFlag,
                     const RecordActionSink& told = {});
