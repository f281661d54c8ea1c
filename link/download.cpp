/*
 * Asks the controller whether external EEPROM is fitted and names the timestamped download file.
 * ProbeEEPROM turns a ProbeWay into one Request for Exchange: lines holding only CR, a pause, then
 * ProbeCode, taking the first read that brings anything. With ownPort it opens the port itself,
 * writes store.HasEEPROM from the answer and closes the port again; otherwise it only keeps the
 * reply's code.
 */
#include "link/download.h"

#include "link/exchange.h"
#include "link/load_eram.h"
#include "link/serial_link.h"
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

} // namespace

bool ProbeEEPROM(const ProbeWay& way)
{
    if (way.ownPort) {
        OpenPortIfClosed();
        Waits::Sleep(100);
    }
    // A port left closed by a caller that owns it gives false with no message box.
    if (!port().isOpen())
        return false;
    Request r;
    for (int i = 0; i < way.leadLines; ++i)
        r.opening.moves.push_back({"\r", 0});
    // A move with empty text only pauses, because Open sends nothing for it.
    r.opening.moves.push_back({"", way.leadPauseMs});
    r.line = ProbeCode;
    r.pauseAfterLineMs = 100;
    // The first read that brings anything is the answer.
    r.until = [](Pass& pass) { return pass.reply.empty() ? Verdict::More : Verdict::Answered; };
    r.tickLimit = 4;
    r.tickTest = TickTest::AfterEvents;
    r.pollMs = way.pollMs;
    const Reply reply = Exchange(r);
    if (!reply) {
        if (!PortFailureReported())
            Dialogs::MsgBox("Unable to establish connection with controller. Please check serial connection and "
                            "press OK to continue.",
                            Dialogs::OKOnly, "Serial Timeout");
    } else {
        const ProbeAnswer answer = ReadProbeReply(reply.text);
        LoadEram::EEPROMProbeReply = answer.code;
        // Only the download's probe sets the store's flag; the upload keeps just the code.
        if (way.ownPort)
            store.HasEEPROM = answer.plus;
    }
    // Nothing else may find the port held.
    if (way.ownPort)
        ClosePort();
    // The condition never refuses, so true means the controller answered.
    return reply.answered();
}

std::string DownloadTimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    // The format gives thirteen characters, well inside the buffer.
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M", &local);
    return buf;
}

std::string DownloadDatPath(const std::string& stamp) { return ProgramFolder::file("Dwnld_" + stamp + ".dat"); }

} // namespace Link
