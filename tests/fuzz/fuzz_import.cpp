// A whole import from arbitrary bytes: the main image decoded into a new DAT
// file that is written and loaded back, and the board images converted to
// CR LF and decoded. The converted copy keeps every line; a decode ends with
// a result code; a decoded image always gives a DAT file that is written and
// loads; nothing crashes.
#include "fuzz_program.h"
#include "link/import_memory.h"
#include "link/load_eram.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void Expect(bool condition)
{
    if (!condition)
        std::abort();
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

size_t LinesOf(const std::string& bytes)
{
    std::istringstream in(bytes);
    LoadEram::LineReader reader(in);
    size_t n = 0;
    for (std::string line; reader.next(line);)
        ++n;
    return n;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartProgramForLoads(Dialogs::No);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Declarations;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const uint8_t mode = size ? data[0] : 0;

    // Now and then one memory byte per input byte, padded to a whole image,
    // so that decodes get through and DAT files are made.
    std::string image = bytes;
    if (mode & 1) {
        image.clear();
        for (size_t i = 0; i < size_t(LoadEram::LinesWithEEPROM); ++i)
            image += std::to_string(i) + "," + std::to_string(i < size ? data[i] : 0) + "\r\n";
    }
    const std::string main = FuzzFolder() + "/main.mem";
    Write(main, image);

    ClearForLoad();
    store.LoadedFromDownload = false;
    LoadEram::EEPROMProbeReply = (mode & 2) ? "YES" : "";
    const int decoded = LoadEram::LoadEram(main);
    Expect(decoded == LoadEram::Decoded || decoded == LoadEram::Failed);

    // The board images: every line kept, with CR LF.
    const std::string board = FuzzFolder() + "/board.mem";
    Write(board, bytes);
    const std::string copy = Link::convert_Linux(board);
    if (!bytes.empty()) {
        Expect(copy == board + ".win");
        const std::string converted = Read(copy);
        Expect(Count(converted, "\r\n") == LinesOf(bytes));
        Expect(LinesOf(converted) == LinesOf(bytes));
        for (int r : {LoadEram::LoadRTCEram(copy), LoadEram::LoadAPEram(copy)})
            Expect(r == LoadEram::Decoded || r == LoadEram::Failed);
    }

    if (decoded != LoadEram::Decoded)
        return 0;
    store.LoadedFromDownload = true;
    store.HasRTC = (mode & 4) != 0;
    store.HasZE7 = (mode & 8) != 0;
    const std::string dat = FuzzFolder() + "/Dwnld_fuzz.dat";
    std::filesystem::remove(dat);
    store.DatFilePath = dat;
    Expect(FileWrite());
    const LoadResult result = FileLoad();
    Expect(store.FileLoaded || result == LoadResult::Fatal);
    return 0;
}
