#pragma once
// Sound output double for tests: takes the place of the sound card while it
// lives and keeps every sound played, in order. It can be told to fail, as
// a machine without a sound device does.
#include "platform/sound.h"

#include <string>
#include <vector>

class CaptureSink : public Sound::Output {
public:
    CaptureSink(); // installs itself
    ~CaptureSink() override; // restores the previous output

    // Every later play fails with this reason.
    void failWith(const std::string& reason) { failure_ = reason; }
    // Acts as if a sound were still playing.
    void setPlaying(bool playing) { playing_ = playing; }

    const std::vector<Sound::Pcm>& played() const { return played_; }
    int stops() const { return stops_; }
    // Plays asked for, failed ones included.
    int attempts() const { return attempts_; }

    bool play(const Sound::Pcm& pcm, std::string& error) override;
    void stop() override { ++stops_; }
    bool playing() const override { return playing_; }

private:
    std::vector<Sound::Pcm> played_;
    int stops_ = 0;
    int attempts_ = 0;
    std::string failure_;
    bool playing_ = false;
    Sound::Output* previous_ = nullptr;
};
