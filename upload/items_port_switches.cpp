// Upload items of the port switches and port settings.
// Not built yet: each segment below returns no items until its items are
// written (see upload/upload_item.h).
#include "upload/items.h"

namespace Upload::Items {

List portSwitches(const Context&, int) { return {}; }
List signalStrength(const Context&, int) { return {}; }
List terminatorOptions(const Context&) { return {}; }

} // namespace Upload::Items
