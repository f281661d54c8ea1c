#pragma once
// The scheduler and clock window: the setpoint chosen in "Setpoint Number",
// the daylight-saving rule, the clock readback options, the clock
// correction and the Set Clock button, which sets the controller's clock at
// once. The rules live in SchedulerModel; the window lays out and binds.
#include "editors/automation/scheduler_model.h"
#include "editors/ui/editor_view.h"

#include <functional>

class QComboBox;
class QStackedWidget;

class SchedulerWindow : public Editors::EditorView {
    Q_OBJECT
public:
    // setClock: what the "Set Clock" button runs (the controller clock
    // command of the upload by default).
    explicit SchedulerWindow(QWidget* parent = nullptr, std::function<void()> setClock = {});

    Scheduler::SchedulerModel& scheduler() const { return static_cast<Scheduler::SchedulerModel&>(model()); }
    void ClockSet_Click();

private:
    QWidget* setPointGroup();
    QWidget* daylightGroup();
    QWidget* clockGroup();
    void SetPointNumSet_Click(int row);

    std::function<void()> setClock_;
    QComboBox* setPointNum_ = nullptr;
    QStackedWidget* setPoints_ = nullptr;
};
