/*
 * Drives the radio path: a serial port's DTR or RTS line keys the transmitter, and DTMF keys are
 * played as dual tones through the sound output. KeyTransmitter opens or closes the shared main
 * SerialControl and records the outcome in PortOpenFailed. The code senders play each character
 * through PlayDTMFDigit, which waits the interdigit delay first. The unlock and lock senders play
 * only in DTMF mode, when ComPort is 0.
 */
#include "link/keying.h"

#include "link/dtmf_keys.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/tones.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/serial_control.h"
#include "platform/text.h"
#include "platform/waits.h"
#include "store/store.h"

namespace Declarations {

namespace {

struct LineNotSet {};

// Each character is its own key; the terminator follows.
bool playCode(const std::string& code)
{
    for (char c : code)
        if (!PlayDTMFDigit(std::string(1, c)))
            return false;
    return PlayDTMFDigit(store.Terminator);
}

void reportKeyingFailure(const SerialControl& port)
{
    Dialogs::MsgBox(
        Link::PortOpenFailureText("COM" + std::to_string(DTMFComPort) + " could not be opened to key the transmitter",
                                  "DTMF port (Configure Verivi --> Use DTMF --> Com # For PTT)", port),
        Dialogs::Exclamation, "Com Port for PTT Port Error");
}

} // namespace

void KeyTransmitter(bool keyOn)
{
    SerialControl& port = SerialControl::main();
    // Port 0 is no port: naming "COM0" would send the user after a device.
    if (keyOn && !port.isOpen() && DTMFComPort < 1) {
        Dialogs::MsgBox("No port is chosen to key the transmitter.\r\n\r\n"
                        "Choose the port wired to the transmitter's keying line in the Configure Verivi menu, under "
                        "Use DTMF (Use Com1 for PTT to Use Com8 for PTT), and try again.",
                        Dialogs::Exclamation, "Com Port for PTT Port Error");
        PortOpenFailed = True;
        return;
    }
    try {
        if (!port.isOpen())
            port.setCommPort(DTMFComPort);
        if (keyOn) {
            const bool dtr = WhichSend == 1;
            bool set = port.setDTREnable(dtr);
            // Both setters run whatever the first one returned, because the call sits on the left
            // of the &&; a failure of either leaves set false.
            set = port.setRTSEnable(!dtr) && set;
            if (!port.isOpen()) {
                port.open();
                // Opening is when the lines take effect, so the open port's own report replaces
                // the setters' results.
                set = port.linesSet();
            }
            // A transmitter that cannot be keyed would send the tones nowhere.
            if (!set)
                throw LineNotSet{};
        } else if (port.isOpen()) {
            port.close();
        }
    } catch (...) {
        port.close();
        reportKeyingFailure(port);
        PortOpenFailed = True;
        return;
    }
    PortOpenFailed = False;
}

bool SendToKeyingPort(const std::string& text)
{
    SerialControl& port = SerialControl::main();
    // A closed port writes nothing, yet the pause still runs and true is returned.
    try {
        if (port.isOpen())
            port.output(text);
    } catch (...) {
        port.close();
        reportKeyingFailure(port);
        PortOpenFailed = True;
        return false;
    }
    Waits::Sleep(SerialDelay);
    return true;
}

bool PlayDTMFDigit(std::string key)
{
    Waits::Sleep(DTMFDigitDelay);
    bool played = true;
    // A text that tonesOf maps to no pair plays nothing and still counts as played.
    if (const auto tones = DtmfKeys::tonesOf(key))
        played = modBox::PlayDualTone(int16_t(tones->row), int16_t(tones->column), 0.1);
    Waits::DoEvents();
    return played;
}

bool SendUnlockCode(const std::string& port)
{
    // The port text is rounded and clamped, so "2" selects entry 2 and "9" selects entry 4.
    const int n = Numbers::Clamp<int>(Numbers::ValRounded(port), -1, 4);
    const std::string code = std::string(Text::TrimBlanks(store.CurrentPortUnlock[n]));
    bool played = true;
    if (ComPort == 0)
        played = playCode(code);
    Waits::DoEvents();
    return played;
}

bool SendLockCode()
{
    if (ComPort != 0)
        return true;
    return playCode(store.Lock);
}

} // namespace Declarations
