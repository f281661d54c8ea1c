// Arbitrary bytes as the DAT file, loaded through the settings engine. Every
// question is answered Yes (all equipment fitted, version overwritten), the
// version box gets 770, and the reader's program end only counts.
#include "fuzz_program.h"
#include "platform/inifile.h"
#include "store/dat_reader.h"
#include "store/store.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartProgramForLoads(Dialogs::Yes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Declarations;
    const std::string path = FuzzFolder() + "/fuzz.dat";
    WriteInput(path, data, size);
    ClearForLoad();
    store.DatFilePath = path;
    const LoadResult result = FileLoad();
    // A file holding a NUL is refused and left as it was; every other load
    // either runs to its end or ends the program after its boxes.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\0') != std::string::npos) {
        if (result != LoadResult::Refused || store.FileLoaded || IniFile::readBytes(path) != bytes)
            std::abort();
        return 0;
    }
    if (!store.FileLoaded && result != LoadResult::Fatal)
        std::abort();
    return 0;
}
