// Feeds arbitrary bytes to the three memory-image decoders: as a file of
// their own, and (to reach every area of the main image) as one line value
// per input byte. Whatever the input, a decoder ends with a result code,
// never a crash or a hang.
#include "link/load_eram.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "shell/startup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        // A memory-backed folder when there is one: each run writes files.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "verivi-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        static const std::string made = tmpl;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        ProgramFolder::setOverride(tmpl);
        Startup::InitProgram();
        static Dialogs::FixedAnswers boxes(Dialogs::No);
        Dialogs::install(&boxes);
        return tmpl;
    }();
    return folder;
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

void Check(int result)
{
    if (result != LoadEram::Decoded && result != LoadEram::Failed)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = Folder();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    LoadEram::EEPROMProbeReply = size > 0 && (data[0] & 1) ? "YES" : "";

    const std::string raw = folder + "/input.mem";
    Write(raw, bytes);
    Check(LoadEram::LoadEram(raw));
    Check(LoadEram::LoadAPEram(raw));
    Check(LoadEram::LoadRTCEram(raw));

    // One line per input byte; now and then padded with erased bytes to a
    // whole image, so that every area of the map is reached.
    const bool pad = size > 0 && (data[0] & 0x3E) == 0;
    const size_t count = pad ? std::max(size, size_t(LoadEram::LinesWithEEPROM)) : size;
    std::string image;
    image.reserve(count * 8);
    for (size_t i = 0; i < count; ++i)
        image += std::to_string(i) + "," + std::to_string(i < size ? data[i] : 255) + "\r\n";
    const std::string lines = folder + "/image.mem";
    Write(lines, image);
    Check(LoadEram::LoadEram(lines));
    return 0;
}
