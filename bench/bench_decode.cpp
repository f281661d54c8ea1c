// Decoding a complete main memory image, beside a plain read of the same
// file as the floor the decode cannot beat.
#include "eram_image.h"
#include "link/load_eram.h"
#include "shell/startup.h"
#include "store/store.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

struct ImageFile {
    TempFolder dir;
    std::string path = dir.file("download.mem");
    ImageFile()
    {
        Startup::InitProgram();
        // Every area holds data; the four-byte numbers (meter set points,
        // transmitter time) stay small.
        EramImage image(LoadEram::LinesWithEEPROM);
        for (int i = 0; i < image.size(); ++i) {
            bool single = (i >= 282 && i < 314) || (i >= 3996 && i < 4008);
            image.set(i, {single ? i % 2 : 1 + i % 97});
        }
        image.write(path);
    }
};

void BM_ReadImageFile(benchmark::State& state)
{
    ImageFile image;
    for (auto _ : state) {
        std::ifstream in(image.path, std::ios::binary);
        LoadEram::LineReader reader(in);
        std::string line;
        size_t bytes = 0;
        while (reader.next(line))
            bytes += LoadEram::LineValue(line).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadImageFile);

void BM_DecodeImage(benchmark::State& state)
{
    ImageFile image;
    LoadEram::EEPROMProbeReply = "YES";
    for (auto _ : state) {
        if (LoadEram::LoadEram(image.path) != LoadEram::Decoded) {
            state.SkipWithError("the image did not decode");
            break;
        }
        benchmark::DoNotOptimize(Declarations::store.ExtendedMacroCode[15]);
    }
    LoadEram::EEPROMProbeReply.clear();
}
BENCHMARK(BM_DecodeImage);

} // namespace
