#pragma once
// Shared ground for the DAT reader and writer tests: a temporary program
// folder, a DAT file in it, hooks that record instead of ending the program
// or starting a viewer, and a baseline file that loads without any entry.
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "scripted_dialogs.h"
#include "store/dat_items.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/option_menus.h"
#include "store/store.h"
#include "store/viewer.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace DatTesting {

// Answers No to every question and OK to every notice.
using ::AnswerNo;

// A Version section that asks nothing.
inline const std::string quietVersion = "[Version]\r\nFirmwareVersion=770\r\nConverted=770\r\nHasRTC=0\r\n"
                                        "HasEEPROM=0\r\nHasZE7=0\r\nDVRWrite=0\r\n";

// The report's entries, each the text after its line of asterisks.
inline std::vector<std::string> reportEntries(const std::string& log)
{
    std::vector<std::string> out;
    const std::string mark = "\r\n" + std::string(42, '*') + "\r\n";
    size_t at = log.find(mark);
    while (at != std::string::npos) {
        size_t start = at + mark.size();
        size_t next = log.find(mark, start);
        std::string entry = log.substr(start, (next == std::string::npos ? log.size() : next) - start);
        if (entry.size() >= 2 && entry.ends_with("\r\n"))
            entry.resize(entry.size() - 2);
        out.push_back(entry);
        at = next;
    }
    return out;
}

class DatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the DAT file as given.
    void writeDat(const std::string& bytes) const { dir.write("test.dat", bytes); }
    std::string datBytes() const { return dir.read("test.dat"); }
    // The baseline file with some keys changed (a value of nullopt removes the key).
    void writeBaseline(const std::vector<std::tuple<std::string, std::string, std::optional<std::string>>>& keys = {});
    std::optional<std::string> fileValue(const std::string& section, const std::string& key) const
    {
        return IniFile::read(dir.file("test.dat"), section, key);
    }
    std::vector<std::string> entries() const { return reportEntries(dir.read("error.log")); }

    TempFolder dir;
    std::vector<std::string> viewed;
    bool viewerStarts = true;

private:
    std::function<bool(const std::string&)> savedViewer;
};

// A DAT file that every reader group takes without an entry: what a save of
// a store loaded from an empty file holds.
const std::string& BaselineDat();

// Where two files part: "line n: 'first's line' then 'second's line'";
// empty when they are equal.
std::string firstDifference(const std::string& a, const std::string& b);

// Sets the state a fresh program has before its first load.
void ResetProgramState();

} // namespace DatTesting
