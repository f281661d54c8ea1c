#pragma once
// The Courtesy Tones editor without widgets: the pool of ten courtesy tones,
// each four segments of a delay, a duration and two tones. The working copy
// holds all ten tones, so edits of several tones stand side by side; the
// window shows one tone at a time, and choosing another is no edit. Apply
// also clears DataSaved while a segment flag is still pending. The preview
// plays the working values of the tone on show.
#include "editors/edit_model.h"
#include "platform/waits.h"
#include "store/item_counts.h"

#include <array>
#include <functional>
#include <string>

namespace Courtesy {

constexpr int ToneCount = Declarations::Counts::CourtesyTones;

// One segment as the preview plays it: a pause, then two tones together.
struct Segment {
    int delayMs = 0;
    int tone1 = 0;
    int tone2 = 0;
    int durationMs = 0;
    bool operator==(const Segment&) const = default;
};

// The sixteen controls in the order a tone is shown; their edit codes are
// 1 to 16 in this order.
extern const std::array<const char*, 16> Controls;

class CourtesyModel : public Editors::EditModel {
public:
    explicit CourtesyModel(Declarations::Store& store);

    int SelectedTone() const { return selectedTone_; }
    // Choosing a tone: the boxes show its working values; nothing is
    // stored and the edit state stays.
    void SelectTone(int tone);

    // The working values of a tone, segment by segment. A value its field's
    // check would refuse ("NONE" included) plays as 0, so no stray value can
    // hold the window longer than the bounds allow.
    std::array<Segment, 4> PreviewSegments(int tone) const;

protected:
    void AfterStore() override;

private:
    int selectedTone_ = 1;
};

// Plays the segments through the sound output: each segment's delay, then
// its two tones for its duration. Stops at the first tone the output could
// not play and returns false (Sound::lastError() says why). sleep waits
// the delays (the program's blocking sleep unless a test gives its own).
bool PlaySegments(const std::array<Segment, 4>& segments, const std::function<void(long ms)>& sleep = Waits::Sleep);

} // namespace Courtesy
