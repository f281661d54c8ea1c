#pragma once
// The main window caption for the DAT file at path (program version 7.70),
// worked out from the path a test actually made: the temporary folder
// (TMPDIR) sets its length, so a test's file may fall on either side of the
// 40-character line.
#include <filesystem>
#include <string>

inline std::string ExpectedCaption(const std::string& path)
{
    size_t characters = 0;
    for (unsigned char c : path)
        characters += (c & 0xC0) != 0x80;
    const std::string shown = characters <= 40 ? path : std::filesystem::path(path).filename().string();
    return "Raduva Verivi Programmer  7.70  " + shown;
}
