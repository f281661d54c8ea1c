#pragma once
// The sound card: plays through the desktop's sound server (PulseAudio, or a
// server that speaks its protocol). A server may stall, freeze or vanish at
// any moment; a play then ends with an error within a bounded time, and
// nothing the server says later reaches a play that has ended.
#include "platform/sound.h"

namespace Sound {

Output& soundCard();

} // namespace Sound
