#pragma once
// Where every configuration item lives in the DAT file and how many of its
// elements the controller uses. The element counts that depend on the
// equipment options (remote-base memories, messages, DTMF memories, macros)
// are stated here once; the DAT reader, the DAT writer, the editors and the
// upload all take them from here.
#include "store/store.h"

#include <string_view>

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

inline int RemoteMemories(const Store& s) { return RemoteMemories(s.HasRTC); }
inline int MessageMacros(const Store& s) { return MessageMacros(s.HasRTC); }
inline int DtmfMemories(const Store& s) { return DtmfMemories(s.HasRTC); }
inline int Macros(const Store& s) { return Macros(s.HasEEPROM); }
inline int VoiceSeconds(const Store& s) { return VoiceSeconds(s.ISDSelect == "1"); }

// The option whose absence limits an item.
enum class Limit { None, RTC, EEPROM, ZE7, ISD };

// One DAT key: "Stem" for a single item, "Stem(i)" for elements 1..capacity.
struct ItemPlace {
    const char* stem;
    const char* section;
    int capacity = 0; // 0: a single item
    Limit limit = Limit::None;
    int without = 0; // elements used while the limiting option is absent
};

// The place of a key stem; an unknown stem is an internal error.
const ItemPlace& PlaceOf(std::string_view stem);
inline const char* SectionOf(std::string_view stem) { return PlaceOf(stem).section; }

// Elements 1..Used the controller uses with the store's options.
int Used(const ItemPlace& place, const Store& s);
// Whether the controller uses the element (index 0: the single item).
bool InUse(const ItemPlace& place, const Store& s, int index);

} // namespace Declarations::Counts
