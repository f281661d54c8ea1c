#pragma once
// The Configure menu's link commands and check marks: the serial port Com1 to
// Com8, the PTT port and line for DTMF mode, and the three pauses, each kept
// in verivi.ini section Main. The main window shows the marks this holds and
// forwards its menu clicks here.
#include <array>
#include <functional>
#include <optional>
#include <string>

class LinkMenus {
public:
    // Sets the marks from the link settings held now (after start-up has
    // read them).
    void ShowSettings();

    void mnuCom_Click(int index);
    void mnuDTMFCom_Click(int index);
    void mnuUseDTMFDTR_Click();
    void mnuUseDTMFRTS_Click();
    void mnuSerialDelay_Click();
    void mnuDTMFDelay_Click();
    void mnuConfigureTXDelay_Click();

    // Opens and closes the chosen port once; a missing port gets a box.
    void CheckComPort();
    void fClearSerialPortChecks();
    void fClearDTMFPortChecks();

    // Check marks; indexes 1 to 8 (others are never checked).
    bool comChecked(int index) const;
    bool dtmfComChecked(int index) const;
    bool dtrChecked() const { return dtr_; }
    bool rtsChecked() const { return rts_; }

    // Called after the marks may have changed, so the window can show them.
    std::function<void()> onMarksChanged;

private:
    void changed();
    std::array<bool, 9> com_{};
    std::array<bool, 9> dtmfCom_{};
    bool dtr_ = false;
    bool rts_ = false;
};
