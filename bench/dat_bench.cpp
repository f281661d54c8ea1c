// Saving a full configuration and reading the item groups back.
#include "shell/startup.h"
#include "store/dat_groups.h"
#include "store/dat_load_file.h"
#include "store/dat_writer.h"
#include "store/error_log.h"
#include "store/store.h"

#include "temp_folder.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Clears the store, fits all three options and fills indexes counted from 1: three hang times, 128
// DVR times and 200 autodial numbers.
void fillLargestEquipment()
{
    using namespace Declarations;
    ClearData();
    store.HasRTC = store.HasEEPROM = store.HasZE7 = true;
    store.ISDSelect = "1";
    for (int p = 1; p <= 3; ++p)
        store.HangTime1[p] = "50";
    for (int i = 1; i <= 128; ++i)
        store.DVRSeconds[i] = "12";
    for (int i = 1; i <= 200; ++i)
        store.AutoDial[i] = "5551212";
}

void FileWriteLargestEquipment(benchmark::State& state)
{
    TempFolder folder;
    fillLargestEquipment();
    Declarations::store.DatFilePath = folder.file("bench.dat");
    for (auto _ : state) {
        // A new file each time: a save that changes nothing writes nothing.
        state.PauseTiming();
        // The removal runs with timing paused, so only FileWrite is measured.
        std::filesystem::remove(Declarations::store.DatFilePath);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Declarations::FileWrite());
    }
}
BENCHMARK(FileWriteLargestEquipment)->Unit(benchmark::kMillisecond);

// Writes the file once. Each iteration then opens it in one Batch with a LoadScope over it and
// reads seven item groups between opening and closing the error log.
void ReadItemGroups(benchmark::State& state)
{
    using namespace Declarations;
    Startup::InitProgram();
    TempFolder folder;
    fillLargestEquipment();
    store.DatFilePath = folder.file("bench.dat");
    FileWrite();
    // The error log opened in each iteration goes to the temporary folder.
    store.ErrorLogPath = folder.file("error.log");
    for (auto _ : state) {
        IniFile::Batch file(store.DatFilePath);
        Dat::LoadScope scope(file);
        OpenErrorLog();
        Dat::ReadTimerItems();
        Dat::ReadSchedulerItems();
        Dat::ReadCourtesyItems();
        Dat::ReadRssiItems();
        Dat::ReadDtmfItems();
        Dat::ReadPortSwitchItems();
        Dat::ReadVoiceRecorderItems();
        CloseErrorLog();
    }
}
BENCHMARK(ReadItemGroups)->Unit(benchmark::kMillisecond);

} // namespace
