// Upload items of the courtesy tones and the macros.
// Not built yet: each segment below returns no items until its items are
// written (see upload/upload_item.h).
#include "upload/items.h"

namespace Upload::Items {

List courtesyTones(const Context&) { return {}; }
List shortMacros(const Context&) { return {}; }
List extendedMacros(const Context&) { return {}; }
List macros(const Context&) { return {}; }
List macroPortLimits(const Context&) { return {}; }
List receiverMacros(const Context&, int) { return {}; }
List macroCodes(const Context&) { return {}; }
List extendedMacroCodes(const Context&) { return {}; }
List macroSubset(const Context&) { return {}; }

} // namespace Upload::Items
