#pragma once
#include "console/console.h"
#include "edit/record_edit_menu.h"
#include "model/frame_model.h"

// Offers the record menu below the section-type list and carries out at most
// one insertion, change or deletion; sets changeFlag when it changed the table.
void SectionTypeEditor(Console& console, RecordTable<Section>& sections, bool& changeFlag,
                       const RecordActionSink& told = {});
