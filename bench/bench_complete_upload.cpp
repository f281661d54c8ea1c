// A complete serial upload of the complete DAT file with every option on,
// to a controller that acknowledges every line at once, beside its floor:
// the bytes on the wire at 19200 baud (10 bits a byte, both directions) plus
// the pauses the protocol asks for. The ratio should stay near 1.
#include "link/link_settings.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/store.h"
#include "upload/channels.h"
#include "upload/engine.h"

#include "fake_controller.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>

namespace {

// The pauses a complete upload of the plan must make, in ms.
long mandatedPauses(const std::vector<Upload::Group>& plan)
{
    long ms = 50; // between the two opening carriage returns
    for (const Upload::Group& g : plan)
        for (const Upload::Item& item : g.items) {
            if (!item.selected)
                continue;
            ms += item.pauseBeforeMs + item.pauseAfterMs;
            for (const Upload::Line& line : item.lines)
                ms += line.pauseBeforeMs + line.pauseBeforeWaitMs + line.pauseAfterMs;
        }
    return ms;
}

void BM_CompleteSerialUpload(benchmark::State& state)
{
    using namespace Declarations;
    TempFolder dir;
    Startup::InitProgram();
    Dialogs::FixedAnswers answers{Dialogs::No};
    Dialogs::ScopedProvider quiet{answers};
    std::filesystem::copy_file(std::filesystem::path(VERIVI_SOURCE_DIR)
                                   / "tests/store/fixtures/complete_options_on.dat",
                               dir.file("complete.dat"));
    const auto savedPause = VersionCheckPause;
    VersionCheckPause = [] {};
    ComPort = 1;
    SerialDelay = 0;

    long pauses = 0;
    size_t wireBytes = 0;
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.DatFilePath = dir.file("complete.dat");
        FileLoad(); // the code changes of a run leave their codes current
        const Upload::Context ctx{store, true, ""};
        const auto plan = Upload::buildPlan(ctx);
        pauses = mandatedPauses(plan);
        auto fc = std::make_unique<FakeController>(1);
        std::map<std::string, int> arrivals;
        for (const Upload::Group& g : plan)
            for (const Upload::Item& item : g.items)
                for (const Upload::Line& line : item.lines)
                    if (item.selected && line.wait != Upload::Wait::None)
                        ++arrivals[line.text];
        for (const auto& [line, n] : arrivals)
            fc->onLine(line, std::vector<FakeController::Reply>(size_t(n), FakeController::say("+\r\n")));
        Upload::SerialChannel channel;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        if (Upload::SendUpdate(ctx, channel, Link::NoProgress()) != Upload::Outcome::Done) {
            state.SkipWithError("the upload failed");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;

        state.PauseTiming();
        wireBytes = fc->bytesReceived() + fc->bytesWritten();
        fc.reset();
        state.ResumeTiming();
    }
    VersionCheckPause = savedPause;
    ComPort = 0;
    const double floorSeconds = double(wireBytes) * 10.0 / 19200.0 + double(pauses) / 1000.0;
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["floor_seconds"] = floorSeconds;
    // A pseudo-terminal passes bytes at no baud rate, so a run can come in
    // under the floor; what it spends beyond the pauses is its own.
    state.counters["pause_seconds"] = double(pauses) / 1000.0;
    if (runs)
        state.counters["ratio_to_floor"] = seconds / runs / floorSeconds;
}

} // namespace

BENCHMARK(BM_CompleteSerialUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
