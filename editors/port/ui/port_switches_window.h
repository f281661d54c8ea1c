#pragma once
// The Port Switches editor window: one group per port with its switches,
// option pairs, access mode and RSSI thresholds, and the controller-wide
// timer unit and speech-with-terminator switch. The rules live in
// PortSwitchesModel; the window lays out and binds the controls, and
// relabels an open Timers editor when the timer unit is chosen.
#include "editors/port/port_switches_model.h"
#include "editors/ui/editor_view.h"

class PortSwitchesWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit PortSwitchesWindow(QWidget* parent = nullptr);

    PortSwitches::PortSwitchesModel& switches() const { return static_cast<PortSwitches::PortSwitchesModel&>(model()); }

private:
    QWidget* portGroup(int p);
    // The unit labels of the Timers editor, when it is open.
    void relabelTimers(bool hours);
};
