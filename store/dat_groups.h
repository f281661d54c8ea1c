#pragma once
// The item groups of the DAT reader, one file each (dat_items_*.cpp): a table
// of item rules run through Dat::ReadPasses, plus what is particular to the
// group. The reader calls them in its fixed order (readOrder in
// dat_reader.cpp); a new group is declared here and added there.

namespace Declarations::Dat {

// Timers, tail messages, auxiliary and general timers, fan, logic alarms.
void ReadTimerItems();
// Scheduler setpoints, daylight-saving rule, clock options.
void ReadSchedulerItems();
// Analog channels, reference voltage, meter alarms.
void ReadAnalogItems();
// Remote-base setup and memories.
void ReadRemoteItems();
// Voice and CW identifiers, their settings, ID extras.
void ReadIdentifierItems();
// Unlock codes, lock and terminator, DTMF regeneration.
void ReadUnlockItems();
// Autopatch, special prefixes, macro subset, one-key selections.
void ReadSpecialCodeItems();
// Macros, codes, port permissions, receiver macros, message macros.
void ReadMacroItems();
// Courtesy tones 1 to 10.
void ReadCourtesyItems();
// RSSI thresholds of the three ports.
void ReadRssiItems();
// DTMF memories and the two DTMF parameters.
void ReadDtmfItems();
// Port switches, terminator speech, transmitter timer units.
void ReadPortSwitchItems();
// Voice-recorder tables.
void ReadVoiceRecorderItems();

} // namespace Declarations::Dat
