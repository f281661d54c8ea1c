/*
 * A nesting counter: each live Operation adds one, so Busy stays true until the outermost one
 * ends.
 */
#include "link/link_busy.h"

#include "platform/dialogs.h"

namespace Link {

namespace {
int depth = 0;
}

Operation::Operation() { ++depth; }
Operation::~Operation() { --depth; }

bool Busy() { return depth > 0; }

bool RefuseWhileBusy()
{
    if (!Busy())
        return false;
    Dialogs::Beep();
    return true;
}

} // namespace Link
