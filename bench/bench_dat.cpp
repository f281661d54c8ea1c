// Loading the complete DAT file with every option on, each load beside a
// plain read-and-parse of the same file in the same run: a first load (a
// fresh copy of the file each time; it moves the identifier keys and writes
// the file once) and a repeat load (the file is up to date; nothing is
// written). Each prints its ratio to the plain parse. The first load's write
// alone and saving are measured too.
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/store.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

namespace {

const std::filesystem::path complete =
    std::filesystem::path(VERIVI_SOURCE_DIR) / "tests/store/fixtures/complete_options_on.dat";

struct CompleteFile {
    CompleteFile()
    {
        Startup::InitProgram();
        previous = Dialogs::install(&answers);
        path = folder.file("complete.dat");
        freshCopy();
        Declarations::store.DatFilePath = path;
        // Only the checks are measured, not the fixed pause before the version test.
        savedPause = Declarations::VersionCheckPause;
        Declarations::VersionCheckPause = [] {};
    }
    ~CompleteFile()
    {
        Declarations::VersionCheckPause = savedPause;
        Dialogs::install(previous);
    }
    void freshCopy() const
    {
        std::filesystem::copy_file(complete, path, std::filesystem::copy_options::overwrite_existing);
    }
    TempFolder folder; // the program folder too
    std::string path;
    Dialogs::FixedAnswers answers{Dialogs::No};
    Dialogs::Provider* previous = nullptr;
    std::function<void()> savedPause;
};

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// The reference: read the file, split it into lines, keep every value under
// its lower-case section and key, then look every key up once.
size_t plainReadAndParse(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::unordered_map<std::string, std::string> values;
    std::vector<std::string> keys;
    std::string section;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t j = bytes.find_first_of("\r\n", i);
        if (j == std::string::npos)
            j = bytes.size();
        std::string_view line(bytes.data() + i, j - i);
        if (!line.empty() && line.front() == '[') {
            section = lower(std::string(line.substr(1, line.find(']') - 1)));
        } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
            std::string key = section + '/' + lower(std::string(line.substr(0, eq)));
            values.try_emplace(key, line.substr(eq + 1));
            keys.push_back(std::move(key));
        }
        i = j + 1;
    }
    size_t found = 0;
    for (const std::string& k : keys)
        found += values.find(k)->second.size();
    return found;
}

using Clock = std::chrono::steady_clock;

// Processor time of this thread: on a shared machine the wall time also
// holds the waits for other programs.
double threadSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void DatLoadBesidePlainParse(benchmark::State& state, bool firstLoad)
{
    CompleteFile file;
    if (!firstLoad)
        Declarations::FileLoad(); // moves the identifier keys: the file is up to date
    double loadSeconds = 0;
    double plainSeconds = 0;
    double loadCpu = 0;
    double plainCpu = 0;
    for (auto _ : state) {
        if (firstLoad)
            file.freshCopy();
        auto t0 = Clock::now();
        const double c0 = threadSeconds();
        benchmark::DoNotOptimize(plainReadAndParse(file.path));
        auto t1 = Clock::now();
        const double c1 = threadSeconds();
        Declarations::FileLoad();
        auto t2 = Clock::now();
        const double c2 = threadSeconds();
        plainCpu += c1 - c0;
        loadCpu += c2 - c1;
        if (!Declarations::store.FileLoaded) {
            state.SkipWithError("the complete file did not load");
            break;
        }
        plainSeconds += std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    if (plainSeconds > 0) {
        state.counters["plain_parse_us"] = plainSeconds / static_cast<double>(state.iterations()) * 1e6;
        state.counters["ratio"] = loadSeconds / plainSeconds;
    }
    if (plainCpu > 0)
        state.counters["cpu_ratio"] = loadCpu / plainCpu;
}
BENCHMARK_CAPTURE(DatLoadBesidePlainParse, first_load, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DatLoadBesidePlainParse, repeat_load, false)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The one write of a first load by itself: the complete file replaced
// atomically (temporary file, flush to the disk, rename) in the folder of
// the loads above. Set TMPDIR to compare folders on other file systems.
void DatReplaceCompleteFile(benchmark::State& state)
{
    CompleteFile file;
    const std::string bytes = *IniFile::readBytes(file.path);
    for (auto _ : state)
        if (!IniFile::replaceAtomically(file.path, bytes)) {
            state.SkipWithError("the file could not be replaced");
            break;
        }
}
BENCHMARK(DatReplaceCompleteFile)->Unit(benchmark::kMicrosecond);

// A save that changes one value, so the file is written each time.
void DatSaveCompleteFile(benchmark::State& state)
{
    CompleteFile file;
    Declarations::FileLoad();
    bool other = false;
    for (auto _ : state) {
        other = !other;
        Declarations::store.HangTime1[1] = other ? "51" : "50";
        benchmark::DoNotOptimize(Declarations::FileWrite());
    }
}
BENCHMARK(DatSaveCompleteFile)->Unit(benchmark::kMillisecond);

} // namespace
