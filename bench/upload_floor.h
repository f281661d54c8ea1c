#pragma once
// The least time a serial upload of a plan can take: every byte on a
// 19200-baud wire (10 bits a byte, the lines out and the acknowledgements
// back, one after the other since each line waits for its answer) plus every
// pause the protocol asks for. The benchmarks print their run time over it.
#include "upload/upload_item.h"
#include "upload/upload_plan.h"

#include "fake_controller.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace UploadBench {

constexpr int Baud = 19200;

struct Floor {
    size_t bytes = 0;
    long pauseMs = 0;
    size_t lines = 0;
    double seconds() const { return double(bytes) * 10.0 / Baud + double(pauseMs) / 1000.0; }
};

// ack: the controller's answer to each awaited line.
inline Floor floorOf(const std::vector<Upload::Group>& plan, const std::string& ack)
{
    // The opening: the CR of the port's opening, then two CRs 50 ms apart.
    Floor f{3, 50, 0};
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items) {
            if (!item.selected)
                continue;
            f.pauseMs += item.pauseBeforeMs + item.pauseAfterMs;
            for (const Upload::Line& line : item.lines) {
                ++f.lines;
                f.bytes += line.text.size() + 1;
                f.pauseMs += line.pauseBeforeMs + line.pauseBeforeWaitMs + line.pauseAfterMs;
                if (line.wait != Upload::Wait::None)
                    f.bytes += ack.size();
            }
        }
    return f;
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
    state.counters["floor_seconds"] = floor.seconds();
    if (runs) {
        const double run = seconds / runs;
        state.counters["ratio_to_floor"] = run / floor.seconds();
        state.counters["ms_per_line_beyond_floor"] =
            floor.lines ? (run - floor.seconds()) * 1000.0 / double(floor.lines) : 0;
    }
}

} // namespace UploadBench
