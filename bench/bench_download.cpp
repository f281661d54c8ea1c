// A complete main memory download from a controller that answers at once,
// beside the time its bytes take on the wire at 19200 baud (10 bits a byte).
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/transfers.h"

#include "eram_image.h"
#include "fake_controller.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MainMemoryDownload(benchmark::State& state)
{
    TempFolder dir;
    Declarations::ComPort = 1;
    Declarations::SerialDelay = 0;
    Link::Memfile = dir.file("download.mem");

    const std::string text = EramImage(4488).text("\r\n");
    std::vector<std::string> lines;
    for (size_t from = 0, eol; (eol = text.find("\r\n", from)) != std::string::npos; from = eol + 2)
        lines.push_back(text.substr(from, eol - from) + "\r\n");

    size_t wireBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fc = std::make_unique<FakeController>(1);
        std::vector<FakeController::Reply> acks{FakeController::silence()};
        for (size_t i = 1; i < lines.size(); ++i)
            acks.push_back(FakeController::say(lines[i] + (i + 1 == lines.size() ? "Complete\r\n" : "")));
        fc->onLine("1SendEram", {FakeController::say(lines[0])});
        fc->onLine("OK", std::move(acks));
        state.ResumeTiming();

        if (Link::VU40Download() != Link::TransferDone) {
            state.SkipWithError("the download failed");
            break;
        }

        state.PauseTiming();
        wireBytes = fc->bytesReceived() + fc->bytesWritten();
        fc.reset();
        state.ResumeTiming();
    }
    // Both directions take turns (each line waits for its acknowledgement).
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["wire_seconds_19200"] = double(wireBytes) * 10.0 / 19200.0;
}

} // namespace

BENCHMARK(BM_MainMemoryDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
