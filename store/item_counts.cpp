/*
 * Maps each DAT key stem to its ItemPlace: the section it lives in, its capacity (the size of the
 * matching Indexed member of Items, or 0 for a single key), and optionally a Limit with the
 * smaller count used when that equipment is absent. The table is built once on first use. PlaceOf
 * looks a stem up, Used turns a place into the element count the current store's equipment uses,
 * and InUse asks the same question for one index. The writer takes its loop bounds and its
 * keep-or-write choice for each key from these three.
 */
#include "store/item_counts.h"

#include "platform/errors.h"

#include <unordered_map>

namespace Declarations::Counts {
namespace {

// Reads N out of the pointer-to-member's type, so capacities come from the store's declarations
// instead of repeated constants; a member that is not an Indexed does not compile here.
template <typename T, int N> constexpr int size(Indexed<T, N> Items::*) { return N; }

// The store holds room for the larger equipment.
static_assert(size(&Items::HangTime1) == Ports);
// Each check stops the build when a store array and its count constant disagree, so the capacities
// recorded below match the counts used elsewhere.
static_assert(size(&Items::GeneralTimer) == GeneralTimers);
static_assert(size(&Items::Alarm) == LogicAlarms);
static_assert(size(&Items::DOW) == Setpoints);
static_assert(size(&Items::Meter) == AnalogChannels);
static_assert(size(&Items::P1Tone1) == CourtesyTones);
static_assert(size(&Items::Macro) == LongMacros);
static_assert(size(&Items::ShortMacro) == ShortMacros);
static_assert(size(&Items::ExtendedMacro) == ExtendedMacros);
// The macro ranges add up: long plus short macros give the count without EEPROM, and adding
// extended macros gives the full count.
static_assert(LongMacros + ShortMacros == Macros(false) && Macros(false) + ExtendedMacros == Macros(true));
static_assert(size(&Items::AutoDial) == AutoDials);
static_assert(size(&Items::TollRestrict) == TollRestricts);
static_assert(size(&Items::DVRTracks) == VoiceTracks);
// The true form is the full size the store holds; the false form reappears below as the reduced
// count when the equipment is absent.
static_assert(size(&Items::FreqString) == RemoteMemories(true));
static_assert(size(&Items::MessageMacro) == MessageMacros(true));
static_assert(size(&Items::DTMF) == DtmfMemories(true));
// PortToAllow is sized for every macro, extended ones included, while its entry below drops to
// Macros(false) without EEPROM.
static_assert(size(&Items::PortToAllow) == Macros(true));
static_assert(size(&Items::DVRSeconds) == VoiceSeconds(true));

// clang-format off
#define ARRAY(stem, section, ...) ItemPlace{#stem, section, size(&Items::stem) __VA_OPT__(, ) __VA_ARGS__}
// Capacity 0 marks a key with no index. __VA_OPT__ adds the comma only when a limit and reduced
// count are given; otherwise those fields are left out of the braces.
#define SINGLE(stem, section, ...) ItemPlace{#stem, section, 0 __VA_OPT__(, ) __VA_ARGS__}
// clang-format on

const std::unordered_map<std::string_view, ItemPlace>& places()
{
    // A function-local static is built once, on the first call, by the lambda; the language makes
    // that initialization happen a single time even with several threads.
    static const std::unordered_map<std::string_view, ItemPlace> map = [] {
        // Order here does not affect lookups. The VoiceID entries have no Items member of their
        // own, so they borrow the InitialID sizes.
        const ItemPlace all[] = {
            ARRAY(HangTime1, "Timers"),
            ARRAY(HangTime2, "Timers"),
            ARRAY(HangTime3, "Timers"),
            ARRAY(TimeOut, "Timers"),
            ARRAY(TOTReset, "Timers"),
            ARRAY(TOTResetTimer, "Timers"),
            ARRAY(IIDTime, "Timers"),
            ARRAY(PIDTime, "Timers"),
            ARRAY(InActiveTime, "Timers"),
            ARRAY(InActivityMacro, "Timers"),
            ARRAY(DTMFTime, "Timers"),
            ARRAY(CTCSSTime, "Timers"),
            ARRAY(KerchunkTime, "Timers"),
            ARRAY(KerchunkTimeout, "Timers"),
            ARRAY(IDSpeakTime, "Timers"),
            ARRAY(TailMessageNum, "PortSwitches"),
            ARRAY(AnnounceTime, "Timers"),
            ARRAY(TailCounter, "PortSwitches"),
            ARRAY(P1MessageNum, "PortSwitches"),
            ARRAY(P2MessageNum, "PortSwitches"),
            ARRAY(P3MessageNum, "PortSwitches"),
            ARRAY(AuxTime, "Timers"),
            ARRAY(GeneralTimer, "Alarms"),
            ARRAY(GeneralTimerMacro, "Alarms"),
            SINGLE(FanTime, "Timers"),
            SINGLE(FanSelect, "Timers"),
            SINGLE(XmtDelay, "Timers"),
            SINGLE(TimeoutLink, "Timers"),
            ARRAY(AlarmLowMacroNum, "Alarms"),
            ARRAY(AlarmHighMacroNum, "Alarms"),
            ARRAY(Alarm, "PortSwitches"),
            ARRAY(DOW, "Scheduler"),
            ARRAY(MonthToRun, "Scheduler"),
            ARRAY(Monthly, "Scheduler"),
            ARRAY(Week, "Scheduler"),
            ARRAY(Hours, "Scheduler"),
            ARRAY(Minutes, "Scheduler"),
            ARRAY(MacroToRun, "Scheduler"),
            SINGLE(DSTMonthStart, "Scheduler"),
            SINGLE(DSTMonthStop, "Scheduler"),
            SINGLE(DSTWeekStart, "Scheduler"),
            SINGLE(DSTWeekStop, "Scheduler"),
            SINGLE(DSTStartHour, "Scheduler"),
            SINGLE(DSTEndHour, "Scheduler"),
            SINGLE(TwentyFour, "Scheduler"),
            SINGLE(SayHour, "Scheduler"),
            SINGLE(SayYear, "Scheduler"),
            SINGLE(ClockCorrection, "Scheduler"),
            ARRAY(Meter, "Analog"),
            ARRAY(RealLow, "Analog"),
            ARRAY(MeterLow, "Analog"),
            ARRAY(RealHigh, "Analog"),
            ARRAY(MeterHigh, "Analog"),
            SINGLE(Vref, "Analog"),
            ARRAY(MeterAlarmType, "Analog"),
            ARRAY(MeterNum, "Analog"),
            ARRAY(MeterSetPoint, "Analog"),
            ARRAY(MeterMacro, "Analog"),
            SINGLE(RadioType, "Remote"),
            SINGLE(YaesuType, "Remote"),
            SINGLE(RemoteBasePrefix, "Remote"),
            ARRAY(FreqString, "Remote", Limit::RTC, RemoteMemories(false)),
            ARRAY(CTCSS, "Remote", Limit::RTC, RemoteMemories(false)),
            ARRAY(CTCSSMode, "Remote", Limit::RTC, RemoteMemories(false)),
            ARRAY(RadioMode, "Remote", Limit::RTC, RemoteMemories(false)),
            // The reader takes the identifiers from keys of their own names, the
            // writer saves them under VoiceID.
            ARRAY(InitialID1, "ID"),
            ARRAY(InitialID2, "ID"),
            ARRAY(InitialID3, "ID"),
            ItemPlace{"VoiceID1", "ID", size(&Items::InitialID1)},
            ItemPlace{"VoiceID2", "ID", size(&Items::InitialID2)},
            ItemPlace{"VoiceID3", "ID", size(&Items::InitialID3)},
            ARRAY(PendingID1, "ID"),
            ARRAY(PendingID2, "ID"),
            ARRAY(PendingID3, "ID"),
            ARRAY(CWID1, "ID"),
            ARRAY(CWID2, "ID"),
            ARRAY(CWSpeed, "ID"),
            ARRAY(CWTone1, "ID"),
            ARRAY(CWTone2, "ID"),
            ARRAY(SpeechEnable, "ID"),
            ARRAY(ConstantID, "ID"),
            ARRAY(ID1Extras, "IDExtras"),
            ARRAY(ID2Extras, "IDExtras"),
            ARRAY(ID3Extras, "IDExtras"),
            ARRAY(DTMFRegenPrefix, "Unlock"),
            ARRAY(DTMFPort, "Unlock"),
            ARRAY(DTMFSpeech, "Unlock"),
            SINGLE(APHangUpPrefix, "Autopatch", Limit::ZE7, 0),
            SINGLE(APOffHookPrefix, "Autopatch", Limit::ZE7, 0),
            SINGLE(APAutoDialPrefix, "Autopatch", Limit::ZE7, 0),
            SINGLE(APTimerExtendPrefix, "Autopatch", Limit::ZE7, 0),
            SINGLE(AnswerCode, "Autopatch", Limit::ZE7, 0),
            ARRAY(AutoDial, "Autopatch", Limit::ZE7, 0),
            ARRAY(TollRestrict, "Autopatch", Limit::ZE7, 0),
            SINGLE(RingNumber, "Autopatch", Limit::ZE7, 0),
            SINGLE(APTimeOut, "Autopatch", Limit::ZE7, 0),
            SINGLE(EnablePatch, "Autopatch", Limit::ZE7, 0),
            SINGLE(PatchMute, "Autopatch", Limit::ZE7, 0),
            SINGLE(DTMFTestPrefix, "PadTest"),
            SINGLE(PreAccessPrefix, "PreAccess"),
            SINGLE(PreProgramPrefix, "PreProgram"),
            SINGLE(MacroSubset, "MacroSubset"),
            SINGLE(MacroSubsetEnable, "MacroSubset"),
            SINGLE(DTMFMuteDigitSelect, "DTMFMuteDigitSelect"),
            SINGLE(WindDirectionSelect, "WindDirectionSelect"),
            SINGLE(ISDSelect, "ISDSelect"),
            SINGLE(DR1Select, "DR1Select"),
            SINGLE(VoiceResponse, "VoiceResponse"),
            ARRAY(Macro, "Macros"),
            ARRAY(MacroCode, "Macros"),
            ARRAY(ShortMacro, "Macros"),
            ARRAY(ShortMacroCode, "Macros"),
            ARRAY(ExtendedMacro, "Macros", Limit::EEPROM, 0),
            ARRAY(ExtendedMacroCode, "Macros", Limit::EEPROM, 0),
            ARRAY(PortToAllow, "Macros", Limit::EEPROM, Macros(false)),
            ARRAY(MessageMacro, "MessageMacros", Limit::RTC, MessageMacros(false)),
            ARRAY(RcvMacroActive, "Macros"),
            ARRAY(RcvMacroInactive, "Macros"),
            ARRAY(P1Delay1, "Courtesy"),
            ARRAY(P1Delay2, "Courtesy"),
            ARRAY(P1Delay3, "Courtesy"),
            ARRAY(P1Delay4, "Courtesy"),
            ARRAY(P1Dur1, "Courtesy"),
            ARRAY(P1Dur2, "Courtesy"),
            ARRAY(P1Dur3, "Courtesy"),
            ARRAY(P1Dur4, "Courtesy"),
            ARRAY(P1Tone1, "Courtesy"),
            ARRAY(P1Tone2, "Courtesy"),
            ARRAY(P1Tone3, "Courtesy"),
            ARRAY(P1Tone4, "Courtesy"),
            ARRAY(P1Tone5, "Courtesy"),
            ARRAY(P1Tone6, "Courtesy"),
            ARRAY(P1Tone7, "Courtesy"),
            ARRAY(P1Tone8, "Courtesy"),
            ARRAY(DTMF, "DTMF", Limit::RTC, DtmfMemories(false)),
            SINGLE(DTMFDur, "DTMF"),
            SINGLE(DTMFDelay, "DTMF"),
            ARRAY(TxEnable, "PortSwitches"),
            ARRAY(RxEnable, "PortSwitches"),
            ARRAY(FDup, "PortSwitches"),
            ARRAY(SpeechOverride, "PortSwitches"),
            ARRAY(SpeechIDOverride, "PortSwitches"),
            ARRAY(PLAccess, "PortSwitches"),
            ARRAY(DTMFEnable, "PortSwitches"),
            ARRAY(DTMFNeedPL, "PortSwitches"),
            ARRAY(DTMFMute, "PortSwitches"),
            ARRAY(DTMFCovertone, "PortSwitches"),
            ARRAY(MonMix, "PortSwitches"),
            ARRAY(Kerchunk, "PortSwitches"),
            ARRAY(CTCSSID, "PortSwitches"),
            ARRAY(CTCSSCT, "PortSwitches"),
            ARRAY(PLEncodePolarity, "PortSwitches"),
            ARRAY(COSClose, "PortSwitches"),
            ARRAY(IDStartSelect, "PortSwitches"),
            ARRAY(RSSILow, "PortSwitches"),
            ARRAY(RSSIHigh, "PortSwitches"),
            SINGLE(AllowTerminatorSpeech, "PortSwitches"),
            SINGLE(TxKeySelect, "PortSwitches"),
            ARRAY(DVRSeconds, "DVR", Limit::ISD, VoiceSeconds(false)),
            ARRAY(DVRTracks, "DVR"),
            ARRAY(DVRRowsUsed, "DVR"),
            ARRAY(CurrentPortUnlock, "Unlock"),
            ARRAY(NewPortUnlock, "Unlock"),
            SINGLE(Lock, "Unlock"),
            SINGLE(NewLock, "Unlock"),
            SINGLE(Terminator, "Unlock"),
            SINGLE(NewTerminator, "Unlock"),
        };
        // Keys are views of the stems, which point at the string literals made by #stem, so they
        // stay valid for the whole program.
        std::unordered_map<std::string_view, ItemPlace> m;
        // emplace keeps the first entry for a stem, so a repeated stem later in the list would be
        // ignored without an error.
        for (const ItemPlace& p : all)
            m.emplace(p.stem, p);
        return m;
    }();
    return map;
}

// Whether the store's equipment lifts a place's limit. ISD depends on the ISDSelect setting being
// exactly "1", not on a hardware flag.
bool has(Limit limit, const Store& s)
{
    switch (limit) {
    case Limit::None: return true;
    case Limit::RTC: return s.HasRTC;
    case Limit::EEPROM: return s.HasEEPROM;
    case Limit::ZE7: return s.HasZE7;
    case Limit::ISD: return s.ISDSelect == "1";
    }
    // Reached only for a value outside the listed enumerators; such a limit counts as present.
    return true;
}

} // namespace

// An unknown stem is a program error, not a file error: it raises InternalError, which inside
// FileWrite ends the save with the error boxes.
const ItemPlace& PlaceOf(std::string_view stem)
{
    auto it = places().find(stem);
    if (it == places().end())
        Errors::raise(Errors::InternalError, "no DAT key " + std::string(stem));
    return it->second;
}

// The full capacity when the limit is met, otherwise the reduced count. Example: FreqString gives
// RemoteMemories(true) with an RTC and RemoteMemories(false) without; AutoDial without ZE7 gives
// 0. A single key gives 0 either way, so the writer's loop, starting at index 0, runs once.
int Used(const ItemPlace& place, const Store& s) { return has(place.limit, s) ? place.capacity : place.without; }

bool InUse(const ItemPlace& place, const Store& s, int index)
{
    // Index 0 is a single key, in use exactly when its limit is met. An array index is in use
    // while it is at most Used; with Used 0 every index is unused, and the writer keeps any value
    // the file already holds for it.
    return index == 0 ? has(place.limit, s) : index <= Used(place, s);
}

} // namespace Declarations::Counts
