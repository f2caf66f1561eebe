#pragma once
#include "console/console.h"
#include "edit/record_edit_menu.h"
#include "model/frame_model.h"

// Offers the record menu below a load list and carries out at most one
// insertion, change or deletion among the loads of one kind of one load case
// (`loads`; its kind says nodal or member). `capacity` is the row capacity of
// that kind (maxNodalLoads or maxMemberLoads): raised by one when an insertion
// finds the case full, never lowered. Sets changeFlag when it changed the loads.
void LoadEditor(Console& console, LoadTable& loads, int& capacity, bool& changeFlag,
                const RecordActionSink& told = {});
