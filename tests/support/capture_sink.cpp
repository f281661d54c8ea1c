/*
 * Stands in for the sound output while alive, recording each played sound or failing with the
 * reason set.
 */
#include "capture_sink.h"

CaptureSink::CaptureSink() : previous_(Sound::install(this)) {}

CaptureSink::~CaptureSink() { Sound::install(previous_); }

bool CaptureSink::play(const Sound::Pcm& pcm, std::string& error)
{
    // Counted before the failure check, so failed plays count too.
    ++attempts_;
    if (!failure_.empty()) {
        error = failure_;
        return false;
    }
    played_.push_back(pcm);
    return true;
}
