#pragma once
// The transmitter statistics of the Timers editor: fetching the totals of
// all three ports from the controller and resetting one port's counters,
// over the upload's serial channel. Every wait for the controller is
// bounded, and a reset is reported done only when the controller answered it.
#include <string>

namespace TxStatistics {

enum class Outcome {
    Updated, // a reply was taken into the statistics
    Ignored, // a reply too short to hold statistics: nothing changed
    Silent, // no reply within the wait (the user was told)
    Refused, // the controller refused (the user was told)
    NotSent, // busy link, DTMF mode, a port that did not open, or No
};

// Takes a reply "x*t1.f*k1*t2.f*k2*t3.f*k3" into TXTotalTime and
// TXKeyupCount: times lose their fraction, a missing field leaves its
// value. False, changing nothing, for a reply shorter than 8 characters.
bool TakeReply(std::string reply);

// Asks the controller for the statistics of all ports ("1GetTXStats").
Outcome Query();

// Asks first; on Yes resets port p's two counters, says "Reset Complete"
// when the controller answered, then fetches the statistics again.
Outcome Reset(int port);

// How many ticks of the one-second timer a reply is awaited.
constexpr int ReplyTicks = 3;

} // namespace TxStatistics
