#include "link/serial_link.h"

#include <algorithm>

#include "link/link_settings.h"
#include "link/serial_timers.h"
#include "platform/dialogs.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "store/system_error.h"

namespace Declarations {
int16_t PortOpenFailed = 0;
int16_t CommError = 0;
std::string LastCommandSent;
} // namespace Declarations

namespace Link {

namespace {
const char* const CRLF = "\r\n";

std::string stepText;
// A failing port is reported once per operation: the opening failure, a
// failed write or a vanished device, whichever comes first.
bool failureReported = false;

SerialControl& port() { return SerialControl::main(); }
SerialTimers& timers() { return SerialTimers::main(); }

// A controller that floods the line must not bury the window under its
// reply: the box quotes its beginning only.
constexpr size_t QuotedReplyLimit = 200;

std::string noAnswerText(const char* from, const char* sendWord, const std::string& command, const std::string& reply,
                         const char* procedure, const std::string& step)
{
    std::string t;
    t += std::string("Verivi did not receive a valid response from the ") + from + " after sending it a command string"
        + CRLF;
    t += CRLF;
    t += std::string("The command string ") + sendWord + " was: " + CRLF;
    t += command + CRLF;
    t += CRLF;
    t += std::string("The last response from the VU40 was: ") + CRLF;
    t += reply.substr(0, QuotedReplyLimit) + CRLF;
    t += CRLF;
    t += std::string("Location = Declarations: ") + procedure;
    if (step.find_first_not_of(' ') != std::string::npos)
        t += ": " + step;
    t += CRLF;
    t += CRLF;
    t += "Update will terminate";
    return t;
}

void reportNoAnswer(const char* from, const char* sendWord, const std::string& command, const std::string& reply,
                    const char* procedure, const std::string& step = stepText)
{
    Dialogs::MsgBox(noAnswerText(from, sendWord, command, reply, procedure, step), Dialogs::Exclamation,
                    "VU40 Communications Error");
}

// The port closed under a wait in serial mode: a failure, reported once.
void portGone(const std::string& command, const std::string& reply, const char* from, const char* sendWord,
              const char* procedure)
{
    Declarations::CommError = Declarations::True;
    if (!failureReported) {
        failureReported = true;
        reportNoAnswer(from, sendWord, command, reply, procedure);
    }
}

} // namespace

std::string PortFailureReason(SerialControl::OpenFailure failure)
{
    switch (failure) {
    case SerialControl::OpenFailure::NoDevice: return "There is no such device on this system.";
    case SerialControl::OpenFailure::NoPermission:
        return "The device exists but you do not have permission to open it. To fix this, add your user to the "
               "'dialout' group (sudo usermod -a -G dialout $USER), then log out and log in again.";
    case SerialControl::OpenFailure::InUse: return "The device is in use by another program.";
    default: return {};
    }
}

std::string PortOpenFailureText(const std::string& firstLine, const std::string& wrongPortAdvice,
                                const SerialControl& port)
{
    std::string t;
    t += firstLine + CRLF;
    t += CRLF;
    t += std::string("This is most likely caused by one of the following reasons:") + CRLF;
    t += std::string("1. Your serial cable (or USB cable) is not connected to the computer") + CRLF;
    t += "2. You have configured Verivi with the wrong " + wrongPortAdvice + CRLF;
    t += std::string("3. You are using a USB cable and have not loaded the drivers for the USB-to-serial adapter")
        + CRLF;
    t += std::string("4. You do not have power to the VU40") + CRLF;
    t += std::string("5. Your USB-to-serial adapter is not working properly (often happens with less expensive "
                     "adapters based on the 'Prolific' adapter chip)")
        + CRLF;
    t += std::string("6. The serial port is in use by another program") + CRLF;
    t += CRLF;
    t += "Device tried: " + SerialControl::devicePath(port.commPort()) + CRLF;
    if (std::string reason = PortFailureReason(port.lastOpenFailure()); !reason.empty())
        t += reason + CRLF;
    t += CRLF;
    t += "Please check your connections and try again";
    return t;
}

Hooks& hooks()
{
    static Hooks h;
    return h;
}

bool SerialMode() { return Declarations::ComPort != 0; }

void ClosePort()
{
    if (port().isOpen())
        port().close();
}

bool OpenPortIfClosed()
{
    if (!port().isOpen())
        Declarations::OpenSerialPort();
    return port().isOpen() && !Declarations::PortOpenFailed;
}

bool RefuseInDtmfMode()
{
    if (SerialMode())
        return false;
    Dialogs::MsgBox("This feature can only be used with a direct serial connection", Dialogs::OKOnly, "Verivi");
    return true;
}

const std::string& StepText() { return stepText; }

bool PortFailureReported() { return failureReported; }

} // namespace Link

