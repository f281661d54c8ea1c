#pragma once
// The item groups of the DAT reader, one file each (dat_items_*.cpp): a table
// of item rules run through Dat::ReadPasses, plus what is particular to the
// group. The reader calls them in its fixed order (readOrder in
// dat_reader.cpp); a new group is declared here and added there. Each group
// also hands over the rules it reads by (RuleOf in dat_items.h).
#include "store/dat_items.h"

namespace Declarations::Dat {

// Timers, tail messages, auxiliary and general timers, fan, logic alarms.
void ReadTimerItems();
void TimerRules(Rules& rules);
// Scheduler setpoints, daylight-saving rule, clock options.
void ReadSchedulerItems();
void SchedulerRules(Rules& rules);
// Analog channels, reference voltage, meter alarms.
void ReadAnalogItems();
void AnalogRules(Rules& rules);
// Remote-base setup and memories.
void ReadRemoteItems();
void RemoteRules(Rules& rules);
// Voice and CW identifiers, their settings, ID extras.
void ReadIdentifierItems();
void IdentifierRules(Rules& rules);
// Unlock codes, lock and terminator, DTMF regeneration.
void ReadUnlockItems();
void UnlockRules(Rules& rules);
// Autopatch, special prefixes, macro subset, one-key selections.
void ReadSpecialCodeItems();
void SpecialCodeRules(Rules& rules);
// Macros, codes, port permissions, receiver macros, message macros.
void ReadMacroItems();
void MacroRules(Rules& rules);
// Courtesy tones 1 to 10.
void ReadCourtesyItems();
void CourtesyRules(Rules& rules);
// RSSI thresholds of the three ports.
void ReadRssiItems();
void RssiRules(Rules& rules);
// DTMF memories and the two DTMF parameters.
void ReadDtmfItems();
void DtmfRules(Rules& rules);
// Port switches, terminator speech, transmitter timer units.
void ReadPortSwitchItems();
void PortSwitchRules(Rules& rules);
// Voice-recorder tables.
void ReadVoiceRecorderItems();
void VoiceRecorderRules(Rules& rules);

} // namespace Declarations::Dat
