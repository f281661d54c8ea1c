// Courtesy tones 1 to 10, four segments each.
#include "store/dat_checks.h"
#include "store/dat_groups.h"
#include "store/dat_items.h"

namespace Declarations::Dat {
namespace {

// Every segment value is normalised with NumberForm. The wording defaults to WordingB unless one
// is passed in.
ItemRule segment(const char* stem, bool (*check)(const std::string&, int), const char* byDefault, const char* label,
                 Wording wording = WordingB)
{
    return {.stem = stem,
            .check = check,
            .defaultText = byDefault,
            .label = label,
            .wording = wording,
            .normalise = NumberForm};
}

// Replaces WordingB's third line. "{d}" is filled with the rule's default.
const Wording fixedZero = withLine3(WordingB, "Value has been defaulted to '{d}'");

// One pass over tones 1 to 10 with 16 rules each, so 160 items. Tone keys 1 to 8 map to two tones
// for each of segments 1 to 4, and only segments 3 and 4 use fixedZero.
const std::vector<Pass>& passes()
{
    // clang-format off
    static const std::vector<Pass> p = {{1, 10,
        {segment("P1Delay1", Range<0, 2000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 1: Delay to This Segment"),
         segment("P1Delay2", Range<0, 2000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 2: Delay to This Segment"),
         segment("P1Delay3", Range<0, 2000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 3: Delay to This Segment"),
         segment("P1Delay4", Range<0, 2000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 4: Delay to This Segment"),
         segment("P1Dur1", Range<0, 1000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 1: Duration"),
         segment("P1Dur2", Range<0, 1000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 2: Duration"),
         segment("P1Dur3", Range<0, 1000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 3: Duration"),
         segment("P1Dur4", Range<0, 1000>, "250", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 4: Duration"),
         segment("P1Tone1", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 1: Tone 1"),
         segment("P1Tone2", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 1: Tone 2"),
         segment("P1Tone3", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 2: Tone 1"),
         segment("P1Tone4", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 2: Tone 2"),
         segment("P1Tone5", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 3: Tone 1", fixedZero),
         segment("P1Tone6", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 3: Tone 2", fixedZero),
         segment("P1Tone7", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 4: Tone 1", fixedZero),
         segment("P1Tone8", Range<0, 3500>, "0", "Courtesy Tones: Port 1: Courtesy Tone {i}: Segment 4: Tone 2", fixedZero)}}};
    // clang-format on
    return p;
}

} // namespace

// Reading and the rules list share the same static pass table.
void ReadCourtesyItems() { ReadPasses(passes()); }
void CourtesyRules(Rules& rules) { AddRules(rules, passes()); }

} // namespace Declarations::Dat
