#pragma once
// The RTC, Autopatch, EEPROM and DVR menus: each records one equipment
// option in the open DAT file and reloads the file for the new equipment.
#include "shell/file_commands.h"

#include <array>

namespace Shell {

enum class EquipmentOption { RTC, ZE7, EEPROM, DVR };

struct OptionChoice {
    EquipmentOption option;
    bool yes; // RTC-YES, Yes, Write DVR Track info
    const char* key; // DAT key in section Version
    const char* title; // confirmation title; nullptr: no confirmation
    const char* fromTo; // what changes
    const char* effect; // what it opens or blocks (begins with two blanks)
    const char* cancelNote; // what Cancel leaves
};

// The eight menu items, in menu order.
extern const std::array<OptionChoice, 8> OptionChoices;
const OptionChoice& optionChoice(EquipmentOption option, bool yes);

// The confirmation text of a board option.
std::string ConfirmationText(const OptionChoice& c);

// The option's flag in the store.
bool& OptionFlag(EquipmentOption option);

class OptionCommands {
public:
    OptionCommands(ShellHost& host, FileCommands& files);
    void Choose(EquipmentOption option, bool yes);

    static constexpr const char* UnsavedQuestion =
        "Do you want to save the current .DAT file before changing its equipment options?";

private:
    ShellHost& host_;
    FileCommands& files_;
};

} // namespace Shell
