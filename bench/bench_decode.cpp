// Decoding a complete main memory image, beside a plain read of the same
// file as the floor the decode cannot beat.
#include "link/load_eram.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "store/store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ImageFile {
    std::string folder;
    std::string path;
    ImageFile()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "verivi-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        folder = tmpl;
        path = folder + "/download.mem";
        // Every area holds data: characters, words, macros and codes.
        std::string text;
        for (int i = 0; i < LoadEram::LinesWithEEPROM; ++i) {
            // The four-byte numbers (meter set points, transmitter time) stay small.
            bool single = (i >= 282 && i < 314) || (i >= 3996 && i < 4008);
            text += std::to_string(i) + "," + std::to_string(single ? i % 2 : 1 + i % 97) + "\r\n";
        }
        std::ofstream(path, std::ios::binary) << text;
        ProgramFolder::setOverride(folder);
        Startup::InitProgram();
    }
    ~ImageFile()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

const ImageFile& Image()
{
    static ImageFile image;
    return image;
}

void BM_ReadImageFile(benchmark::State& state)
{
    const auto& image = Image();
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
    const auto& image = Image();
    LoadEram::EEPROMProbeReply = "YES";
    for (auto _ : state) {
        int result = LoadEram::LoadEram(image.path);
        if (result != LoadEram::Decoded) {
            state.SkipWithError("the image did not decode");
            break;
        }
        benchmark::DoNotOptimize(Declarations::store.ExtendedMacroCode[15]);
    }
}
BENCHMARK(BM_DecodeImage);

} // namespace

BENCHMARK_MAIN();
