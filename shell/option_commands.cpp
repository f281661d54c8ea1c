/*
 * Holds the table of equipment-option menu items and the command that applies one. The command
 * checks for an open file, the unapplied-changes guard and unsaved changes. It asks for
 * confirmation only when a board option actually changes its value. It then reloads the DAT file
 * with the new Version key passed as an override, which the reader writes only with a load that
 * succeeded.
 */
#include "shell/option_commands.h"

#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "store/store.h"

namespace Shell {

using Declarations::store;

// The order must follow the enum, with yes before no, because optionChoice indexes it as option*2
// + (yes ? 0 : 1).
const std::array<OptionChoice, 8> OptionChoices = {{
    {EquipmentOption::RTC, true, "HasRTC", "Change RTC Status",
     "You are changing this file from RTC-NO (the controller does NOT have an RTC) to RTC-YES (the controller "
     "HAS an RTC).",
     "  This will provide access to message macros 41-70, remote base memories 11-40, and DTMF 21-50",
     "CANCEL to cancel the change and leave the file as RTC-NO"},
    {EquipmentOption::RTC, false, "HasRTC", "Change RTC Status",
     "You are changing this file from RTC-YES (the controller HAS an RTC) to RTC-NO (the controller does NOT "
     "have an RTC).",
     "  This will block access to message macros 41-70, remote base memories 11-40, and DTMF 21-50",
     "CANCEL to cancel the change and leave the file as RTC-YES"},
    {EquipmentOption::ZE7, true, "HasZE7", "Change ZE7 Status",
     "You are changing this file from NO (the controller DOES NOT have an ZE7) to YES (the controller DOES have "
     "an ZE7).",
     "  This will allow access to all Autopatch sections", "CANCEL to cancel the change and leave the file as NO"},
    {EquipmentOption::ZE7, false, "HasZE7", "Change ZE7 Status",
     "You are changing this file from YES (the controller HAS an ZE7) to NO (the controller does NOT have an "
     "ZE7).",
     "  This will block access to all Autopatch sections", "CANCEL to cancel the change and leave the file as YES"},
    {EquipmentOption::EEPROM, true, "HasEEPROM", "Change External EEPROM Status",
     "You are changing this file from EEPROM-NO (the controller does NOT have External EEPROM installed) to "
     "EEPROM-YES (the controller HAS have external EEPROM).",
     "  This will provide access to Macros 91 - 105", "CANCEL to cancel the change and leave the file as EEROM-NO"},
    {EquipmentOption::EEPROM, false, "HasEEPROM", "Change External EEPROM Status",
     "You are changing this file from EEPROM-YES (the controller HAS External EEPROM installed) to EEPROM-NO "
     "(the controller does NOT have external EEPROM).",
     "  This will block access to Macros 91 - 105", "CANCEL to cancel the change and leave the file as EEROM-YES"},
    {EquipmentOption::DVR, true, "DVRWrite", nullptr, nullptr, nullptr, nullptr},
    {EquipmentOption::DVR, false, "DVRWrite", nullptr, nullptr, nullptr, nullptr},
}};

const OptionChoice& optionChoice(EquipmentOption option, bool yes)
{
    // Example: EEPROM is 2 and no adds 1, so index 5, the EEPROM-NO entry.
    return OptionChoices[static_cast<size_t>(option) * 2 + (yes ? 0 : 1)];
}

std::string ConfirmationText(const OptionChoice& c)
{
    // Choose calls this only for entries whose title is set, since the DVR entries hold null
    // texts.
    return std::string(c.fromTo) + c.effect + "\r\n\r\nPlease confirm this change\r\n\r\n"
        + "OK to confirm that you want to make the change\r\n" + c.cancelNote;
}

bool& OptionFlag(EquipmentOption option)
{
    switch (option) {
    case EquipmentOption::RTC: return store.HasRTC;
    case EquipmentOption::ZE7: return store.HasZE7;
    case EquipmentOption::EEPROM: return store.HasEEPROM;
    // DVR leaves the switch and gets DVRWrite below, as does any value outside the enum.
    case EquipmentOption::DVR: break;
    }
    return store.DVRWrite;
}

OptionCommands::OptionCommands(ShellHost& host, FileCommands& files) : host_(host), files_(files) {}

void OptionCommands::Choose(EquipmentOption option, bool yes)
{
    const OptionChoice& c = optionChoice(option, yes);
    const char* title = c.title ? c.title : "Change DVR Status";
    // The command rewrites and reloads the file: nothing unapplied or unsaved
    // may be lost on the way.
    if (RefuseWithoutDatFile(title))
        return;
    if (host_.fCheckUnappliedChanges() != 0)
        return;
    if (!files_.UnsavedChangesPrompt(UnsavedQuestion))
        return;
    // The confirmation appears only when the flag really changes; choosing the current state
    // reloads without asking.
    if (c.title && OptionFlag(option) != yes
        && Dialogs::MsgBox(ConfirmationText(c), Dialogs::OKCancel | Dialogs::Question | Dialogs::DefaultButton2,
                           c.title)
            != Dialogs::OK)
        return;

    // The key reaches the file with the reload, and only when the reload goes
    // through; a refused one leaves file, flag and menus as they were. A file
    // that could not take a new value is not reloaded.
    const std::string value = yes ? "1" : "0";
    // When the file already holds this value, the reload goes ahead; only a real change needs a
    // replaceable file, else the user is told and nothing is done.
    if (IniFile::read(store.DatFilePath, "Version", c.key) != value && !IniFile::replaceable(store.DatFilePath)) {
        Dialogs::MsgBox("The DAT file could not be written, nothing was changed:\r\n\r\n" + store.DatFilePath,
                        Dialogs::OKOnly | Dialogs::Exclamation, title);
        return;
    }
    // The reload reports its own outcome; a refused reload restores the earlier file, flag and
    // menus.
    files_.ReloadDatFile(Declarations::VersionKey{c.key, value});
}

} // namespace Shell
