// Upload items of the remote base and the timers.
// Not built yet: each segment below returns no items until its items are
// written (see upload/upload_item.h).
#include "upload/items.h"

namespace Upload::Items {

List remoteMemories(const Context&) { return {}; }
List portTimers(const Context&, int) { return {}; }
List auxTimers(const Context&) { return {}; }
List generalTimers(const Context&) { return {}; }
List remoteSetup(const Context&) { return {}; }
List kerchunkTimers(const Context&, int) { return {}; }

} // namespace Upload::Items
