// Arbitrary bytes as the DAT file, loaded through the settings engine. Every
// question is answered Yes (all equipment fitted, version overwritten), the
// version box gets 770, and the reader's program end only counts.
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/store.h"
#include "store/viewer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {


std::string folder;
int terminations = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "verivi-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        std::abort();
    folder = tmpl;
    std::atexit([] { std::filesystem::remove_all(folder); });
    ProgramFolder::setOverride(folder);
    Startup::InitProgram();
    static Dialogs::FixedAnswers answers(Dialogs::Yes, "770");
    Dialogs::install(&answers);
    Declarations::TerminateProgram = [] { ++terminations; };
    Declarations::VersionCheckPause = [] {};
    Declarations::ViewerHook = [](const std::string&) { return true; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Declarations;
    // Two names in turn: a rewrite within one clock tick could otherwise look
    // unchanged to the settings engine's read cache.
    static bool other = false;
    other = !other;
    const std::string path = folder + (other ? "/fuzz_a.dat" : "/fuzz_b.dat");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ClearData();
    store.HasRTC = store.HasEEPROM = store.HasZE7 = store.DVRWrite = false;
    store.LockTerminatorConflict = false;
    store.DatFilePath = path;
    FileLoad();
    // Every load either runs to its end or ends the program after its boxes.
    if (!store.FileLoaded && terminations == 0)
        std::abort();
    terminations = 0;
    return 0;
}
