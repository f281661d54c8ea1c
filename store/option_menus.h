#pragma once
// The marks and enabled states of the main window's equipment-option menus.
// The DAT reader and the option commands set them here; whoever loads a
// file has the main window show them afterwards.

namespace Declarations {

struct OptionMenuPair {
    bool enabled = false; // the top menu (mnuRTC, mnuZE7, mnuEEPROM, mnuDVR)
    bool yesChecked = false; // mnuRTCyes, mnuZE7Yes, mnuEEPROMYes, mnuDVRWrite
    bool noChecked = false; // mnuRTCno, mnuZE7No, mnuEEPROMNo, mnuDVRNoWrite
    bool operator==(const OptionMenuPair&) const = default;
};

struct OptionMenuState {
    OptionMenuPair RTC, ZE7, EEPROM, DVR;
    bool operator==(const OptionMenuState&) const = default;
};

extern OptionMenuState optionMenus;

} // namespace Declarations
