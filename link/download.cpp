#include "link/download.h"

#include "link/load_eram.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "link/transfers.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "store/store.h"

#include <ctime>

namespace Link {

using Declarations::store;

namespace {

SerialControl& port() { return SerialControl::main(); }
SerialTimers& timers() { return SerialTimers::main(); }

} // namespace

bool ProbeEEPROM(const ProbeWay& way)
{
    SerialControl& p = port();
    if (way.ownPort) {
        OpenPortIfClosed();
        Waits::Sleep(100);
        timers().enable1(true);
        Declarations::SerialTimerTicks = 0;
    }
    if (!p.isOpen()) {
        if (way.ownPort)
            timers().enable1(false);
        return false;
    }
    // Nothing else may find the port held or the timer running.
    auto release = [&way] {
        if (!way.ownPort)
            return;
        ClosePort();
        timers().enable1(false);
        Declarations::SerialTimerTicks = 0;
    };
    for (int i = 0; i < way.leadLines; ++i)
        Declarations::SendStr("\r");
    Waits::Sleep(way.leadPauseMs);
    Declarations::SendStr(std::string(ProbeCode) + "\r");
    Waits::Sleep(100);

    Declarations::SerialTimerTicks = 0;
    timers().enable1(true);
    std::string reply;
    for (;;) {
        reply = p.input();
        if (!reply.empty())
            break;
        Waits::DoEvents();
        if (Declarations::SerialTimerTicks >= 4 || !p.isOpen()) {
            if (!PortFailureReported())
                Dialogs::MsgBox("Unable to establish connection with controller. Please check serial connection and "
                                "press OK to continue.",
                                Dialogs::OKOnly, "Serial Timeout");
            release();
            return false;
        }
        p.waitForInput(way.pollMs);
    }
    const ProbeAnswer answer = ReadProbeReply(reply);
    LoadEram::EEPROMProbeReply = answer.code;
    Declarations::SerialTimerTicks = 0;
    if (way.ownPort)
        store.HasEEPROM = answer.plus;
    release();
    return true;
}

std::string DownloadTimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M", &local);
    return buf;
}

std::string DownloadDatPath(const std::string& stamp) { return ProgramFolder::file("Dwnld_" + stamp + ".dat"); }

} // namespace Link
