/*
 * Builds the courtesy-tone editor's sixteen number fields, the model that hosts them, and the
 * preview player. CourtesyFields ties control k to store item k, to the change flag of its
 * segment, to edit code k+1, to a 0..Bound(k) check and to fixed message and caption texts. The
 * EditModel base takes these fields with the store's CourtesyEditState. PreviewSegments turns one
 * tone's working values into four Segments, and PlaySegments takes that array, waiting each delay
 * and then playing both tones. AfterStore clears DataSaved while any segment flag of any tone is
 * still Changed.
 */
#include "editors/port/courtesy_model.h"

#include "link/tones.h"
#include "platform/numbers.h"

namespace Courtesy {

using namespace Editors;
using Declarations::Items;

const std::array<const char*, 16> Controls = {
    "Delay1Set", "Delay2Set", "Delay3Set", "Delay4Set", "Dur1Set",  "Dur2Set",  "Dur3Set",  "Dur4Set",
    "Tone1Set",  "Tone2Set",  "Tone3Set",  "Tone4Set",  "Tone5Set", "Tone6Set", "Tone7Set", "Tone8Set"};

namespace {

using Item = Indexed<std::string, ToneCount> Items::*;
using Flag = Indexed<int, ToneCount> Items::*;

// Index k here must match index k in Controls, because CourtesyFields pairs them by position;
// reordering one array alone makes a control edit the wrong item.
constexpr std::array<Item, 16> StoreItems = {&Items::P1Delay1, &Items::P1Delay2, &Items::P1Delay3, &Items::P1Delay4,
                                             &Items::P1Dur1,   &Items::P1Dur2,   &Items::P1Dur3,   &Items::P1Dur4,
                                             &Items::P1Tone1,  &Items::P1Tone2,  &Items::P1Tone3,  &Items::P1Tone4,
                                             &Items::P1Tone5,  &Items::P1Tone6,  &Items::P1Tone7,  &Items::P1Tone8};

// There is one flag per segment, so the delay, duration and two tones that SegmentOf maps to
// segment s all mark the same flag.
constexpr std::array<Flag, 4> SegmentFlags = {&Items::CourtesySeg1Changed, &Items::CourtesySeg2Changed,
                                              &Items::CourtesySeg3Changed, &Items::CourtesySeg4Changed};

// The segment (0..3) of control k: delays and durations in order, tones in pairs.
int SegmentOf(int k) { return k < 8 ? k % 4 : (k - 8) / 2; }

// Upper bound by control group: delays (k 0..3) up to 2000, durations (k 4..7) up to 1000, tones
// (k 8..15) up to 3500.
int Bound(int k) { return k < 4 ? 2000 : k < 8 ? 1000 : 3500; }

std::vector<Field> CourtesyFields()
{
    std::vector<Field> fields;
    for (int k = 0; k < 16; ++k) {
        const std::string what = k < 4 ? "Delay" : k < 8 ? "Duration" : "Tone";
        // The caption number is k%4+1 for delays and durations and k-7 for tones, so k=5 gives
        // "Dur2" and k=10 gives "Tone3".
        const std::string caption = k < 4 ? "Delay" : k < 8 ? "Dur" : "Tone";
        // Every tone is edited on the first tab.
        fields.push_back(TextBoxField(
            Controls[static_cast<size_t>(k)], ToneCount, ItemOf(StoreItems[static_cast<size_t>(k)]),
            FlagOf(SegmentFlags[static_cast<size_t>(SegmentOf(k))]), Kind::Number, k + 1, NumberOrNone(0, Bound(k)),
            Fixed(what + " invalid, must be between 0 and " + std::to_string(Bound(k))),
            Fixed("WhichPort 1: " + caption + std::to_string(k < 8 ? k % 4 + 1 : k - 7))));
    }
    return fields;
}

} // namespace

CourtesyModel::CourtesyModel(Declarations::Store& store)
    : EditModel(store, store.CourtesyEditState, CourtesyFields(),
                {"This will cancel all Courtesy Tone changes made since your last Courtesy Tone 'Apply' or Courtesy "
                 "Tone 'Cancel Changes'",
                 "COURTESY TONE CANCEL CHANGES"})
{
}

void CourtesyModel::SelectTone(int tone)
{
    // A tone outside 1..ToneCount is ignored and nothing is reported.
    if (tone < 1 || tone > ToneCount)
        return;
    selectedTone_ = tone;
    if (onChanged)
        onChanged(-1, 0);
}

std::array<Segment, 4> CourtesyModel::PreviewSegments(int tone) const
{
    auto value = [&](int k) {
        const std::string& v = Working(k, tone);
        // A field check returns nonzero to refuse, so "NONE" and any refused text both play as 0.
        if (v == "NONE" || field(k).check(*this, v, tone) != 0)
            return 0;
        return static_cast<int>(Numbers::Val(v));
    };
    std::array<Segment, 4> segments;
    for (int s = 0; s < 4; ++s)
        segments[static_cast<size_t>(s)] = {value(s), value(8 + 2 * s), value(9 + 2 * s), value(4 + s)};
    return segments;
}

void CourtesyModel::AfterStore()
{
    // Segments still waiting for an upload leave the file behind the store.
    const Items& s = store();
    for (Flag flag : SegmentFlags)
        for (int t = 1; t <= ToneCount; ++t)
            if ((s.*flag)[t] == Declarations::Changed)
                store().DataSaved = false;
}

bool PlaySegments(const std::array<Segment, 4>& segments, const std::function<void(long ms)>& sleep)
{
    for (const Segment& s : segments) {
        if (s.delayMs > 0)
            sleep(s.delayMs);
        // A zero duration skips the tones but still waits the delay. The duration is passed in
        // seconds, so 250 ms becomes 0.25, and a failed play stops the remaining segments.
        if (s.durationMs > 0
            && !modBox::PlayDualTone(static_cast<int16_t>(s.tone1), static_cast<int16_t>(s.tone2),
                                     s.durationMs / 1000.0))
            return false;
    }
    return true;
}

} // namespace Courtesy
