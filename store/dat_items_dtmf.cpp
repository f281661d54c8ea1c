// DTMF memories and parameters, voice-recorder tables.
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/store.h"

namespace Declarations::Dat {
namespace {

int dvrSeconds() { return store.ISDSelect == "1" ? 128 : 64; }

// The tables travel unchecked from a download to the controller; only an
// empty entry is filled.
ItemRule table(const char* stem) { return {.section = "DVR", .stem = stem, .replace = {{{"", "0"}}}}; }

} // namespace

void ReadVoiceRecorderItems()
{
    static const std::vector<Pass> passes = {
        {1, 0, {table("DVRSeconds")}, dvrSeconds},
        {1, 20, {table("DVRTracks")}},
        {1, 20, {table("DVRRowsUsed")}},
    };
    ReadPasses(passes);
}

} // namespace Declarations::Dat
