// Upload items of the identifiers, messages, DTMF memories and voice recorder.
// Not built yet: each segment below returns no items until its items are
// written (see upload/upload_item.h).
#include "upload/items.h"

namespace Upload::Items {

List identifiers(const Context&, int) { return {}; }
List identifierExtras(const Context&, int) { return {}; }
List constantId(const Context&, int) { return {}; }
List messageMacros(const Context&) { return {}; }
List dtmfMemories(const Context&) { return {}; }
List voiceRecorderTables(const Context&) { return {}; }
List cwIdentifiers(const Context&, int) { return {}; }

} // namespace Upload::Items
