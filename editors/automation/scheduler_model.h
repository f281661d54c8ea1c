#pragma once
// The scheduler and clock editor without widgets: the forty setpoints, the
// daylight-saving rule, the clock readback options and the clock
// correction, as one field table on the editor frame. The setpoint fields
// are arrays over the setpoints; the window shows the one chosen in its
// setpoint selector, and choosing a setpoint is never an edit. Setting the
// controller's clock is not an edit either: it goes straight to the link
// (upload/controller_clock.h).
#include "editors/edit_model.h"

#include <optional>

namespace Scheduler {

// The only edit code besides 0 (lists and check boxes).
constexpr int ClockCorrectionCode = 1;
constexpr int SetPoints = 40;

class SchedulerModel : public Editors::EditModel {
public:
    explicit SchedulerModel(Declarations::Store& store);

    int CurrentSetPoint() const { return currentSetPoint_; }
    void ChooseSetPoint(int setPoint);

    // The week of a setpoint only while it runs monthly; the DST end and the
    // start week only while a start month is chosen; "Say Hours" only with
    // the 24-hour readback; the clock correction only without an RTC board.
    bool Enabled(int f, int i) const override;

protected:
    // A DST month stored as "NONE" shows no row.
    void Shown() override;
    // An Apply also clears DataSaved while a scheduler flag is still pending
    // from an earlier Apply that no upload has cleared.
    std::optional<Editors::Refusal> ApplyCheck() override;

private:
    int currentSetPoint_ = 1;
};

} // namespace Scheduler
