// A complete serial upload of the complete DAT file with every option on, to
// a controller on a 19200-baud wire, beside its floor (see upload_floor.h).
// ratio_to_floor is the run's time over that floor; it should stay near 1.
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
#include "upload_floor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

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

    UploadBench::Floor floor;
    size_t wireBytes = 0;
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.DatFilePath = dir.file("complete.dat");
        FileLoad(); // the code changes of a run leave their codes current
        const Upload::Context ctx{store, true, ""};
        const auto plan = Upload::buildPlan(ctx);
        floor = UploadBench::floorOf(plan, "+\r\n");
        auto fc = std::make_unique<FakeController>(1);
        UploadBench::serve(*fc, plan, "+\r\n");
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
    UploadBench::report(state, floor, wireBytes, seconds, runs);
}

} // namespace

BENCHMARK(BM_CompleteSerialUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
