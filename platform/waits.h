#pragma once
// The two waits of the program's polling loops: a blocking sleep, and one
// pass of pending window events (nothing else runs the event loop).
#include <functional>

namespace Waits {

// Blocks for ms milliseconds; 0 or less returns at once.
void Sleep(long ms);
// Lets pending window events run once (timer ticks, Cancel buttons).
void DoEvents();

// Tests: called at the end of every DoEvents, so a fake device and the tick
// source can step in lockstep with the polling loops. Returns the previous.
using Hook = std::function<void()>;
Hook setEventsHook(Hook hook);

// Tests: told of every sleep of more than 0 ms before it is taken, so the
// pauses an exchange makes can be compared without timing them. Returns the
// previous.
using SleepHook = std::function<void(long ms)>;
SleepHook setSleepHook(SleepHook hook);

} // namespace Waits
