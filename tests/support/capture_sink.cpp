#include "capture_sink.h"

#include <gtest/gtest.h>

CaptureSink::CaptureSink() : previous_(Sound::install(this)) {}

CaptureSink::~CaptureSink() { Sound::install(previous_); }

bool CaptureSink::play(const Sound::Pcm& pcm, std::string& error)
{
    ++attempts_;
    if (!failure_.empty()) {
        error = failure_;
        return false;
    }
    played_.push_back(pcm);
    return true;
}

std::vector<int16_t> CaptureSink::firstChannel() const
{
    std::vector<int16_t> out;
    for (const Sound::Pcm& pcm : played_) {
        EXPECT_EQ(pcm.bitsPerSample, 16) << "only 16-bit captures can be read back";
        const size_t step = size_t(pcm.bytesPerFrame());
        for (size_t at = 0; step && at + 1 < pcm.samples.size(); at += step)
            out.push_back(int16_t(pcm.samples[at] | pcm.samples[at + 1] << 8));
    }
    return out;
}
