// Upload items of the scheduler, clock options, meters and alarms.
// Not built yet: each segment below returns no items until its items are
// written (see upload/upload_item.h).
#include "upload/items.h"

namespace Upload::Items {

List schedulerClock(const Context&) { return {}; }
List analogMeters(const Context&) { return {}; }
List logicAlarmMacros(const Context&) { return {}; }
List logicAlarmEnables(const Context&) { return {}; }

} // namespace Upload::Items
