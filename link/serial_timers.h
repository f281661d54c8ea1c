#pragma once
// The two one-second tick timers of the main window. Their handlers only
// count ticks; the link's waits reset and read the counts to measure
// time-outs in whole seconds.
#include <QObject>
#include <QTimer>

#include <cstdint>

namespace Declarations {
// Seconds counted by VeriviMainSerialTimer / VeriviMainSerialTimer2 since
// last reset; plain 16-bit counts that wrap at 32767.
extern int16_t SerialTimerTicks;
extern int16_t SerialTimer2Ticks;
} // namespace Declarations

class SerialTimers : public QObject {
    Q_OBJECT
public:
    // A manual tick source runs no timers: ticks come only from tick1/tick2,
    // so a test advances time deterministically.
    enum class Source { Clock, Manual };
    explicit SerialTimers(Source source = Source::Clock, QObject* parent = nullptr);
    ~SerialTimers() override;

    void enable1(bool on);
    void enable2(bool on);
    bool enabled1() const { return enabled1_; }
    bool enabled2() const { return enabled2_; }

    // The timers' handlers: one tick, counted only while the timer is enabled.
    void VeriviMainSerialTimer_Timer();
    void VeriviMainSerialTimer2_Timer();

    // The main window's timers (it installs its own; tests theirs).
    static SerialTimers& main();
    // Installs t (not owned) and returns the previous; nullptr restores the built-in one.
    static SerialTimers* install(SerialTimers* t);

private:
    Source source_;
    QTimer timer1_;
    QTimer timer2_;
    bool enabled1_ = false;
    bool enabled2_ = false;
};
