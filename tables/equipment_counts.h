#pragma once
// How many elements of each item the controller has, and how the equipment
// options change those counts. Free of the store, so the lists that the
// editors fill can use the same numbers as the reader, the writer and the
// upload.

namespace Declarations::Counts {

// Fixed counts.
inline constexpr int Ports = 3;
inline constexpr int GeneralTimers = 6;
inline constexpr int LogicAlarms = 5;
inline constexpr int Setpoints = 40;
inline constexpr int AnalogChannels = 8;
inline constexpr int CourtesyTones = 10;
inline constexpr int LongMacros = 40;
inline constexpr int ShortMacros = 50;
inline constexpr int ExtendedMacros = 15; // with external EEPROM only
inline constexpr int AutoDials = 200; // with the autopatch board only
inline constexpr int TollRestricts = 100; // with the autopatch board only
inline constexpr int VoiceTracks = 20;

// Counts that depend on the equipment options (RTC board, external EEPROM)
// or, for the voice recorder, on the ISD selection.
constexpr int RemoteMemories(bool hasRTC) { return hasRTC ? 40 : 10; }
constexpr int MessageMacros(bool hasRTC) { return hasRTC ? 70 : 40; }
constexpr int DtmfMemories(bool hasRTC) { return hasRTC ? 50 : 20; }
// Macros 1 to 90 always; 91 to 105 are the extended ones.
constexpr int Macros(bool hasEEPROM) { return hasEEPROM ? 105 : 90; }
constexpr int VoiceSeconds(bool largeISD) { return largeISD ? 128 : 64; }

} // namespace Declarations::Counts
