/*
 * Runs the checks that come before the upload dialog opens. It refuses while another link
 * operation runs, without a loaded file, or with unapplied edits, then compares the file's
 * firmware version with the program's prefix. In serial mode it probes for external EEPROM, may
 * reload the file with that option on, and reads the controller's firmware and RTC-board versions.
 * Helpers report failure by throwing the empty tag types below, and the command catches them in
 * one place. The dialog opens only when every check passed.
 */
#include "upload/upload_command.h"

#include "link/download.h"
#include "link/exchange.h"
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/load_eram.h"
#include "link/serial_link.h"
#include "link/serial_timers.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "store/dat_reader.h"
#include "store/option_menus.h"
#include "store/settings_file.h"
#include "store/store.h"

#include <algorithm>

namespace Upload {

namespace {

const char* const CRLF = "\r\n";

// The main serial port, checked again between steps because the device can vanish partway through
// the command.
SerialControl& port() { return SerialControl::main(); }

// Thrown by the helpers below and caught only in mnuVU40Upload_Click, which turns each one into a
// message box or into the command's end value.
struct TimedOut {};
struct PortClosed {};
struct ProgramEnds {};

// The controller's answer, which ends with "+"; may come in pieces.
bool wholeAnswer(const std::string& reply) { return Link::EndsAnswer(reply); }
// Three characters, or an answer ended by "+".
bool threeCharacters(const std::string& reply) { return Link::EndsAnswer(reply) || reply.size() >= 3; }

// The reply of an exchange on the open port; 4 ticks of the serial timer end
// the wait.
std::string answerOf(const Link::Reply& reply)
{
    // Only an Answered reply yields text. PortGone becomes PortClosed and every other outcome a
    // timeout, so a caller either gets a string or unwinds to the command.
    switch (reply.outcome) {
    case Link::Outcome::Answered: return reply.text;
    case Link::Outcome::PortGone: throw PortClosed{};
    default: throw TimedOut{};
    }
}

// A line on the open port and its reply, polled with window events running
// and a wait of up to pollMs for input between reads.
Link::Reply ask(const std::string& line, int pauseAfterLineMs, int pollMs, bool (*complete)(const std::string&))
{
    Link::Request r;
    r.line = line;
    r.pauseAfterLineMs = pauseAfterLineMs;
    // Run on each pass with the text gathered so far; More keeps polling until the tick limit ends
    // the exchange.
    r.until = [complete](Link::Pass& pass) {
        return complete(pass.reply) ? Link::Verdict::Answered : Link::Verdict::More;
    };
    r.tickLimit = 4;
    r.pollMs = pollMs;
    return Link::Exchange(r);
}

// Shared by a timeout and by a vanished port that the probe has not already reported.
void timeoutBox()
{
    Dialogs::MsgBox("Unable to establish connection with controller. Please check serial connection and press "
                    "OK to continue.",
                    Dialogs::OKOnly, "Serial Timeout");
}

// Returns false only when the user answers No. An empty firmware version, or one that does not
// start with the program's prefix, asks Yes/No with No as the default, and Yes writes version
// settings into the DAT file before going on. With prefix "A", version "AB" passes silently while
// "BA" asks.
bool versionCheck()
{
    auto& store = Declarations::store;
    const std::string& prefix = store.ProgramVersionPrefix;
    const std::string proceed = std::string("Do you wish to proceed anyway? (if you do, your dat file will be updated "
                                            "with this version number)")
        + CRLF + "YES to proceed" + CRLF + "NO to cancel upload";
    // An empty version asks with the question icon; a version from another prefix asks with the
    // critical icon.
    if (store.FirmwareVersion.empty()) {
        const std::string text = std::string("The Firmware version is not defined") + CRLF
            + "This Verivi is for Firmware version: " + prefix + "xx" + CRLF + CRLF
            + "Uploading a DAT file for one version of the firmware with Verivi for a different "
              "version can create errors in your data"
            + CRLF + CRLF + proceed;
        if (Dialogs::MsgBox(text, Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2, "VERSION DIFFERENCE")
            != Dialogs::Yes)
            return false;
        Declarations::WriteSetting("Version", "VeriviVersion", "7.65", store.DatFilePath);
    } else if (store.FirmwareVersion.rfind(prefix, 0) != 0) {
        const std::string text = "This version of Verivi is for use with Firmware version " + prefix + "xx" + CRLF
            + "This DAT file is for Firmware version " + store.FirmwareVersion + CRLF + CRLF
            + "This version of the Verivi is NOT consistent with the Firmware version of the DAT "
              "file"
            + CRLF
            + "Uploading the DAT file with this version of the Verivi could create errors in your "
              "controller"
            + CRLF + CRLF + proceed;
        if (Dialogs::MsgBox(text, Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2, "VERSION DIFFERENCE")
            != Dialogs::Yes)
            return false;
        Declarations::WriteSetting("Version", "FirmwareVersion", "770", store.DatFilePath);
        Declarations::WriteSetting("Version", "VeriviVersion", "770", store.DatFilePath);
    }
    return true;
}

// External EEPROM found by the probe: the option goes on and the file is read
// again for the items only that option shows; every other item and every
// change flag stays as it was, unsaved edits included.
void switchEEPROMOn(UploadHost& host)
{
    // Every return path goes on to the dialog checks, except a fatal reload, which throws
    // ProgramEnds.
    auto& store = Declarations::store;
    // A copy of the items taken before the reload, so that edits not yet saved come back
    // afterwards.
    const Declarations::Items kept = store;
    const bool saved = store.DataSaved;
    // Written first, so that the reload reads the file with the option on.
    Declarations::WriteSetting("Version", "HasEEPROM", "1", store.DatFilePath);
    if (host.unloadForms)
        host.unloadForms();
    // The command catches ProgramEnds and returns EndProgram, so the caller ends the program.
    if (Declarations::FileLoad() == Declarations::LoadResult::Fatal)
        throw ProgramEnds{};
    store.HasEEPROM = true;
    Declarations::Items merged = kept;
    merged.ExtendedMacro = store.ExtendedMacro;
    merged.ExtendedMacroCode = store.ExtendedMacroCode;
    merged.ExtendedMacroChanged = store.ExtendedMacroChanged;
    merged.ExtendedMacroCodeChanged = store.ExtendedMacroCodeChanged;
    // Indices 91 to 105 are the only PortToAllow entries taken from the reload; all other entries
    // come from the copy.
    for (int i = 91; i <= 105; ++i) {
        merged.PortToAllow[i] = store.PortToAllow[i];
        merged.PortToAllowChanged[i] = store.PortToAllowChanged[i];
    }
    // Assigning through the Items base replaces the item fields only, and leaves Store's own
    // members as the reload set them.
    static_cast<Declarations::Items&>(store) = merged;
    // Keeps the saved state from before the reload, since the unsaved edits came back with the
    // copy.
    store.DataSaved = saved;
    Declarations::optionMenus.EEPROM.yesChecked = true;
    Declarations::optionMenus.EEPROM.noChecked = false;
    if (host.reloaded)
        host.reloaded();
}

// Serial mode: the probe and the two version reads. False when the command
// ends here (the user was told, or the port is gone).
bool talkToController(UploadHost& host, int& firmware, std::string& rtcVersion)
{
    auto& store = Declarations::store;
    // No box is shown here for any false return; the dialog simply stays closed.
    if (!Link::ProbeEEPROM(Link::UploadProbe))
        return false;

    if (!port().isOpen())
        return false;
    for (int i = 0; i < 2; ++i) {
        Declarations::SendStr("4*67786\r");
        Waits::Sleep(100);
    }
    const std::string fileValue = Declarations::ReadSetting("Version", "HasEEPROM", store.DatFilePath);
    // Only a YES reply, with the file not already holding "1", reloads the file. A file already
    // set, or any other reply, leaves the store as it is.
    if (LoadEram::EEPROMProbeReply == "YES" && fileValue != "1")
        switchEEPROMOn(host);
    Waits::Sleep(100);

    if (!port().isOpen())
        return false;
    // The version is asked twice; the first answer is not used.
    Link::VersionAsk version{.opening = {},
                             .pauseAfterLineMs = 100,
                             .tickLimit = 4,
                             .pollMs = 10,
                             .complete = wholeAnswer,
                             .acknowledge = false,
                             .tickTest = Link::TickTest::BeforeEvents};
    // The answer's text is dropped, yet a timeout or a lost port still throws here.
    answerOf(Link::AskVersion(version));
    version.pauseAfterLineMs = 0;
    version.pollMs = 50;
    const std::string reply = answerOf(Link::AskVersion(version));
    store.FirmwareVersion = Link::UploadVersionOf(reply);
    // Rounded to the nearest whole number: a Val of 760.6 plus 0.5 truncates to 761.
    firmware = int(Numbers::Val(store.FirmwareVersion) + 0.5);

    Link::OpenPortIfClosed();
    Waits::Sleep(100);
    if (!port().isOpen())
        return false;
    // A three-character answer is accepted without its closing "+", and only the first three
    // characters are kept, so "5.1+" becomes "5.1".
    rtcVersion = answerOf(ask("1GetRTCVersion", 100, 50, threeCharacters)).substr(0, 3);
    return true;
}

} // namespace

// Returns EndProgram only when the reload of the file failed fatally; every other path, refusals
// and errors included, returns Done.
CommandEnd mnuVU40Upload_Click(UploadHost& host)
{
    if (Link::RefuseWhileBusy())
        return CommandEnd::Done;
    // A scoped object that lives until the function returns, which includes the time the dialog is
    // open.
    Link::Operation busy;
    auto& store = Declarations::store;
    SerialTimers& timers = SerialTimers::main();
    if (!store.FileLoaded) {
        Dialogs::MsgBox("You do not have a DAT file open to be loaded to the controller", Dialogs::Exclamation,
                        "Controller Update Error");
        return CommandEnd::Done;
    }
    // A host without the guard lets the command go on.
    if (host.checkUnappliedChanges && host.checkUnappliedChanges() != 0)
        return CommandEnd::Done;
    Link::OpenPortIfClosed();
    bool show = false;
    // The RTC board's firmware ("5.1": the RTC-board items use the RTC-board wait).
    std::string rtcVersion;
    CommandEnd end = CommandEnd::Done;
    try {
        if (versionCheck()) {
            if (!Link::SerialMode()) {
                show = true;
            } else {
                int firmware = 0;
                if (talkToController(host, firmware, rtcVersion)) {
                    // Firmware of 761 or above shows the dialog; lower firmware gets an
                    // information box and the dialog stays closed.
                    if (firmware < 761) {
                        const std::string& v = store.FirmwareVersion;
                        // Shows the first character, a dot and the last three characters, so
                        // "7123" shows as "7.123"; a version of three characters or fewer is shown
                        // whole after the dot.
                        Dialogs::MsgBox("The firmware version installed in your VU40 is " + v.substr(0, 1) + "."
                                            + (v.size() > 3 ? v.substr(v.size() - 3) : v)
                                            + " This version Verivi is not compatible - Firmware Version must be "
                                              "7.65 or later.",
                                        Dialogs::Information, "");
                    } else {
                        show = true;
                    }
                }
            }
        }
    } catch (const TimedOut&) {
        timeoutBox();
    } catch (const PortClosed&) {
        // A device that vanished under a read is told once, as the probe tells it.
        if (!Link::PortFailureReported())
            timeoutBox();
    } catch (const ProgramEnds&) {
        end = CommandEnd::EndProgram;
    }
    // Reached after every outcome of the try, so the serial timer is stopped and its tick count
    // cleared before the dialog opens or the command ends.
    timers.enable1(false);
    Declarations::SerialTimerTicks = 0;
    // controllerHasClock runs only when the dialog was shown and reported a clock; a host missing
    // either callback skips it.
    if (show && host.showDialog && host.showDialog(rtcVersion) && host.controllerHasClock)
        host.controllerHasClock();
    return end;
}

} // namespace Upload
