// Any bytes given as a WAV file are either read as PCM whose frames lie
// inside the file, or refused with a reason; never a crash.
#include "platform/sound.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto pcm = Sound::parseWav(data, size, error);
    if (pcm) {
        if (pcm->samples.size() > size || pcm->bytesPerFrame() == 0 || pcm->samples.size() % pcm->bytesPerFrame())
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
