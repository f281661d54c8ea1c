// DTMF memories and parameters, voice-recorder tables.
#include "store/dat_checks.h"
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/item_counts.h"
#include "store/store.h"
#include "tables/init_dtmf.h"

namespace Declarations::Dat {
namespace {

// Passed as the fourth member of a pass whose fixed end is 0, so the bound comes from the store
// when the pass runs.
int dtmfMemories() { return Counts::DtmfMemories(store); }
int dvrSeconds() { return Counts::VoiceSeconds(store); }

// The tables travel unchecked from a download to the controller; only an
// empty entry is filled.
ItemRule table(const char* stem) { return {.stem = stem, .replace = {{{"", "0"}}}}; }

// The index argument is ignored.
bool dtmfMemory(const std::string& v, int) { return Init_DTMF::fCheckDTMFMemory(v) == 0; }
// The text is re-spaced by Init_DTMF before the check.
void respace(std::string& v) { v = Init_DTMF::fSpaceDTMFDigits(v); }

// An empty value is replaced by "1", while a failed check falls back to the default "100".
ItemRule parameter(const char* stem, const char* label)
{
    return {.stem = stem, .check = Range<1, 255>, .defaultText = "100", .label = label, .replace = {{{"", "1"}}}};
}

// Message items run from 1 up to dtmfMemories(). An empty message becomes "NONE STORED" and is
// then re-spaced.
const std::vector<Pass>& dtmfPasses()
{
    // clang-format off
    static const std::vector<Pass> p = {
        {1, 0,
         {{.stem = "DTMF", .check = dtmfMemory, .defaultText = "NONE STORED",
           .label = "DTMF: Message {i}", .replace = {{{"", "NONE STORED"}}}, .adjust = respace}},
         dtmfMemories},
        {0, 0,
         {parameter("DTMFDur", "DTMF: DTMF Parameters: Duration"),
          parameter("DTMFDelay", "DTMF: DTMF Parameters: Delay")}},
    };
    // clang-format on
    return p;
}

// DVRSeconds uses a count from the store, while tracks and rows used are fixed at 20.
const std::vector<Pass>& voiceRecorderPasses()
{
    static const std::vector<Pass> p = {
        {1, 0, {table("DVRSeconds")}, dvrSeconds},
        {1, 20, {table("DVRTracks")}},
        {1, 20, {table("DVRRowsUsed")}},
    };
    return p;
}

} // namespace

void ReadDtmfItems() { ReadPasses(dtmfPasses()); }
void DtmfRules(Rules& rules) { AddRules(rules, dtmfPasses()); }

void ReadVoiceRecorderItems() { ReadPasses(voiceRecorderPasses()); }
void VoiceRecorderRules(Rules& rules) { AddRules(rules, voiceRecorderPasses()); }

} // namespace Declarations::Dat
