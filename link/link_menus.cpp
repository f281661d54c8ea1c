/*
 * Keeps the Configure menu's link check marks and applies its clicks. Each click first refuses
 * while a link operation runs, then sets the shared link settings and writes them to verivi.ini.
 * The port and line clicks also update the marks and call changed so the window redraws. Choosing
 * a serial port ends DTMF mode, and choosing a PTT port or line starts it. CheckComPort tests a
 * newly chosen port by opening and closing the shared main port.
 */
#include "link/link_menus.h"

#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/serial_control.h"
#include "store/settings_file.h"

#include <cmath>
#include <string>

namespace {
const char* const Section = "Main";

// The path is built on each call, so every read and write goes to verivi.ini in the program
// folder.
std::string iniFile() { return ProgramFolder::file("verivi.ini"); }
std::string read(const char* key) { return Declarations::ReadSetting(Section, key, iniFile()); }
void write(const char* key, const std::string& value) { Declarations::WriteSetting(Section, key, value, iniFile()); }

// The arrays hold 9 entries so a port number indexes them directly; entry 0, meaning no port, is
// never marked.
bool inMenu(int index) { return index >= 1 && index <= 8; }

// One pause box. Cancel changes nothing (nullopt).
std::optional<std::string> askDelay(const std::string& title, const std::string& defaultText)
{
    auto r = Dialogs::InputBox("Enter the delay time in milliseconds", title, defaultText);
    if (!r.ok)
        return std::nullopt;
    return r.text;
}
} // namespace

void LinkMenus::changed()
{
    if (onMarksChanged)
        onMarksChanged();
}

bool LinkMenus::comChecked(int index) const { return inMenu(index) && com_[index]; }
bool LinkMenus::dtmfComChecked(int index) const { return inMenu(index) && dtmfCom_[index]; }

void LinkMenus::fClearSerialPortChecks() { com_.fill(false); }
void LinkMenus::fClearDTMFPortChecks() { dtmfCom_.fill(false); }

// A WhichSend other than 1 or 2 leaves the DTR and RTS marks as they were.
void LinkMenus::ShowSettings()
{
    using namespace Declarations;
    fClearSerialPortChecks();
    if (inMenu(ComPort))
        com_[ComPort] = true;
    fClearDTMFPortChecks();
    if (inMenu(DTMFComPort))
        dtmfCom_[DTMFComPort] = true;
    if (WhichSend == 1) {
        dtr_ = true;
        rts_ = false;
    } else if (WhichSend == 2) {
        dtr_ = false;
        rts_ = true;
    }
    changed();
}

void LinkMenus::mnuCom_Click(int index)
{
    if (Link::RefuseWhileBusy() || !inMenu(index))
        return;
    // The globals change before CheckComPort, which reads them: with ComPort now nonzero, it tests
    // this serial port.
    Declarations::ComPort = static_cast<int16_t>(index);
    Declarations::DTMFComPort = 0;
    CheckComPort();
    write("ComPort", std::to_string(index));
    write("DTMFComPort", "0");
    // Serial mode clears every PTT port and line mark, since the radio path is off.
    fClearSerialPortChecks();
    com_[index] = true;
    dtr_ = false;
    rts_ = false;
    fClearDTMFPortChecks();
    changed();
}

void LinkMenus::mnuDTMFCom_Click(int index)
{
    if (Link::RefuseWhileBusy() || !inMenu(index))
        return;
    // ComPort 0 makes CheckComPort test the PTT port just chosen.
    Declarations::DTMFComPort = static_cast<int16_t>(index);
    Declarations::ComPort = 0;
    CheckComPort();
    write("DTMFComPort", std::to_string(index));
    write("ComPort", "0");
    fClearDTMFPortChecks();
    dtmfCom_[index] = true;
    fClearSerialPortChecks();
    changed();
}

// Picking a line enters DTMF mode but keeps DTMFComPort, so the PTT port mark stays.
void LinkMenus::mnuUseDTMFDTR_Click()
{
    if (Link::RefuseWhileBusy())
        return;
    Declarations::WhichSend = 1;
    Declarations::ComPort = 0;
    write("WhichSend", "1");
    write("ComPort", "0");
    fClearSerialPortChecks();
    dtr_ = true;
    rts_ = false;
    changed();
}

