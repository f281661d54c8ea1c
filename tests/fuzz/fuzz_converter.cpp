// Arbitrary bytes as a DAT file run through the converter's read, renumber
// and write: the write goes through, the copy is marked converted, and every
// key outside the macro lists and the version marks is as the file held it.
#include "converter/tarnex.h"
#include "fuzz_folder.h"
#include "platform/inifile.h"
#include "platform/text.h"
#include "store/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
// The keys the converter writes.
bool converterKey(const std::string& section, const std::string& key)
{
    auto is = [](const std::string& a, const char* b) { return Text::EqualsIgnoringCase(a, b); };
    if (is(section, "Version"))
        return is(key, "VeriviVersion") || is(key, "FirmwareVersion") || is(key, "Converted");
    if (!is(section, "Macros"))
        return false;
    for (const char* stem : {"Macro(", "ShortMacro(", "ExtendedMacro("})
        if (key.size() > std::string(stem).size() && is(key.substr(0, std::string(stem).size()), stem))
            return true;
    return false;
}

// Every "section/key" with its value, first match as the reader takes it;
// the byte-order marks in front of the file are no part of its first line.
void checkOthersKept(const std::string& file, const IniFile::Document& after)
{
    const IniFile::Document original = IniFile::Document::parse(file);
    const std::string before(IniFile::WithoutByteOrderMark(file));
    std::string section;
    size_t i = 0;
    while (i < before.size()) {
        size_t j = before.find_first_of("\r\n", i);
        if (j == std::string::npos)
            j = before.size();
        std::string line = before.substr(i, j - i);
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '[' && line.find(']', first) != std::string::npos) {
            section = line.substr(first + 1, line.find(']', first) - first - 1);
            section.erase(0, section.find_first_not_of(" \t"));
            section.erase(section.find_last_not_of(" \t") + 1);
        } else if (size_t eq = line.find('='); eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            key.erase(0, key.find_first_not_of(" \t"));
            key.erase(key.find_last_not_of(" \t") + 1);
            if (!key.empty() && !converterKey(section, key) && original.get(section, key) != after.get(section, key))
                std::abort();
        }
        i = j + 1;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFolder() + "/club_converted.dat";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    tarnex::MacroLists lists = tarnex::ReadDatLists(path);
    tarnex::ConvertLists(lists);
    int pumps = 0;
    if (!tarnex::WriteDatLists(path, lists, [&] { ++pumps; }) || pumps != 105)
        std::abort();
    auto written = IniFile::readBytes(path);
    if (!written)
        std::abort();
    const IniFile::Document after = IniFile::Document::parse(*written);
    if (!tarnex::IsAlreadyConverted(
            tarnex::ConversionMarker(Declarations::SettingText(after.get("Version", "Converted")))))
        std::abort();
    // A written value never holds a NUL: it goes out as a blank.
    std::string first = lists.full[0];
    std::replace(first.begin(), first.end(), '\0', ' ');
    if (Declarations::SettingText(after.get("Macros", "Macro(1)")) != Declarations::SettingText(first))
        std::abort();
    checkOthersKept(bytes, after);
    return 0;
}
