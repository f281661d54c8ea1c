#pragma once
// Setting the controller's calendar and clock to the computer's: the date
// command "*5101" and the time command "*5100", as serial lines that the
// controller acknowledges or as DTMF tones with the transmitter keyed.
// The clock is a parameter, so a run can be repeated for a fixed time.
#include <QDateTime>

#include <functional>
#include <string>

namespace SendData {

// The twelve digits month, day, two-digit year, hour (00-23), minutes and
// seconds of one reading of the clock.
std::string ClockDigits(const QDateTime& at);

// Sends the date and then the time of the one reading `at`, on a link the
// caller has prepared (serial port open; or transmitter keyed, key-up delay
// waited, port 1's unlock code played), and leaves the link closed. False
// when the controller did not acknowledge (the user was told) or a tone
// could not be played.
bool SetControllerClock(const QDateTime& at);

} // namespace SendData

namespace Upload {

using Clock = std::function<QDateTime()>;
// The computer's local time.
QDateTime SystemTime();

// The whole Set Clock command of the Scheduler editor, the menu and the
// toolbar: prepares the link, sets the clock, says "Done" only when every
// command went out (and, on the serial link, was acknowledged), and leaves
// the link closed and both link flags clear. In DTMF mode it refuses while
// no DAT file is loaded, since the unlock, lock and terminator codes come
// from it.
void SetClock(const Clock& now = SystemTime);

} // namespace Upload