void LinkMenus::mnuUseDTMFRTS_Click()
{
    if (Link::RefuseWhileBusy())
        return;
    Declarations::WhichSend = 2;
    Declarations::ComPort = 0;
    write("WhichSend", "2");
    write("ComPort", "0");
    fClearSerialPortChecks();
    dtr_ = false;
    rts_ = true;
    changed();
}

void LinkMenus::mnuSerialDelay_Click()
{
    if (Link::RefuseWhileBusy())
        return;
    std::string text = std::to_string(Declarations::SerialDelay);
    // Asks again until the entry rounds to at most 1 or Cancel is pressed, showing the last entry
    // each time. Example: "5" asks again; "0.6" rounds to 1 and is taken, giving a delay of 1;
    // "abc" reads as 0 and is taken.
    for (;;) {
        auto r = Dialogs::InputBox("Enter the delay time in milliseconds (1ms max)", "Serial Port Delay", text);
        if (!r.ok)
            return;
        text = r.text;
        // The whole value counts: one too large for the setting is still
        // greater than 1.
        if (std::nearbyint(Link::LeadingNumber(text)) <= 1)
            break;
        Dialogs::MsgBox("Value may be no greater than 1", Dialogs::OKOnly, "Verivi");
    }
    Declarations::SerialDelay = Link::SerialDelaySetting(text);
    // The text is saved as typed, so the file holds what the user entered rather than the value in
    // use.
    write("SerialDelay", text);
}

void LinkMenus::mnuDTMFDelay_Click()
{
    if (Link::RefuseWhileBusy())
        return;
    // The box starts from the saved text, not from the value in use.
    auto text = askDelay("DTMF Interdigit Delay", read("DTMFDelay"));
    if (!text)
        return;
    Declarations::DTMFDigitDelay = Link::DtmfDelaySetting(*text);
    write("DTMFDelay", *text);
}

void LinkMenus::mnuConfigureTXDelay_Click()
{
    if (Link::RefuseWhileBusy())
        return;
    auto text = askDelay("KeyUp Delay", read("TxTemp"));
    if (!text)
        return;
    // The key-up delay shares the interdigit delay's 10 s limit.
    Declarations::TxTemp = Link::DtmfDelaySetting(*text);
    write("TxTemp", *text);
}

void LinkMenus::CheckComPort()
{
    SerialControl& port = SerialControl::main();
    // In serial mode the serial port is tested; in DTMF mode the PTT port is tested.
    const int tested = Declarations::ComPort == 0 ? Declarations::DTMFComPort : Declarations::ComPort;
    try {
        // A port that is already open is not reconfigured or tested, only closed.
        if (!port.isOpen()) {
            port.setCommPort(tested);
            // The test must not key a transmitter wired to the port.
            port.setDTREnable(false);
            port.setRTSEnable(false);
            port.open();
        }
        port.close();
    } catch (...) {
        port.close();
        // The box says what holds: a missing port, or one that is there but
        // may not be opened.
        const std::string com = "ComPort " + std::to_string(tested);
        std::string text;
        switch (port.lastOpenFailure()) {
        case SerialControl::OpenFailure::NoDevice:
            text = com
                + " does not currently exist on this system.\r\n\r\nThis is normal if you are using a USB "
                  "cable and you do not currently have the cable plugged into the computer.";
            break;
        case SerialControl::OpenFailure::NoPermission:
            text = com + " exists on this system but you do not have permission to open it.";
            break;
        case SerialControl::OpenFailure::InUse: text = com + " is in use by another program."; break;
        default: text = com + " could not be opened."; break;
        }
        text += "\r\n\r\nDevice tried: " + SerialControl::devicePath(tested);
        if (port.lastOpenFailure() == SerialControl::OpenFailure::NoPermission)
            text += "\r\n" + Link::PortFailureReason(SerialControl::OpenFailure::NoPermission);
        Dialogs::MsgBox(text, Dialogs::Information, "Com Port");
    }
}
