#pragma once
// Records every pause the program takes ("pause 50"), in order, while it
// lives, so a test compares an exchange's pauses without timing them. Other
// events (tones played) may be written into the same list; collapsed()
// folds runs of one entry into "tone x12".
#include "platform/waits.h"

#include <string>
#include <vector>

class SleepLog {
public:
    SleepLog() : previous_(Waits::setSleepHook([this](long ms) { events.push_back("pause " + std::to_string(ms)); })) {}
    ~SleepLog() { Waits::setSleepHook(previous_); }
    SleepLog(const SleepLog&) = delete;
    SleepLog& operator=(const SleepLog&) = delete;

    std::vector<std::string> events;

    std::vector<std::string> collapsed() const
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < events.size();) {
            size_t j = i;
            while (j < events.size() && events[j] == events[i])
                ++j;
            out.push_back(j - i == 1 ? events[i] : events[i] + " x" + std::to_string(j - i));
            i = j;
        }
        return out;
    }

private:
    Waits::SleepHook previous_;
};
