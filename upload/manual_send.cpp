/*
 * Holds the manual command window's key filter, its pending text and its send. Each box change
 * rebuilds the pending text. SendManualData transmits it as one serial line, or as DTMF tones
 * between keying and releasing the transmitter, and then empties it.
 */
#include "upload/manual_send.h"

#include "link/keying.h"
#include "link/link_busy.h"
#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/text.h"
#include "platform/waits.h"
#include "tables/init_dtmf.h"
#include "upload/key_player.h"


namespace Upload {

namespace {
constexpr const char* Section = "Manualsend";
// Lines typed here reach the controller's command interpreter behind this
// prefix.
constexpr const char* SerialPrefix = "999";

std::string iniFile() { return ProgramFolder::file("verivi.ini"); }
} // namespace

ManualSend::KeyResult ManualSend::ManualSendData_KeyPress(char c) const
{
    if (c == '\r')
        return {Key::Send};
    if (c == '\b')
        return {Key::Take, c};
    const char upper = Text::UpperAscii(c);
    // A code of -1 means the character names no DTMF key.
    if (Init_DTMF::fDTMFDigitCode(std::string(1, upper)) == -1) {
        Dialogs::Beep();
        return {Key::Swallow};
    }
    return {Key::Take, upper};
}

void ManualSend::ManualSendData_Change(const std::string& boxText)
{
    // In serial mode the box text gains the prefix, so box "12*3" gives "99912*3".
    pending_ = Link::SerialMode() ? SerialPrefix + boxText : boxText;
}

void ManualSend::SendManualData()
{
    using namespace Declarations;
    Link::Operation op;
    if (!pending_.empty()) {
        if (Link::SerialMode()) {
            OpenSerialPort();
            // A failed open is cleared so it does not carry into the next send, and nothing is
            // written.
            if (PortOpenFailed) {
                PortOpenFailed = False;
            } else {
                Waits::Sleep(100);
                SendStr(pending_ + "\r");
                LastCommandSent = pending_;
            }
        } else {
            // Cleared first, so only this keying's failure is seen below.
            PortOpenFailed = False;
            KeyTransmitter(true);
            if (PortOpenFailed) {
                PortOpenFailed = False;
            } else {
                // No lock code follows: the keys typed may be an unlock code
                // that the next send relies on.
                const bool played = PlayKeys(pending_);
                // Released before the failure box, so the box never waits with the transmitter
                // keyed.
                KeyTransmitter(false);
                if (!played)
                    ReportSoundFailure();
            }
        }
    }
    // Emptied whether or not anything went out, and the serial port is closed after every send.
    pending_.clear();
    if (Link::SerialMode())
        Link::ClosePort();
}

Placement ManualSend::ReadPlacement() { return Upload::ReadPlacement(Section, iniFile()); }

void ManualSend::WritePlacement(const Placement& p) { Upload::WritePlacement(Section, iniFile(), p); }

} // namespace Upload
