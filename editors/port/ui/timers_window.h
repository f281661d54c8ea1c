#pragma once
// The Timers editor window: inner tabs "Port 1" to "Port 3" with each port's
// timers, tail-message program and transmitter statistics, and "Global"
// with the controller-wide timers. The rules live in TimersModel and
// TxStatistics; the window lays out and binds the controls.
#include "editors/port/timers_model.h"
#include "editors/ui/editor_view.h"

#include <array>

class QLabel;
class QLineEdit;
class QTabWidget;

class TimersWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit TimersWindow(QWidget* parent = nullptr);

    Timers::TimersModel& timers() const { return static_cast<Timers::TimersModel&>(model()); }
    QTabWidget* SSTab1() const { return tabs_; }

    // The statistics buttons of port tab p.
    void RefreshCommand_Click(int p);
    void Reset_Click(int p);
    // Rewrites the statistics boxes and unit labels from the statistics.
    void ShowStatistics();

private:
    QWidget* portTab(int p);
    QWidget* globalTab();

    QTabWidget* tabs_ = nullptr;
    std::array<QLineEdit*, 4> totalTime_{};
    std::array<QLineEdit*, 4> totalKeyups_{};
    std::array<QLabel*, 4> minHours_{};
};
