#pragma once
// The Logic Alarms/Remote Base editor window. The alarm and memory number
// lists choose which alarm's or memory's controls are in front (one page of
// controls each), so choosing one is never an edit. The rules live in
// AlarmsRemoteModel; the window lays out and binds the controls.
#include "editors/automation/alarms_remote_model.h"
#include "editors/ui/editor_view.h"

class QComboBox;
class QStackedWidget;

class AlarmsRemoteWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit AlarmsRemoteWindow(QWidget* parent = nullptr);

    Alarms_Remote::AlarmsRemoteModel& alarms() const { return static_cast<Alarms_Remote::AlarmsRemoteModel&>(model()); }
    // The alarm (1..5) and memory (1..N) whose controls are shown.
    int CurrentAlarm() const;
    int CurrentMemory() const;

private:
    QWidget* alarmFrame();
    QWidget* setupFrame();
    QWidget* memoryFrame();
    QWidget* memoryPage(int m);

    QComboBox* alarmNum_ = nullptr;
    QComboBox* memoryNum_ = nullptr;
    QStackedWidget* alarmPages_ = nullptr;
    QStackedWidget* memoryPages_ = nullptr;
};
