/*
 * Plays text as DTMF tones one upper-cased character at a time, and shows the warning box for a
 * failed sound output.
 */
#include "upload/key_player.h"

#include "link/keying.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "platform/text.h"


namespace Upload {

bool PlayKeys(const std::string& text)
{
    for (char c : text) {
        const char key = Text::UpperAscii(c);
        // A failed key ends the run, and the keys after it are not played.
        if (!Declarations::PlayDTMFDigit(std::string(1, key)))
            return false;
    }
    return true;
}

void ReportSoundFailure(const std::string& reason)
{
    Dialogs::MsgBox("The DTMF tones could not be played.\r\n\r\n" + reason, Dialogs::Exclamation, "Sound Output Error");
}

} // namespace Upload
