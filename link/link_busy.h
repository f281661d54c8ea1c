#pragma once
// While one link operation runs (download, upload, clock, statistics, manual
// send, restart, version), every other link command beeps and does nothing.
// The waits let window events run, so without this a second command could
// start in the middle of the first one's exchange.

namespace Link {

// Marks the link busy for its lifetime; operations may nest.
class Operation {
public:
    Operation();
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
};

bool Busy();
// True, after a beep, when a link operation is running: the caller stops.
bool RefuseWhileBusy();

} // namespace Link
