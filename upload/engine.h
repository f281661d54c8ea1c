#pragma once
// The upload engine: walks the fixed group order through a channel, a
// complete upload sending every item and a selective one the changed items.
// Each group is built just before it is sent. An item's change flags are
// cleared only when every line of it was acknowledged; the first failure or
// an Interrupt stops the run; the end steps run whatever happened. Before
// anything is sent, a selected value that would corrupt the command line,
// that the controller cannot take or that the next load would refuse once
// it is current (see FirstRefusal) is named in a box: the run sends nothing
// and closes the port. Progress gets the steps done so far (items selected
// or not); a cancel request (Interrupt) stops the run after the item in
// progress, and the end steps clear it.
#include "link/progress.h"
#include "upload/channels.h"
#include "upload/upload_item.h"
#include "upload/upload_plan.h"

#include <vector>

namespace Upload {

enum class Outcome {
    Done, // the last group was reached
    Failed, // no answer, a lost port, a sound failure or an unexpected error
    Refused, // the controller refused a line (the user was told)
    ClockRefused, // the controller has a clock and refused a correction factor (the user was told)
    Interrupted, // stopped by the user after the item in progress
    NotSent, // a value that may not go out: nothing was sent
};

Outcome SendUpdate(const Context& ctx, Channel& channel, Link::Progress& progress);
// The same over a part of the order (tests of the engine's rules).
Outcome SendUpdate(const Context& ctx, Channel& channel, Link::Progress& progress,
                   const std::vector<GroupEntry>& groups);

} // namespace Upload
