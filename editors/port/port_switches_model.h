#pragma once
// The Port Switches editor without widgets: each port's switches, option
// pairs, access mode and RSSI thresholds, and the two controller-wide
// settings (speech with the terminator, the transmitter timer unit). Apply
// also clears DataSaved while a port's flag is still pending from an
// earlier Apply; choosing the timer unit relabels the Timers editor at once.
#include "editors/edit_model.h"

#include <functional>

namespace PortSwitches {

class PortSwitchesModel : public Editors::EditModel {
public:
    explicit PortSwitchesModel(Declarations::Store& store);

    // Told whenever the shown timer unit changes (true: hours), before any
    // Apply; the window relabels the Timers editor with it.
    std::function<void(bool hours)> onTimerUnit;

protected:
    void Edited(int f, int i) override;
    void AfterStore() override;

private:
    int timerUnit_;
};

} // namespace PortSwitches
