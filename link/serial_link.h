#pragma once
// Command lines to the controller over the serial cable and the waits for
// its one-character answers. The waits are exchanges (link/exchange.h) that
// measure their time-outs in ticks of the main window's one-second timer.
#include "link/exchange.h"
#include "platform/serial_control.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Declarations {

// The two values of the flags below.
constexpr int16_t True = -1;
constexpr int16_t False = 0;

// Result of the last port opening (serial port or PTT port).
extern int16_t PortOpenFailed;
// The command text handed to a wait (without its carriage return).
extern std::string LastCommandSent;

// Opens the serial port of ComPort if it is not open, sends a lone CR and
// pauses. False when the port could not be opened (reported in a box; also
// kept in PortOpenFailed).
bool OpenSerialPort();
// Writes text to the serial port when it is open in serial mode, then pauses
// SerialDelay ms. Callers append the CR.
void SendStr(std::string text);
// Waits for the controller's "+" to the command just sent, resending it after
// time-outs; a failure has been reported in a box. Refused: the controller
// has a clock and refused a correction factor ("$").
Link::Reply CheckInput(const std::string& command);
// The same wait for commands the RTC board answers ("+" or "G", "B" refuses).
Link::Reply WaitForRTC(const std::string& command);

// The restart command: the controller reboots and sends no answer.
constexpr const char* RestartCommand = "7*530801";

} // namespace Declarations

namespace Link {

// True in serial mode (ComPort 1 to 8).
bool SerialMode();
// Closes the serial port when it is open.
void ClosePort();
// Opens the serial port unless it is open already (an open port gets no
// further CR or pause); true when it is open and the opening did not fail.
bool OpenPortIfClosed();
// In DTMF mode tells the user that the command needs the serial cable and
// returns true.
bool RefuseInDtmfMode();

// The text of the boxes for a port that could not be opened: its list of
// likely reasons, then the device the port tried and, when the opening
// told, the one reason that holds.
std::string PortOpenFailureText(const std::string& firstLine, const std::string& wrongPortAdvice,
                                const SerialControl& port);
// The sentence for a failure that says why: no such device, permission
// denied (with its fix) or in use; empty for any other.
std::string PortFailureReason(SerialControl::OpenFailure failure);

// True when a failing port has already been reported in this operation.
bool PortFailureReported();

// The step text of the running (or last) wait.
const std::string& StepText();

} // namespace Link
