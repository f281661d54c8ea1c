/*
 * Sets the controller's date and time from one clock reading, split into six date digits and six
 * time digits. SetClock checks the link is free, then prepares it: it opens the serial port, or
 * keys the transmitter, waits the key-up delay and plays port 1's unlock code. SetControllerClock
 * then sends the date command and, only if that succeeds, the time command, and closes the port.
 * The shared PortOpenFailed flag gates each stage and is cleared at the end.
 */
#include "upload/controller_clock.h"

#include "link/keying.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "platform/waits.h"
#include "store/store.h"
#include "upload/key_player.h"

namespace SendData {

namespace {

// Command keys and digits one key each, then the terminator as one key.
bool playCommand(const std::string& command, const std::string& digits)
{
    // Every character is played as its own key, and the first failed key stops the command before
    // its terminator. For example, "*5101" with six date digits plays eleven keys and then the
    // terminator.
    for (char c : command + digits)
        if (!Declarations::PlayDTMFDigit(std::string(1, c)))
            return false;
    return Declarations::PlayDTMFDigit(Declarations::store.Terminator);
}

bool sendLine(const std::string& line)
{
    Declarations::SendStr(line + "\r");
    Declarations::LastCommandSent = line;
    // A resend repeats the line exactly as it was sent.
    const bool answered = Declarations::CheckInput(line).answered();
    Waits::DoEvents();
    return answered;
}
} // namespace

// Month comes first, so the first six characters are the date and the last six the time. A reading
// at 14:05:09 gives the time digits "140509".
std::string ClockDigits(const QDateTime& at) { return at.toString("MMddyyHHmmss").toStdString(); }

bool SetControllerClock(const QDateTime& at)
{
    using namespace Declarations;
    const std::string digits = ClockDigits(at);
    const std::string date = digits.substr(0, 6);
    const std::string time = digits.substr(6, 6);
    // On serial, the time line goes out only after the date line was acknowledged. Each path ends
    // with the port closed, whatever the result.
    if (Link::SerialMode()) {
        Waits::Sleep(50);
        bool answered = sendLine("1*5101" + date);
        if (answered) {
            Waits::Sleep(500);
            answered = sendLine("1*5100" + time);
            if (answered) {
                Waits::DoEvents();
                Waits::Sleep(500);
            }
        }
        Link::ClosePort();
        return answered;
    }
    KeyTransmitter(true);
    // A keying failure skips every tone. The && chain stops at the first failed command, and the
    // lock code is played only after both commands were played.
    bool played = PortOpenFailed == 0 && playCommand("*5101", date) && playCommand("*5100", time);
    if (played)
        played = SendLockCode();
    KeyTransmitter(false);
    return played;
}

} // namespace SendData

namespace Upload {

QDateTime SystemTime() { return QDateTime::currentDateTime(); }

void SetClock(const Clock& now)
{
    using namespace Declarations;
    if (Link::RefuseWhileBusy())
        return;
    const bool serial = Link::SerialMode();
    if (!serial && !store.FileLoaded) {
        Dialogs::MsgBox("You do not have a DAT file open.\r\n\r\nIn DTMF mode the clock is set with the unlock, "
                        "lock and terminator codes of the DAT file: please open it first.",
                        Dialogs::Exclamation, "Set Clock");
        return;
    }
    Link::Operation op;
    bool sent = false;
    bool soundFailed = false;
    if (serial) {
        OpenSerialPort();
    } else {
        // Cleared before keying, so a failure left by an earlier operation is not taken for this
        // one.
        PortOpenFailed = 0;
        KeyTransmitter(true);
        if (PortOpenFailed == 0) {
            Waits::Sleep(TxTemp);
            soundFailed = !SendUnlockCode("1");
        }
    }
    if (PortOpenFailed == 0 && !soundFailed) {
        sent = SendData::SetControllerClock(now());
        // A failure here counts as a sound failure only in DTMF mode while the port is still good.
        soundFailed = !serial && !sent && PortOpenFailed == 0;
    }
    if (sent && PortOpenFailed == 0)
        Dialogs::MsgBox("Clock and Calendar have been successfully set", Dialogs::Information, "Done");
    // Cleared whether or not the run succeeded, so the next command starts with the flag clear.
    PortOpenFailed = 0;
    if (!serial)
        KeyTransmitter(false);
    Link::ClosePort();
    // Told only now, so no box holds the transmitter keyed.
    if (soundFailed)
        ReportSoundFailure();
}

} // namespace Upload
