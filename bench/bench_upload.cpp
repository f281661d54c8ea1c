// A changes-only upload of every item built so far (every change flag set,
// every option fitted) to a controller that answers at once, beside its
// floor: the bytes on the wire at 19200 baud (10 bits a byte) plus the
// pauses the protocol asks for. ratio_to_floor is the run's time over that.
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "store/store.h"
#include "upload/engine.h"
#include "upload/upload_plan.h"

#include "fake_controller.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

void setEveryFlag(Declarations::Store& s)
{
#define TEXT(n)
#define TEXTS(n, c)
#define FLAG(n) s.n = Declarations::Changed;
#define FLAGS(n, c) s.n.fill(Declarations::Changed);
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
}

void BM_ChangesOnlyUpload(benchmark::State& state)
{
    TempFolder dir;
    Declarations::ComPort = 1;
    Declarations::SerialDelay = 0;
    auto& store = Declarations::store;

    double floorSeconds = 0;
    double pauseSeconds = 0;
    double runSeconds = 0;
    size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store = Declarations::Store();
        store.Terminator = "D";
        store.HasRTC = store.HasEEPROM = store.HasZE7 = true;
        store.DatFilePath = dir.file("bench.dat");
        setEveryFlag(store);
        auto fc = std::make_unique<FakeController>(1);
        std::map<std::string, int> copies;
        // Opening: the lone CR of the port's opening, then two CRs 50 ms apart.
        size_t bytes = 3;
        double pauseMs = 50;
        lines = 0;
        for (const Upload::Group& g : Upload::buildPlan(Upload::Context{store, false})) {
            for (const Upload::Item& item : g.items) {
                if (!item.selected)
                    continue;
                pauseMs += item.pauseAfterMs;
                for (const Upload::Line& line : item.lines) {
                    ++lines;
                    bytes += line.text.size() + 1;
                    pauseMs += line.pauseBeforeMs + line.pauseAfterMs;
                    if (line.wait != Upload::Wait::None) {
                        ++copies[line.text];
                        bytes += 1; // the "+"
                    }
                }
            }
        }
        for (const auto& [line, n] : copies)
            fc->onLine(line, std::vector<FakeController::Reply>(size_t(n), FakeController::say("+")));
        pauseSeconds = pauseMs / 1000.0;
        floorSeconds = double(bytes) * 10.0 / 19200.0 + pauseSeconds;
        Upload::SerialChannel channel;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        if (Upload::SendUpdate(Upload::Context{store, false}, channel, Link::NoProgress()) != Upload::Outcome::Done) {
            state.SkipWithError("the upload failed");
            break;
        }
        runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        fc.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
    state.counters["floor_seconds"] = floorSeconds;
    state.counters["pause_seconds"] = pauseSeconds;
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? runSeconds / floorSeconds : 0;
    // A pseudo-terminal moves bytes at once, so the run may beat the wire
    // time; what it spends beyond the pauses is the program's own cost.
    state.counters["ms_per_line_beyond_pauses"] = lines ? (runSeconds - pauseSeconds) * 1000.0 / double(lines) : 0;
    Declarations::ComPort = 0;
}

} // namespace

BENCHMARK(BM_ChangesOnlyUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
