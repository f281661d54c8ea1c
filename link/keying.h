#pragma once
// The radio path: keying the transmitter by a modem line of the PTT port and
// playing DTMF keys through the sound card.
#include <string>

namespace Declarations {

// true keys the transmitter: opens the PTT port (DTMFComPort) unless it is
// open, with DTR raised when WhichSend is 1, else RTS, the other line low.
// false closes the port, which drops the line. The outcome is
// PortOpenFailed: a port that cannot be opened or a line that cannot be set
// has been reported in a box, and the port is left closed.
void KeyTransmitter(bool keyOn);

// Writes text to the open port that keys the transmitter, then pauses
// SerialDelay ms. False when the write failed: the port is closed and the
// user told as for a port that cannot key the transmitter.
bool SendToKeyingPort(const std::string& text);

// Pauses the interdigit delay, then plays the key the text names for 0.1 s
// (a text that names no key plays nothing), then lets window events run.
// False when the sound output failed (Sound::lastError() says why).
bool PlayDTMFDigit(std::string key);

// In DTMF mode plays the current unlock code of port "1", "2" or "3", key by
// key, then the terminator; in serial mode only lets window events run.
// Stops at the first key the sound output failed to play and returns false.
bool SendUnlockCode(const std::string& port);

// In DTMF mode plays the lock code, key by key, then the terminator; in
// serial mode there is nothing to play. Stops and returns false as above.
bool SendLockCode();

} // namespace Declarations
