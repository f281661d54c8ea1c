/*
 * Loads the DAT file into the store in a fixed order. FileLoad opens one batch copy and refuses it
 * if it is unreadable or binary. Under a LoadScope it then clears the data, reads the version keys
 * and settles any firmware mismatch with the user, opens the error log, takes the equipment
 * options and DVR write flag, copies the macro function table and runs each group reader in
 * readOrder. Keys written along the way stay in the copy until the commit at the end, and step
 * names the stage for the error report if anything throws.
 */
#include "store/dat_reader.h"

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/text.h"
#include "store/dat_groups.h"
#include "store/dat_load_file.h"
#include "store/error_log.h"
#include "store/option_menus.h"
#include "store/store.h"
#include "store/system_error.h"
#include "store/viewer.h"
#include "tables/init_macros.h"

#include <charconv>
#include <chrono>
#include <thread>

namespace Declarations {

// A replaceable hook, by default a 100 ms sleep, run before each comparison of the firmware
// version with the program prefix; assigning an empty function removes the wait.
std::function<void()> VersionCheckPause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };

namespace {

using GroupReader = void (*)();

// The item groups in the order the reader takes them. Equipment options are
// known before the first group; ISDSelect (special codes) before the
// voice-recorder tables.
const GroupReader readOrder[] = {
    Dat::ReadTimerItems,         Dat::ReadSchedulerItems, Dat::ReadAnalogItems,      Dat::ReadRemoteItems,
    Dat::ReadIdentifierItems,    Dat::ReadUnlockItems,    Dat::ReadSpecialCodeItems, Dat::ReadMacroItems,
    Dat::ReadCourtesyItems,      Dat::ReadRssiItems,      Dat::ReadDtmfItems,        Dat::ReadPortSwitchItems,
    Dat::ReadVoiceRecorderItems,
};

const char* const versionTitle = "VERSION DIFFERENCE";

std::string withoutDots(std::string s)
{
    std::erase(s, '.');
    return s;
}

// 7.38 and 738 both give "738"; a missing key gives "0". Fifteen significant
// digits, so that 7.36 is not written as 7.359999999999999.
std::string convertedMarker(const std::string& text)
{
    // Sixty-four characters hold any double in this format, so the conversion cannot run out of
    // room; readMacro later compares the result numerically with 738 to decide on the old-format
    // conversion.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, Numbers::Val(text), std::chars_format::general, 15);
    return withoutDots(std::string(buf, res.ptr));
}

// Every key the reader writes goes to the Version section of the loaded copy and reaches the file
// only on commit.
void write(const std::string& key, const std::string& value) { Dat::WriteKey("Version", key, value); }

// False when the user refuses a file of another firmware version.
bool versionAccepted()
{
    const std::string prefix = store.ProgramVersionPrefix;
    // Repeats until an answer ends it. A typed version, even an empty or cancelled one, is checked
    // again on the next pass, as is an overwritten one, so an empty entry brings the first
    // question back.
    for (;;) {
        if (store.FirmwareVersion.empty()) {
            int answer = Dialogs::MsgBox("This DAT file does not have a Firmware version\r\n\r\n"
                                         "Would you like to enter the version manually now?",
                                         Dialogs::YesNo | Dialogs::Question, versionTitle);
            if (answer != Dialogs::Yes) {
                Dialogs::MsgBox("Editing a DAT file for one version of the firmware with Verivi for a different "
                                "version can create errors in your data\r\n\r\n"
                                "This Verivi is for Firmware version: "
                                    + prefix + "xx",
                                Dialogs::Critical | Dialogs::OKOnly, versionTitle);
                // Declining to type a version still accepts the file after the warning; only the
                // mismatch question can return false.
                return true;
            }
            auto typed = Dialogs::InputBox("Enter Firmware Version for this DAT file in format mnn where m is major "
                                           "version and nn is minor version (e.g., 528)",
                                           "Enter Firmware Version", "");
            // Dots go and blanks are trimmed, so " 5.28 " is stored as "528".
            store.FirmwareVersion = std::string(Text::TrimBlanks(withoutDots(typed.ok ? typed.text : std::string())));
            write("FirmwareVersion", store.FirmwareVersion);
            continue;
        }
        VersionCheckPause();
        if (store.FirmwareVersion.starts_with(prefix))
            return true;
        int answer = Dialogs::MsgBox(
            "This version of Verivi is for use with Firmware version " + prefix + "xx\r\n"
                + "This DAT file is for Firmware version " + store.FirmwareVersion + "\r\n\r\n"
                + "This version of the Verivi is NOT consistent with the Firmware version of the DAT file\r\n"
                + "Editing the DAT file with this version of the Verivi could create errors in your data\r\n\r\n"
                + "Do you wish to continue editing this DAT file?",
            Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2, versionTitle);
        // Refusing returns false, and FileLoad then clears the data and reports the file refused.
        if (answer != Dialogs::Yes)
            return false;
        answer = Dialogs::MsgBox("Do you wish to have Verivi overwrite the Version settings in your loaded dat file "
                                 "(this will prevent this error from occuring when you open this dat file in the "
                                 "future)?",
                                 Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2, versionTitle);
        // Continuing without the rewrite accepts this load but leaves the file's version, so the
        // same question comes at the next load.
        if (answer != Dialogs::Yes)
            return true;
        // The store and both keys take "770", and the loop then compares that value with the
        // prefix like any other.
        store.FirmwareVersion = "770";
        write("FirmwareVersion", "770");
        write("VeriviVersion", "770");
    }
}

// One equipment option: its Version key, the Store flag and option menu pair it sets, the step
// text reported on failure, and the question and title used when the file has no answer.
struct EquipmentOption {
    const char* key;
    bool Store::*option;
    OptionMenuPair OptionMenuState::*menu;
    const char* step;
    const char* question;
    const char* title;
};

// Taken in this order before any group is read; ReadMacroItems, for one, reads the extended macros
// only when HasEEPROM is set.
const EquipmentOption equipmentOptions[] = {
    {"HasRTC", &Store::HasRTC, &OptionMenuState::RTC, "Determine RTC",
     "Is this file for a controller with an RTC installed?", "RTC Installed?"},
    {"HasZE7", &Store::HasZE7, &OptionMenuState::ZE7, "Determine ZE7",
     "Is this file for a controller with an ZE7 installed?", "ZE7 Installed?"},
    {"HasEEPROM", &Store::HasEEPROM, &OptionMenuState::EEPROM, "Determine EEPROM",
     "Is this file for a controller with External EEPROM installed?", "EEPROM Installed?"},
};

// The file's own value decides; without one the user is asked and the
// answer kept in the file.
void takeEquipmentOption(const EquipmentOption& o, std::string& step)
{
    step = o.step;
    OptionMenuPair& menu = optionMenus.*(o.menu);
    menu.yesChecked = menu.noChecked = false;
    std::string value = Dat::ReadKey("Version", o.key);
    bool on;
    // Only "0" or "1" count as an answer; an empty or any other value makes the program beep and
    // ask.
    if (value == "0" || value == "1") {
        on = value == "1";
    } else {
        Dialogs::Beep();
        on = Dialogs::MsgBox(o.question, Dialogs::YesNo | Dialogs::Question, o.title) == Dialogs::Yes;
        // The answer is kept in the copy so that, once committed, the next load does not ask
        // again.
        write(o.key, on ? "1" : "0");
    }
    store.*(o.option) = on;
    menu.yesChecked = on;
    menu.noChecked = !on;
    menu.enabled = true;
}

// Unlike the equipment options, a missing or other value asks nothing. DVRWrite is left as it was
// and both menu checks stay off, though the menu is still enabled.
void takeDvrWrite(std::string& step)
{
    step = "Determine DVR Write";
    OptionMenuPair& menu = optionMenus.DVR;
    menu.yesChecked = menu.noChecked = false;
    std::string value = Dat::ReadKey("Version", "DVRWrite");
    if (value == "0" || value == "1") {
        store.DVRWrite = value == "1";
        menu.yesChecked = store.DVRWrite;
        menu.noChecked = !store.DVRWrite;
    }
    menu.enabled = true;
}

void offerReport()
{
    int answer = Dialogs::MsgBox(
        "There were errors and/or warnings in your dat file and default values have been assigned.\r\n\r\n"
        "RESAVE YOUR DAT FILE IN ORDER TO UPDATE IT WITH THOSE CHANGES AND THEN DO A COMPLETE UPLOAD TO PROGRAM "
        "CONTROLLER WITH THOSE CHANGES\r\n\r\n"
        "The error log is located at \r\n"
            + store.ErrorLogPath
            + "\r\n\r\n"
              "Do you want to view the error log now?\r\n"
              "  YES to view error log\r\n"
              "  NO to bypass viewing for now\r\n"
              "  (you can always view it later by clicking File|View Error Log\r\n"
              "   or by opening it with gedit, kate or some other text editor)",
        Dialogs::YesNo | Dialogs::Exclamation, "DAT File Errors");
    if (answer == Dialogs::Yes)
        OpenInViewer(store.ErrorLogPath);
}

// A file that cannot be read, or that holds binary data, is refused before
// the store changes, and nothing is ever written to it.
void refuseFile(const IniFile::Batch& file)
{
    // An unreadable file reports its read error; a readable one reaching here held a NUL byte.
    const std::string text = file.readable()
        ? "The file is not a DAT file\r\n\r\n" + file.path()
            + "\r\n\r\nIt holds binary data (a NUL byte).  Nothing was loaded and the file was not changed."
        : "The file could not be read\r\n\r\n" + file.path() + "\r\n\r\n" + file.readError() + ".  Nothing was loaded.";
    Dialogs::MsgBox(text, Dialogs::OKOnly | Dialogs::Exclamation, "File Open Error");
    store.FileLoaded = false;
}

} // namespace

