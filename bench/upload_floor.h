#pragma once
// The least time a serial upload of a plan can take on the wire the fake
// controller models: 19200 baud, 10 bits a byte, each way on its own line
// (full duplex). The client is taken as strictly sequential and reacting at
// once, so the floor follows what the program does per line:
//   - its pause before the line;
//   - the line and its CR handed to the port, which returns at once: the
//     bytes queue behind any still on their way out;
//   - its pause before the wait, which runs while those bytes travel;
//   - for an awaited line, the wait ends at the later of that pause and the
//     arrival of the reply's "+": the controller starts answering once the
//     line's CR has arrived, and the reply queues behind the one before;
//   - its pause after the wait.
// The reply's trailing line end arrives while the client goes on, so it
// counts only where a later reply has to queue behind it. Adding every byte
// and pause one after the other instead overstates the floor (the line end
// of a "+\r\n" alone by a millisecond a line), so a slower program could
// still read under 1. The benchmarks print their run time over this floor.
#include "upload/upload_item.h"
#include "upload/upload_plan.h"

#include "fake_controller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace UploadBench {

constexpr int Baud = 19200;
constexpr double ByteSeconds = 10.0 / Baud;

struct Floor {
    size_t bytes = 0; // both ways
    long pauseMs = 0;
    size_t lines = 0;
    double seconds = 0;
    // Bytes and pauses one after the other, as if nothing overlapped.
    double serialSeconds() const { return double(bytes) * ByteSeconds + double(pauseMs) / 1000.0; }
};

// The client's clock, when each direction of the wire is next free, and
// what went over it.
struct Timeline {
    Floor f;
    double now = 0;
    double out = 0; // client to controller
    double back = 0; // controller to client

    void pause(int ms)
    {
        now += ms / 1000.0;
        f.pauseMs += ms;
    }
    // Hands n bytes to the port; returns when the last one has arrived.
    double send(size_t n)
    {
        out = std::max(out, now) + double(n) * ByteSeconds;
        f.bytes += n;
        return out;
    }
    // The controller answers a line that arrived at `arrived` with `reply`
    // bytes; the client goes on once the first `needed` of them are in.
    void await(double arrived, size_t reply, size_t needed)
    {
        const double start = std::max(back, arrived);
        back = start + double(reply) * ByteSeconds;
        now = std::max(now, start + double(needed) * ByteSeconds);
        f.bytes += reply;
    }
};

// ack: the controller's answer to each awaited line; both waits go on at
// its "+".
inline Floor floorOf(const std::vector<Upload::Group>& plan, const std::string& ack)
{
    const size_t needed = ack.find('+') + 1;
    Timeline t;
    // The opening: the CR of the port's opening, then two CRs 50 ms apart.
    t.send(1);
    t.send(1);
    t.pause(50);
    t.send(1);
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items) {
            if (!item.selected)
                continue;
            t.pause(item.pauseBeforeMs);
            for (const Upload::Line& line : item.lines) {
                ++t.f.lines;
                t.pause(line.pauseBeforeMs);
                const double arrived = t.send(line.text.size() + 1);
                t.pause(line.pauseBeforeWaitMs);
                if (line.wait != Upload::Wait::None)
                    t.await(arrived, ack.size(), needed);
                t.pause(line.pauseAfterMs);
            }
            t.pause(item.pauseAfterMs);
        }
    t.f.seconds = t.now;
    return t.f;
}

// A controller on a wire of the same speed that answers every awaited line
// of the plan with ack.
inline void serve(FakeController& fc, const std::vector<Upload::Group>& plan, const std::string& ack)
{
    fc.setBaudRate(Baud);
    std::map<std::string, int> arrivals;
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items)
            for (const Upload::Line& line : item.lines)
                if (item.selected && line.wait != Upload::Wait::None)
                    ++arrivals[line.text];
    for (const auto& [line, n] : arrivals)
        fc.onLine(line, std::vector<FakeController::Reply>(size_t(n), FakeController::say(ack)));
}

// The run's figures beside the floor's: seconds is the time of all runs.
inline void report(benchmark::State& state, const Floor& floor, size_t wireBytes, double seconds, int runs)
{
    state.counters["lines"] = double(floor.lines);
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["floor_bytes"] = double(floor.bytes);
    state.counters["pause_seconds"] = double(floor.pauseMs) / 1000.0;
    state.counters["floor_seconds"] = floor.seconds;
    state.counters["overlap_seconds"] = floor.serialSeconds() - floor.seconds;
    if (runs) {
        const double run = seconds / runs;
        state.counters["ratio_to_floor"] = run / floor.seconds;
        state.counters["ms_per_line_beyond_floor"] =
            floor.lines ? (run - floor.seconds) * 1000.0 / double(floor.lines) : 0;
    }
}

} // namespace UploadBench