namespace Declarations {

using Link::failureReported;
using Link::stepText;

void OpenSerialPort()
{
    SerialControl& p = Link::port();
    Waits::DoEvents();
    if (!p.isOpen() && ComPort != 0) {
        try {
            p.setSettings("19200,N,8,1");
            p.setCommPort(ComPort);
            // Opening the command port must never key a transmitter wired to
            // it; a port without modem lines is fine here.
            p.setDTREnable(false);
            p.setRTSEnable(false);
            p.open();
        } catch (...) {
            p.close();
            Dialogs::MsgBox(Link::PortOpenFailureText("COM" + std::to_string(ComPort) + " could not be opened",
                                                      "serial port (Configure Verivi --> Use Serial Port --> Com#)", p),
                            Dialogs::Exclamation, "Serial Port Error");
            failureReported = true;
            PortOpenFailed = True;
            return;
        }
        failureReported = false;
    }
    SendStr("\r");
    Waits::Sleep(SerialDelay);
    PortOpenFailed = False;
}

void SendStr(std::string text)
{
    SerialControl& p = Link::port();
    try {
        // In DTMF mode the control may hold the PTT port: never send command
        // text down it.
        if (p.isOpen() && Link::SerialMode())
            p.output(text);
    } catch (...) {
        if (!failureReported) {
            failureReported = true;
            if (p.isOpen()) {
                ShowSystemError("Declarations", "SendStr", "", "");
            } else {
                // The device vanished under the write: a communication error,
                // told in the link's words.
                text.erase(std::min(text.find_first_of("\r\n"), text.size()));
                Link::reportNoAnswer("VU40", "send", text, "", "SendStr", "");
            }
        }
        return;
    }
    Waits::Sleep(SerialDelay);
}

namespace {

// What tells one answer wait from the other; everything else is shared.
struct AnswerRule {
    // Names in the boxes and the error report.
    const char* from;
    const char* sendWord;
    const char* procedure;
    // Reads what has arrived and cleans it; waits briefly when nothing has.
    std::string (*read)(SerialControl& p);
    bool (*accepted)(const std::string& reply);
    // A refusal: the user is told and the wait ends failed.
    bool (*refused)(const std::string& reply, const std::string& command);
    // A counted time-out starts the tick count again; without it every pass
    // after the third tick counts.
    bool restartTicks;
    int pauseAfterResendMs;
    // The tick count is cleared when the wait ends.
    bool clearTicksAtExit;
};

void endWait(const AnswerRule& rule)
{
    stepText = "Exit_proc";
    if (rule.clearTicksAtExit)
        SerialTimerTicks = 0;
    Link::timers().enable1(false);
}

// Polls for the answer to command, resending it after three time-outs, at
// most three times. The outcome is CommError.
void waitForAnswer(const std::string& command, const AnswerRule& rule)
{
    SerialControl& p = Link::port();
    std::string reply;
    try {
        stepText = "Begin";
        SerialTimerTicks = 0;
        int timeouts = 0;
        int resends = 0;
        Link::timers().enable1(true);
        CommError = False;
        for (;;) {
            stepText = "Get InputBuffer";
            if (!Link::SerialMode())
                break;
            if (!p.isOpen()) {
                Link::portGone(command, reply, rule.from, rule.sendWord, rule.procedure);
                break;
            }
            reply = rule.read(p);

            stepText = "Check for ACK";
            if (rule.accepted(reply)) {
                CommError = False;
                break;
            }
            stepText = "Check for NACK";
            if (rule.refused(reply, command)) {
                CommError = True;
                if (Link::hooks().clearUploadStepCount)
                    Link::hooks().clearUploadStepCount();
                break;
            }
            stepText = "Check UpdateCheckTimer";
            if (SerialTimerTicks > 2) {
                ++timeouts;
                if (rule.restartTicks)
                    SerialTimerTicks = 0;
            }
            stepText = "Check ErrorCounter";
            if (timeouts >= 3 && resends < 3) {
                SendStr(command + "\r");
                ++resends;
                Waits::DoEvents();
                Waits::Sleep(rule.pauseAfterResendMs);
                continue;
            }
            if (resends >= 3) {
                Link::reportNoAnswer(rule.from, rule.sendWord, command, reply, rule.procedure);
                CommError = True;
                // What is still coming belongs to the failed exchange, not
                // to the next one.
                p.input();
                break;
            }
            Waits::DoEvents();
            stepText = "End of loop";
        }
    } catch (...) {
        ShowSystemError("Declarations", rule.procedure, stepText, "");
        CommError = True;
    }
    endWait(rule);
}

const AnswerRule controllerAnswer{
    .from = "VU40",
    .sendWord = "send",
    .procedure = "CheckInput",
    .read =
        [](SerialControl& p) {
            std::string reply = p.input();
            // A line end left over from the answer before must not hide the "+"
            // behind it.
            reply.erase(0, std::min(reply.find_first_not_of("\r\n"), reply.size()));
            if (reply.empty())
                p.waitForInput(10);
            return reply;
        },
    .accepted = [](const std::string& reply) { return !reply.empty() && reply[0] == '+'; },
    // A refusal ("-") is neither accepted nor counted; the time-out still
    // runs, so a controller that keeps refusing cannot hold the wait for ever.
    .refused =
        [](const std::string& reply, const std::string&) {
            if (reply.empty() || reply[0] != '$')
                return false;
            Dialogs::MsgBox(std::string("The VU40 is reporting that it has an RTC installed.\r\n\r\n")
                                + "As such, you are not able to set a Correction Factor.\r\n" + "Click OK to continue",
                            Dialogs::Exclamation, "RTC Detected");
            if (Link::hooks().setClockCorrection)
                Link::hooks().setClockCorrection("0");
            return true;
        },
    .restartTicks = true,
    .pauseAfterResendMs = 100,
    .clearTicksAtExit = false,
};

const AnswerRule rtcAnswer{
    .from = "RTC",
    .sendWord = "sent",
    .procedure = "WaitForRTC",
    .read =
        [](SerialControl& p) {
            std::string reply = p.input();
            if (!reply.empty()) {
                std::erase(reply, '\n');
                std::erase(reply, '\r');
                Waits::DoEvents();
            } else {
                p.waitForInput(10);
            }
            return reply;
        },
    .accepted = [](const std::string& reply) { return reply.find_first_of("+G") != std::string::npos; },
    .refused =
        [](const std::string& reply, const std::string& command) {
            if (reply != "B")
                return false;
            std::string text = "Verivi received a NACK from the RTC after sending it a command string\r\n\r\n"
                               "The command string send was: \r\n"
                + command + "\r\n\r\nThe last response from the VU40 was: \r\n" + reply
                + "\r\n\r\nLocation = Declarations: WaitForRTC: " + stepText + "\r\n\r\nUpdate will terminate";
            Dialogs::MsgBox(text, Dialogs::Exclamation, "RTC Communications Error");
            return true;
        },
    .restartTicks = false,
    .pauseAfterResendMs = 200,
    .clearTicksAtExit = true,
};

} // namespace

void CheckInput(const std::string& command)
{
    // The controller reboots on the restart command and never answers it.
    if (command == RestartCommand) {
        CommError = False;
        endWait(controllerAnswer);
        return;
    }
    waitForAnswer(command, controllerAnswer);
}

void WaitForRTC(const std::string& command) { waitForAnswer(command, rtcAnswer); }

} // namespace Declarations
