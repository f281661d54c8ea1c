#pragma once
// Where every configuration item lives in the DAT file and how many of its
// elements the controller uses. The element counts that depend on the
// equipment options (remote-base memories, messages, DTMF memories, macros)
// are stated here once; the DAT reader, the DAT writer, the editors and the
// upload all take them from here (the counts themselves, free of the store,
// live in tables/equipment_counts.h for the lists below the store).
#include "store/store.h"
#include "tables/equipment_counts.h"

#include <string_view>

namespace Declarations::Counts {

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
