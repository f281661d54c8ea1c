#pragma once
// The first window of the program: the version for two seconds, then the
// main window.
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;

class Splash : public QWidget {
    Q_OBJECT
public:
    // showMain opens the main window when the timer ticks.
    explicit Splash(std::function<void()> showMain, QWidget* parent = nullptr);
    QTimer* Timer1() { return &timer_; }

private:
    void Form_Load();
    void Timer1_Timer();

    std::function<void()> showMain_;
    QTimer timer_;
    QLabel* lblVersion_;
    QLabel* lblProductName_;
};
