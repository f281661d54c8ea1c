#pragma once
// A channel that records what the engine asks of it, one entry per call
// ("open", "connect", "line 1*2124", "unlock 2", "keys 11 2 1 ...", "lock", "close",
// "disconnect"),
// and answers each line from a script (acknowledged unless told otherwise).
#include "upload/channels.h"

#include <set>
#include <string>
#include <vector>

class RecordingChannel : public Upload::Channel {
public:
    explicit RecordingChannel(bool dtmf) : dtmf_(dtmf) {}

    std::vector<std::string> calls;
    std::set<std::string> refused; // lines answered with a failure
    bool openFails = false;
    bool soundFails = false;
    int paused = 0; // ms in all

    bool dtmf() const override { return dtmf_; }
    bool open() override
    {
        calls.push_back("open");
        return !openFails;
    }
    // The opening's pauses count as the channel's own.
    bool connect(const Link::Opening& opening) override
    {
        calls.push_back("connect");
        paused += opening.pauseBeforeMs;
        if (openFails)
            return false;
        for (const Link::Move& m : opening.moves)
            paused += m.pauseMs;
        return true;
    }
    Link::Reply send(const Upload::Line& line) override
    {
        calls.push_back("line " + line.text);
        paused += line.pauseBeforeMs + line.pauseBeforeWaitMs;
        if (refused.count(line.text))
            return Link::Reply::of(Link::Outcome::TimedOut);
        paused += line.pauseAfterMs;
        return Link::Reply::of(Link::Outcome::Answered);
    }
    bool play(const Upload::Keys& keys) override
    {
        std::string entry = "keys";
        for (const std::string& k : keys)
            entry += " " + k;
        calls.push_back(entry);
        return !soundFails;
    }
    bool unlock(int port) override
    {
        calls.push_back("unlock " + std::to_string(port));
        return true;
    }
    bool lock() override
    {
        calls.push_back("lock");
        return true;
    }
    void close() override { calls.push_back("close"); }
    void disconnect() override { calls.push_back("disconnect"); }
    void pause(int ms) override { paused += ms; }

private:
    bool dtmf_;
};
