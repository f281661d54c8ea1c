// Whatever a DAT file holds, the first save brings it to the form the
// program keeps: load, save, load, save gives two saves byte for byte equal.
// Every question is answered Yes and the version box gets 770.
#include "fuzz_program.h"
#include "platform/inifile.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/store.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
int terminations = 0;

bool loadAndSave(std::string& saved)
{
    using namespace Declarations;
    ClearForLoad();
    if (FileLoad() == LoadResult::Fatal)
        ++terminations;
    if (!store.FileLoaded || !FileWrite())
        return false;
    auto bytes = IniFile::readBytes(store.DatFilePath);
    if (!bytes)
        return false;
    saved = std::move(*bytes);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartProgramForLoads(Dialogs::Yes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Declarations;
    const std::string path = FuzzFolder() + "/fixed.dat";
    WriteInput(path, data, size);
    store.DatFilePath = path;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\0') != std::string::npos) {
        // Not a DAT file: refused, and never written.
        if (FileLoad() != LoadResult::Refused || store.FileLoaded || IniFile::readBytes(path) != bytes)
            std::abort();
        return 0;
    }
    std::string first, second;
    if (!loadAndSave(first) || !loadAndSave(second) || terminations != 0)
        std::abort();
    if (first != second) {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        std::fprintf(stderr, "saves differ at byte %zu:\n%.80s\n---\n%.80s\n", at, first.c_str() + at,
                     second.c_str() + at);
        std::abort();
    }
    return 0;
}
