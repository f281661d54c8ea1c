#pragma once
// The analog meters window: tabs "Ch 1" to "Ch 8" with each channel's type
// and values, and "Reference / Meter Alarms" with the reference voltage and
// the alarm controls of the alarm chosen in "Alarm Number". The rules live
// in AnalogModel; the window lays out and binds the controls.
#include "editors/automation/analog_model.h"
#include "editors/ui/editor_view.h"

class QComboBox;
class QStackedWidget;
class QTabWidget;

class AnalogWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit AnalogWindow(QWidget* parent = nullptr);

    Analog::AnalogModel& analog() const { return static_cast<Analog::AnalogModel&>(model()); }
    QTabWidget* SSTab1() const { return tabs_; }
    // The tab in front, counted from 1 (9: reference and alarms).
    int CurrentTab() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* channelTab(int c);
    QWidget* alarmTab();
    void MeterAlarmNumSet_Click(int row);

    QTabWidget* tabs_ = nullptr;
    QComboBox* alarmNum_ = nullptr;
    QStackedWidget* alarmPages_ = nullptr;
};