// When option is given, it is set on the batch before the scope opens, so ReadKey sees it as if
// the file held it; like the other keys, it reaches the file only with commit.
LoadResult FileLoad(const std::optional<VersionKey>& option)
{
    // Declared outside the try so the handler can name the step the load reached.
    std::string step;
    try {
        // One copy of the file for the whole load; what the load writes
        // reaches the file only when the load has run to its end.
        IniFile::Batch file(store.DatFilePath);
        if (!file.readable() || file.holdsNul()) {
            refuseFile(file);
            return LoadResult::Refused;
        }
        if (option)
            file.set("Version", option->key, option->value);
        // The scope lives inside the try block, so it is undone before the handler runs, and a
        // throw leaves the batch without its commit.
        Dat::LoadScope scope(file);
        ClearData();
        store.LoadErrorsFound = store.LoadWarningsFound = false;
        store.LockTerminatorConflict = false;

        step = "Firmware Version";
        store.FirmwareVersion = Dat::ReadKey("Version", "FirmwareVersion");
        store.Converted = convertedMarker(Dat::ReadKey("Version", "Converted"));
        // After a refusal the store is cleared again, so nothing read from this file stays.
        if (!versionAccepted()) {
            ClearData();
            return LoadResult::Refused;
        }

        step = "Open Error File";
        store.ErrorLogPath = ProgramFolder::file("error.log");
        OpenErrorLog();
        WriteErrorLogHeader();

        for (const EquipmentOption& o : equipmentOptions)
            takeEquipmentOption(o, step);
        takeDvrWrite(step);
        Init_Macros::CopyFunctionTable();
        // Clearing the step means an exception from a group reader is reported with an empty step.
        step.clear();

        for (GroupReader read : readOrder)
            read();
        // The log is complete and closed before the commit and before offerReport can open it in
        // the viewer.
        FlushErrorLog();
        CloseErrorLog();
        // A file that cannot take the load's keys (read-only) stays as it
        // is; the store holds what was read, and the next load asks again.
        file.commit();

        if (store.LoadErrorsFound || store.LoadWarningsFound)
            offerReport();
        store.LoadErrorsFound = store.LoadWarningsFound = false;
        store.FileLoaded = true;
        return LoadResult::Loaded;
    } catch (...) {
        // Any exception inside the try ends here: the error log is closed, the user is told the
        // data is unusable, and the result is Fatal.
        ShowSystemError("Declarations", "FileLoad", step, "");
        CloseErrorLog();
        Dialogs::MsgBox("An error occurred while loading from dat file:\r\n\r\n" + store.DatFilePath
                            + "\r\n\r\nTHE DATA FROM THE dat FILE IS INCOMPLETE OR ERRONEOUS.  DO NOT USE IT!!!\r\n"
                              "The program will now terminate.  Please check the dat file for errors, and the run "
                              "the program again.\r\n"
                              "If the error continues, please notify Raduva and make sure you give them the "
                              "information above.",
                        Dialogs::Critical | Dialogs::OKOnly, SystemErrorTitle);
        return LoadResult::Fatal;
    }
}

} // namespace Declarations
