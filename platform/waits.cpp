/*
 * Provides the two waits, each with a replaceable test hook held in a function-local static, so
 * each hook exists on first use whatever the order of static start-up.
 */
#include "platform/waits.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace Waits {

namespace {
Hook& hook()
{
    static Hook h;
    return h;
}
SleepHook& sleepHook()
{
    static SleepHook h;
    return h;
}
} // namespace

void Sleep(long ms)
{
    if (ms <= 0)
        return;
    // The hook is told first, and the real sleep is still taken.
    if (const SleepHook& h = sleepHook())
        h(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void DoEvents()
{
    // Without an application object, only the hook runs.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (Hook h = hook())
        h();
}

Hook setEventsHook(Hook h)
{
    Hook previous = std::move(hook());
    hook() = std::move(h);
    return previous;
}

SleepHook setSleepHook(SleepHook h)
{
    SleepHook previous = std::move(sleepHook());
    sleepHook() = std::move(h);
    return previous;
}

} // namespace Waits
