// A changes-only upload of every item (every change flag set, every option
// fitted) to a controller on a 19200-baud wire, beside its floor (see
// upload_floor.h). ratio_to_floor is the run's time over that floor.
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "store/store.h"
#include "upload/channels.h"
#include "upload/engine.h"
#include "upload/upload_plan.h"

#include "fake_controller.h"
#include "temp_folder.h"
#include "upload_floor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Expands store_items.def with TEXT and TEXTS defined empty, so only its flag entries produce
// code: each single flag is set to Changed and each flag array is filled with it. The macros are
// undefined again afterwards.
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

    UploadBench::Floor floor;
    double seconds = 0;
    int runs = 0;
    size_t wireBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each run starts from a default store, then sets the terminator, the three options, the
        // file path and every flag again, all while timing is paused.
        store = Declarations::Store();
        store.Terminator = "D";
        store.HasRTC = store.HasEEPROM = store.HasZE7 = true;
        store.DatFilePath = dir.file("bench.dat");
        setEveryFlag(store);
        const Upload::Context ctx{store, false};
        const auto plan = Upload::buildPlan(ctx);
        // With ack "+", the floor counts a one-byte reply per awaited line and lets the client go
        // on after that byte (needed = 0 + 1 = 1).
        floor = UploadBench::floorOf(plan, "+");
        auto fc = std::make_unique<FakeController>(1);
        // The fake controller gets one "+" reply for each awaited occurrence of a line's text.
        UploadBench::serve(*fc, plan, "+");
        Upload::SerialChannel channel;
        state.ResumeTiming();

        // Only SendUpdate is timed here; these seconds, not the benchmark's own clock, feed
        // ratio_to_floor.
        const auto start = std::chrono::steady_clock::now();
        if (Upload::SendUpdate(ctx, channel, Link::NoProgress()) != Upload::Outcome::Done) {
            state.SkipWithError("the upload failed");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;

        state.PauseTiming();
        // Only the last run's byte count, in both directions, reaches the report.
        wireBytes = fc->bytesReceived() + fc->bytesWritten();
        fc.reset();
        state.ResumeTiming();
    }
    Declarations::ComPort = 0;
    UploadBench::report(state, floor, wireBytes, seconds, runs);
}

} // namespace

BENCHMARK(BM_ChangesOnlyUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
