#pragma once
// Playing typed DTMF keys through the sound card, and the one box that says
// the sound output failed (no sound device, for instance), so a tool that
// plays keys never passes a silent failure off as sent.
#include "platform/sound.h"

#include <string>

namespace Upload {

// Plays the text key by key, each character upper-cased and played alone
// (characters that name no key play no tone). Stops at the first key the
// sound output failed to play and returns false.
bool PlayKeys(const std::string& text);

// Tells the user the tones were not played, with the sound output's reason.
// A sender that releases the transmitter first passes the reason it kept, as
// the release may play (and fail) again.
void ReportSoundFailure(const std::string& reason = Sound::lastError());

} // namespace Upload
