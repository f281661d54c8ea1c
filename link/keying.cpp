#include "link/keying.h"

#include "link/dtmf_keys.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/tones.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "store/store.h"

namespace Declarations {

namespace {

constexpr int16_t True = -1;
constexpr int16_t False = 0;
const char* const CRLF = "\r\n";

std::string pttFailureText(int port)
{
    std::string t;
    t += "COM" + std::to_string(port) + " could not be opened to key the transmitter" + CRLF;
    t += CRLF;
    t += std::string("This is most likely caused by one of the following reasons:") + CRLF;
    t += std::string("1. Your serial cable (or USB cable) is not connected to the computer") + CRLF;
    t += std::string("2. You have configured Verivi with the wrong DTMF port (Configure Verivi --> Use DTMF --> "
                     "Com # For PTT)") + CRLF;
    t += std::string("3. You are using a USB cable and have not loaded the drivers for the USB-to-serial adapter") +
         CRLF;
    t += std::string("4. You do not have power to the VU40") + CRLF;
    t += std::string("5. Your USB-to-serial adapter is not working properly (often happens with less expensive "
                     "adapters based on the 'Prolific' adapter chip)") + CRLF;
    t += std::string("6. The serial port is in use by another program") + CRLF;
    t += std::string("7. The serial port exists but you do not have permission to open it (your user must be in "
                     "the 'dialout' group)") + CRLF;
    t += CRLF;
    t += "Please check your connections and try again";
    return t;
}

struct LineNotSet {};

std::string trimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Each character is its own key; the terminator follows.
bool playCode(const std::string& code)
{
    for (char c : code)
        if (!PlayDTMFDigit(std::string(1, c)))
            return false;
    return PlayDTMFDigit(store.Terminator);
}

} // namespace

void KeyTransmitter(bool keyOn)
{
    SerialControl& port = SerialControl::main();
    try {
        if (!port.isOpen())
            port.setCommPort(DTMFComPort);
        if (keyOn) {
            const bool dtr = WhichSend == 1;
            bool set = port.setDTREnable(dtr);
            set = port.setRTSEnable(!dtr) && set;
            if (!port.isOpen()) {
                port.open();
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
        Dialogs::MsgBox(pttFailureText(DTMFComPort), Dialogs::Exclamation, "Com Port for PTT Port Error");
        PortOpenFailed = True;
        return;
    }
    PortOpenFailed = False;
}

bool PlayDTMFDigit(std::string key)
{
    Waits::Sleep(DTMFDigitDelay);
    bool played = true;
    if (const auto tones = DtmfKeys::tonesOf(key))
        played = modBox::PlayDualTone(int16_t(tones->row), int16_t(tones->column), 0.1);
    Waits::DoEvents();
    return played;
}

bool SendUnlockCode(const std::string& port)
{
    const int n = Numbers::Clamp<int>(Numbers::ValRounded(port), -1, 4);
    const std::string code = trimBlanks(store.CurrentPortUnlock[n]);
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
