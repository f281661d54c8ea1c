#pragma once
// The analog meters editor without widgets: the eight meter channels (type
// and two pairs of actual and meter values), the reference voltage and the
// eight meter alarms, as one field table on the editor frame. The alarm
// fields are arrays over the alarms; the window shows the one chosen in its
// alarm selector, and choosing an alarm is never an edit.
#include "editors/edit_model.h"

namespace Analog {

// Edit codes (the edit state after a change of the field).
enum Code : int {
    RealLowCode = 1,
    MeterLowCode = 2,
    RealHighCode = 3,
    MeterHighCode = 4,
    VrefCode = 5,
    TripValueCode = 6,
};

constexpr int Channels = 8;
constexpr int Alarms = 8;

class AnalogModel : public Editors::EditModel {
public:
    explicit AnalogModel(Declarations::Store& store);

    // The alarm whose controls are in front (1..8); choosing one keeps the
    // edit state and the marks.
    int CurrentAlarm() const { return currentAlarm_; }
    void ChooseAlarm(int alarm);

private:
    int currentAlarm_ = 1;
};

} // namespace Analog
