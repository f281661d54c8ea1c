/*
 * Counts whole seconds for the link's waits. Each of two one-second QTimers calls a handler that
 * adds one to a shared global count while that timer is enabled. Enabling starts a timer only in
 * Clock mode; in Manual mode a caller invokes the handlers directly. main() returns the installed
 * instance, or a built-in one when nothing is installed.
 */
#include "link/serial_timers.h"

namespace Declarations {
int16_t SerialTimerTicks = 0;
int16_t SerialTimer2Ticks = 0;
} // namespace Declarations

namespace {
SerialTimers* installed = nullptr;

// Adds one, wrapping 32767 to -32768 instead of overflowing.
int16_t plusOne(int16_t v) { return v == INT16_MAX ? INT16_MIN : static_cast<int16_t>(v + 1); }
} // namespace

SerialTimers::SerialTimers(Source source, QObject* parent) : QObject(parent), source_(source)
{
    for (QTimer* t : {&timer1_, &timer2_}) {
        t->setInterval(1000);
        t->setTimerType(Qt::CoarseTimer);
    }
    connect(&timer1_, &QTimer::timeout, this, &SerialTimers::VeriviMainSerialTimer_Timer);
    connect(&timer2_, &QTimer::timeout, this, &SerialTimers::VeriviMainSerialTimer2_Timer);
}

SerialTimers::~SerialTimers()
{
    // Clears the installed pointer so that main() does not return a destroyed instance.
    if (installed == this)
        installed = nullptr;
}

void SerialTimers::enable1(bool on)
{
    enabled1_ = on;
    // In Manual mode only the flag changes and no timer runs.
    if (source_ == Source::Clock) {
        if (on && !timer1_.isActive())
            timer1_.start();
        else if (!on)
            timer1_.stop();
    }
}

void SerialTimers::enable2(bool on)
{
    enabled2_ = on;
    if (source_ == Source::Clock) {
        if (on && !timer2_.isActive())
            timer2_.start();
        else if (!on)
            timer2_.stop();
    }
}

void SerialTimers::VeriviMainSerialTimer_Timer()
{
    if (enabled1_)
        Declarations::SerialTimerTicks = plusOne(Declarations::SerialTimerTicks);
}

void SerialTimers::VeriviMainSerialTimer2_Timer()
{
    if (enabled2_)
        Declarations::SerialTimer2Ticks = plusOne(Declarations::SerialTimer2Ticks);
}

SerialTimers& SerialTimers::main()
{
    if (installed)
        return *installed;
    // This instance is built on first use, with the Clock source, when nothing has been installed.
    static SerialTimers builtIn;
    return builtIn;
}

SerialTimers* SerialTimers::install(SerialTimers* t)
{
    SerialTimers* previous = installed;
    installed = t;
    return previous;
}
