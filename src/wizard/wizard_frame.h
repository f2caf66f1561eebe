#pragma once
// The screens that ask for the frame part of a new file, in file order.
#include "console/console.h"
#include "wizard/new_frame.h"

namespace wizard {

// The heading and the four counts on one screen.
void AskHeadingAndCounts(Console& console, NewFrame& frame);
// One screen per node: coordinates, restraint code, spring constant.
void AskNodes(Console& console, NewFrame& frame);
// The node count of every crossbeam (pages of nine), then each node list.
void AskCrossbeams(Console& console, NewFrame& frame);
void AskElasticModulus(Console& console, NewFrame& frame);
// One screen per section type.
void AskSections(Console& console, NewFrame& frame);
// One screen per member, with the section types listed beside it.
void AskMembers(Console& console, NewFrame& frame);

}  // namespace wizard
