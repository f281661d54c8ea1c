#pragma once
// The DTMF editor without widgets: the DTMF memories (20, or 50 with the
// RTC board) and the tone duration and delay. A memory box is emptied when
// it gets the focus while it shows "NONE STORED", spaced and upper-cased
// when left, and tested against the terminator: the current terminator
// only warns, a new terminator waiting for upload is refused.
#include "editors/edit_model.h"

#include <functional>

namespace DTMF {

enum Code : int { MemoryCode = 1, DurationCode = 2, DelayCode = 3 };

class DTMFModel : public Editors::EditModel {
public:
    explicit DTMFModel(Declarations::Store& store);

    int MemoryCount() const { return memoryCount_; }
    // The memory box that last received the focus; digits from the list go there.
    int CurrentMemory() const { return currentMemory_; }
    // Keys in the memory being edited.
    int DigitCounter() const { return digitCounter_; }

    // Memory box n received the focus.
    void GotFocus(int n);

    std::optional<Editors::Refusal> LeaveCheck(int f, int i) override;

    // Told after the terminator warning was shown: the focus goes back to
    // the box, though the value stands.
    std::function<void(int f, int i)> onWarned;

protected:
    void Edited(int f, int i) override;

private:
    int memoryCount_;
    int memories_;
    int currentMemory_ = 1;
    int digitCounter_ = 0;
};

} // namespace DTMF
