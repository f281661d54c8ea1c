#pragma once
// The manual command window's rules, without widgets: which typed keys the
// command box takes, the text Send transmits, and the send itself, as one
// serial line or as DTMF tones with the transmitter keyed. The window only
// shows the box and passes its events here.
#include "upload/window_placement.h"

#include <string>

namespace Upload {

class ManualSend {
public:
    // What a typed character does to the command box.
    enum class Key { Take, Swallow, Send };
    struct KeyResult {
        Key action;
        char character = 0; // what the box receives (Take)
    };

    // The command box's key filter: Enter sends, backspace passes, a DTMF key
    // passes upper-cased, anything else beeps and is swallowed.
    KeyResult ManualSendData_KeyPress(char c) const;
    // The command box changed: recomputes the text Send will transmit.
    void ManualSendData_Change(const std::string& boxText);
    // Transmits the pending text. The window then empties the command box
    // (the change it makes recomputes the pending text) and focuses it.
    void SendManualData();

    const std::string& PendingText() const { return pending_; }

    // Placement of the window in verivi.ini, section Manualsend.
    static Placement ReadPlacement();
    static void WritePlacement(const Placement& p);

private:
    std::string pending_;
};

} // namespace Upload
