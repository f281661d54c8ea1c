// Loading (with every check) and saving the complete DAT file with every
// option on, beside a plain read of its bytes as the floor.
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/store.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const std::filesystem::path complete =
    std::filesystem::path(VERIVI_SOURCE_DIR) / "tests/store/fixtures/complete_options_on.dat";


struct CompleteFile {
    CompleteFile()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "verivi-bench-XXXXXX").string();
        folder = ::mkdtemp(tmpl.data());
        ProgramFolder::setOverride(folder);
        Startup::InitProgram();
        previous = Dialogs::install(&answers);
        path = folder + "/complete.dat";
        std::filesystem::copy_file(complete, path);
        Declarations::store.DatFilePath = path;
        // Only the checks are measured, not the fixed pause before the version test.
        savedPause = Declarations::VersionCheckPause;
        Declarations::VersionCheckPause = [] {};
    }
    ~CompleteFile()
    {
        Declarations::VersionCheckPause = savedPause;
        Dialogs::install(previous);
        ProgramFolder::setOverride("");
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::string path;
    Dialogs::FixedAnswers answers {Dialogs::No};
    Dialogs::Provider* previous = nullptr;
    std::function<void()> savedPause;
};

void DatReadBytesFloor(benchmark::State& state)
{
    CompleteFile file;
    for (auto _ : state)
        benchmark::DoNotOptimize(IniFile::readBytes(file.path));
}
BENCHMARK(DatReadBytesFloor)->Unit(benchmark::kMicrosecond);

void DatLoadCompleteFile(benchmark::State& state)
{
    CompleteFile file;
    for (auto _ : state) {
        Declarations::FileLoad();
        if (!Declarations::store.FileLoaded) {
            state.SkipWithError("the complete file did not load");
            break;
        }
    }
}
BENCHMARK(DatLoadCompleteFile)->Unit(benchmark::kMillisecond);

void DatSaveCompleteFile(benchmark::State& state)
{
    CompleteFile file;
    Declarations::FileLoad();
    for (auto _ : state)
        benchmark::DoNotOptimize(Declarations::FileWrite());
}
BENCHMARK(DatSaveCompleteFile)->Unit(benchmark::kMillisecond);

} // namespace
