#include "link/serial_link.h"

#include <algorithm>

#include "link/exchange.h"
#include "link/link_settings.h"
#include "link/serial_timers.h"
#include "platform/dialogs.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "store/system_error.h"

namespace Declarations {
int16_t PortOpenFailed = 0;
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

bool OpenSerialPort()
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
            return false;
        }
        failureReported = false;
    }
    SendStr("\r");
    Waits::Sleep(SerialDelay);
    PortOpenFailed = False;
    return true;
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
    Link::Reads reads;
    bool (*accepted)(const std::string& reply);
    // A refusal ends the wait failed; the user is told after it.
    bool (*refused)(const std::string& reply);
    void (*tellRefusal)(const std::string& reply, const std::string& command);
    // A counted time-out starts the tick count again; without it every pass
    // after the third tick counts.
    bool restartTicks;
    int pauseAfterResendMs;
    // The tick count is cleared when the wait ends.
    bool clearTicksAtExit;
};

// Polls for the answer to command, resending it after three time-outs, at
// most three times.
Link::Reply waitForAnswer(const std::string& command, const AnswerRule& rule)
{
    Link::Reply reply;
    stepText = "Begin";
    try {
        if (Link::SerialMode()) {
            Link::Request r;
            r.line = command;
            r.lineSent = true;
            r.reads = rule.reads;
            r.readWaitMs = 10;
            r.until = [&rule](Link::Pass& pass) {
                if (rule.accepted(pass.reply))
                    return Link::Verdict::Answered;
                return rule.refused(pass.reply) ? Link::Verdict::Refused : Link::Verdict::More;
            };
            r.tickLimit = 3;
            r.resend = {
                .times = 3, .afterTimeouts = 3, .pauseMs = rule.pauseAfterResendMs, .restartTicks = rule.restartTicks};
            r.clearTicksAtEnd = rule.clearTicksAtExit;
            r.discardLeftovers = true;
            reply = Link::Exchange(r);
        } else {
            // Nothing answers in DTMF mode.
            reply.outcome = Link::Outcome::Answered;
            if (rule.clearTicksAtExit)
                SerialTimerTicks = 0;
        }
        switch (reply.outcome) {
        case Link::Outcome::Answered:
        case Link::Outcome::Cancelled: break;
        case Link::Outcome::Refused:
            stepText = "Check for NACK";
            rule.tellRefusal(reply.text, command);
            break;
        case Link::Outcome::TimedOut:
            stepText = "Check ErrorCounter";
            Link::reportNoAnswer(rule.from, rule.sendWord, command, reply.text, rule.procedure);
            break;
        case Link::Outcome::PortGone:
            // The port closed under a wait in serial mode: a failure, reported once.
            stepText = "Get InputBuffer";
            if (!failureReported) {
                failureReported = true;
                Link::reportNoAnswer(rule.from, rule.sendWord, command, reply.text, rule.procedure);
            }
            break;
        }
    } catch (...) {
        ShowSystemError("Declarations", rule.procedure, stepText, "");
        reply.outcome = Link::Outcome::PortGone;
    }
    stepText = "Exit_proc";
    return reply;
}

const AnswerRule controllerAnswer{
    .from = "VU40",
    .sendWord = "send",
    .procedure = "CheckInput",
    .reads = Link::Reads::LastRead,
    .accepted = [](const std::string& reply) { return !reply.empty() && reply[0] == '+'; },
    // A refusal ("-") is neither accepted nor counted; the time-out still
    // runs, so a controller that keeps refusing cannot hold the wait for ever.
    // "$" is a controller with a clock, which takes no correction factor.
    .refused = [](const std::string& reply) { return !reply.empty() && reply[0] == '$'; },
    .tellRefusal =
        [](const std::string&, const std::string&) {
            Dialogs::MsgBox(std::string("The VU40 is reporting that it has an RTC installed.\r\n\r\n")
                                + "As such, you are not able to set a Correction Factor.\r\n" + "Click OK to continue",
                            Dialogs::Exclamation, "RTC Detected");
        },
    .restartTicks = true,
    .pauseAfterResendMs = 100,
    .clearTicksAtExit = false,
};

const AnswerRule rtcAnswer{
    .from = "RTC",
    .sendWord = "sent",
    .procedure = "WaitForRTC",
    .reads = Link::Reads::LastReadNoLineEnds,
    .accepted = [](const std::string& reply) { return reply.find_first_of("+G") != std::string::npos; },
    .refused = [](const std::string& reply) { return reply == "B"; },
    .tellRefusal =
        [](const std::string& reply, const std::string& command) {
            std::string text = "Verivi received a NACK from the RTC after sending it a command string\r\n\r\n"
                               "The command string send was: \r\n"
                + command + "\r\n\r\nThe last response from the VU40 was: \r\n" + reply
                + "\r\n\r\nLocation = Declarations: WaitForRTC: " + stepText + "\r\n\r\nUpdate will terminate";
            Dialogs::MsgBox(text, Dialogs::Exclamation, "RTC Communications Error");
        },
    .restartTicks = false,
    .pauseAfterResendMs = 200,
    .clearTicksAtExit = true,
};

} // namespace

Link::Reply CheckInput(const std::string& command)
{
    // The controller reboots on the restart command and never answers it.
    if (command == RestartCommand) {
        stepText = "Exit_proc";
        Link::timers().enable1(false);
        return Link::Reply::of(Link::Outcome::Answered);
    }
    return waitForAnswer(command, controllerAnswer);
}

Link::Reply WaitForRTC(const std::string& command) { return waitForAnswer(command, rtcAnswer); }

} // namespace Declarations
