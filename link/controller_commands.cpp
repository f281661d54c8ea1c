#include "link/controller_commands.h"

#include "link/exchange.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "platform/dialogs.h"
#include "platform/waits.h"

namespace Link {

namespace {
const char* const ProgramTitle = "Verivi";

// After every toolbar button the tick timer is stopped and its count reset,
// unless another operation's wait is counting on it.
struct StopTimerAfterwards {
    ~StopTimerAfterwards()
    {
        if (Busy())
            return;
        SerialTimers::main().enable1(false);
        Declarations::SerialTimerTicks = 0;
    }
};

// Enough of the version reply has arrived to show it.
bool replyComplete(const std::string& reply)
{
    return reply.size() >= 4 || reply.find_first_of("+\r") != std::string::npos;
}
} // namespace

void RestartVU40()
{
    StopTimerAfterwards stop;
    if (RefuseWhileBusy())
        return;
    if (Dialogs::MsgBox("This will restart the VU40. Are you sure want to reboot the controller?", Dialogs::YesNo,
                        "Restart")
        != Dialogs::Yes)
        return;
    if (RefuseInDtmfMode())
        return;
    Operation op;
    if (!OpenPortIfClosed())
        return;
    const std::string line = std::string(Declarations::RestartCommand) + "\r";
    Declarations::SendStr(line);
    Waits::Sleep(100);
    Declarations::SendStr(line);
    ClosePort();
}

void GetVersion()
{
    StopTimerAfterwards stop;
    if (RefuseWhileBusy())
        return;
    if (RefuseInDtmfMode())
        return;
    Operation op;
    if (!OpenPortIfClosed())
        return;
    // The reply may come in pieces: it is gathered until it is whole or the
    // ticks run out, and what came is shown.
    const std::string reply = AskVersion({.opening = {.openIfClosed = false, .moves = {{"\r", 200}}},
                                          .pauseAfterLineMs = 0,
                                          .tickLimit = 2,
                                          .pollMs = 50,
                                          .complete = replyComplete,
                                          .acknowledge = false,
                                          .tickTest = TickTest::BeforeEvents})
                                  .text;
    if (reply.empty()) {
        if (!PortFailureReported())
            Dialogs::MsgBox("Unable to establish connection with controller. Please check serial connection and press "
                            "OK to continue.",
                            Dialogs::OKOnly, "Serial Timeout");
    } else {
        Dialogs::MsgBox("The Firmware Version installed in this controller is " + VersionFromReply(reply),
                        Dialogs::OKOnly, ProgramTitle);
    }
    ClosePort();
}

} // namespace Link
