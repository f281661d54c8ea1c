#pragma once
// The segment builders of the upload groups, one function per segment, each
// returning its items in sending order (see upload/upload_item.h for how to
// write one). Per-port segments take the port 1..3; the plan calls them once
// per pass and frames the passes. A segment not built yet returns no items,
// so the order is complete while its items are still to come.
#include "upload/upload_item.h"

#include <vector>

namespace Upload::Items {

using List = std::vector<Item>;

// Remote base and timers (items_remote_timers.cpp)
List remoteMemories(const Context& ctx); // group 1, with its closing step
List portTimers(const Context& ctx, int port); // group 3
List auxTimers(const Context& ctx); // group 4
List generalTimers(const Context& ctx); // group 5
List remoteSetup(const Context& ctx); // group 12, first items
List kerchunkTimers(const Context& ctx, int port); // group 23, first items of a pass

// Courtesy tones and macros (items_courtesy_macros.cpp)
List courtesyTones(const Context& ctx); // group 6
List shortMacros(const Context& ctx); // group 7
List extendedMacros(const Context& ctx); // group 8
List macros(const Context& ctx); // group 12, after the remote setup
List macroPortLimits(const Context& ctx); // group 12, last
List receiverMacros(const Context& ctx, int port); // group 13
List macroCodes(const Context& ctx); // group 20, after the regeneration
List extendedMacroCodes(const Context& ctx); // group 21
List macroSubset(const Context& ctx); // group 22, after the pre-program prefix
// The two erase commands Erase All Macros plays in DTMF mode (with the
// receiver macros of every port, the keys of receiverMacros).
Keys macroErase1Keys(const Context& ctx);
Keys macroErase2Keys(const Context& ctx);

// Identifiers, messages, DTMF memories, voice recorder (items_ids_messages.cpp)
List identifiers(const Context& ctx, int port); // group 9
List identifierExtras(const Context& ctx, int port); // group 15, extras and speech enable
List constantId(const Context& ctx, int port); // group 15, after them
List messageMacros(const Context& ctx); // group 16
List dtmfMemories(const Context& ctx); // group 17
List voiceRecorderTables(const Context& ctx); // group 25
List cwIdentifiers(const Context& ctx, int port); // group 26

// Scheduler, clock options, meters and alarms (items_scheduler_alarms.cpp)
List schedulerClock(const Context& ctx); // group 10
List analogMeters(const Context& ctx); // group 11
List logicAlarmMacros(const Context& ctx); // group 14
List logicAlarmEnables(const Context& ctx); // group 24, first

// Port switches and settings (items_port_switches.cpp)
List portSwitches(const Context& ctx, int port); // group 23, after the kerchunk timers
List signalStrength(const Context& ctx, int port); // group 23, end of a pass
List terminatorOptions(const Context& ctx); // group 24, after the alarm enables

// Codes, DTMF regeneration, autopatch and special codes (items_codes.cpp)
List newTerminator(const Context& ctx); // group 2
List newUnlockCode(const Context& ctx, int port); // group 18
List newLockCode(const Context& ctx); // group 19
List dtmfRegeneration(const Context& ctx); // group 20, first
List autopatch(const Context& ctx); // group 22, up to the pre-program prefix
List specialCodes(const Context& ctx); // group 22, after the macro subset
// The controller reset played after a complete DTMF upload (after port 1's
// unlock code, no lock code after it).
Keys resetKeys(const Context& ctx);

} // namespace Upload::Items
