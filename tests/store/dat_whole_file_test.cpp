// Whole DAT files: complete ones load without an entry and save back byte
// for byte; an empty one reports every item the reader defaults.
#include "dat_load_case.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>

using namespace DatTesting;
using namespace Declarations;

namespace {

const std::filesystem::path fixtures = std::filesystem::path(VERIVI_SOURCE_DIR) / "tests/store/fixtures";

std::string fixture(const std::string& name)
{
    std::ifstream in(fixtures / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string pad(int v, size_t width)
{
    std::string s = std::to_string(v);
    return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
}

std::string version(bool on)
{
    const char* f = on ? "1" : "0";
    return std::string("[Version]\r\nFirmwareVersion=770\r\nConverted=770\r\nHasRTC=") + f + "\r\nHasEEPROM=" + f
        + "\r\nHasZE7=" + f + "\r\nDVRWrite=" + f + "\r\n";
}

// Valid values, none of them a default, for the items of the analog,
// remote-base, identifier, code and macro groups.
void fill(bool on)
{
    for (int c = 1; c <= 8; ++c) {
        store.Meter[c] = std::to_string(c % 7);
        store.RealLow[c] = std::to_string(c * 100);
        store.MeterLow[c] = std::to_string(c);
        store.RealHigh[c] = "32767";
        store.MeterHigh[c] = std::to_string(1000 + c);
        store.MeterAlarmType[c] = std::to_string(c % 3);
        store.MeterNum[c] = std::to_string(9 - c);
        store.MeterSetPoint[c] = c % 2 ? "A" + std::to_string(c * 1000) : std::to_string(c * 4000);
        store.MeterMacro[c] = c == 8 ? "105" : pad(c, 2);
    }
    store.Vref = "512";
    store.RadioType = "3";
    store.YaesuType = "5";
    store.RemoteBasePrefix = "B7#";
    for (int m = 1; m <= (on ? 40 : 10); ++m) {
        store.FreqString[m] = "14" + pad(m * 7, 4) + std::to_string(1 + m % 3);
        store.CTCSS[m] = pad(m % 50, 2);
        store.CTCSSMode[m] = std::to_string(m % 3);
        store.RadioMode[m] = std::to_string(1 + m % 5);
    }
    store.FreqString[7] = store.CTCSS[7] = store.CTCSSMode[7] = store.RadioMode[7] = "NONE";
    const char* words[] = {"ONE TWO", "THREE", "FOUR FIVE SIX"};
    for (int p = 1; p <= 3; ++p) {
        store.InitialID1[p] = words[p - 1];
        store.InitialID2[p] = "T Z FORTY";
        store.InitialID3[p] = "NINE";
        store.PendingID1[p] = words[3 - p];
        store.PendingID2[p] = "ZERO";
        store.PendingID3[p] = "ONE ONE";
        store.CWID1[p] = "t z " + std::to_string(p);
        store.CWID2[p] = "K";
        store.CWSpeed[p] = std::to_string(20 + p);
        store.CWTone1[p] = std::to_string(700 + p);
        store.CWTone2[p] = p == 1 ? "0" : "1200";
        store.SpeechEnable[p] = p == 2 ? "0" : "1";
        store.ConstantID[p] = p == 3 ? "1" : "0";
        store.ID1Extras[p] = std::to_string(p);
        store.ID2Extras[p] = std::to_string(p + 4);
        store.ID3Extras[p] = std::to_string(p + 8);
        store.CurrentPortUnlock[p] = std::to_string(p) + "1234";
        store.DTMFRegenPrefix[p] = std::string(static_cast<size_t>(p), '*');
        store.DTMFPort[p] = p == 1 ? "12" : p == 2 ? "3" : "99";
        store.DTMFSpeech[p] = p == 1 ? "00" : p == 2 ? "07" : "105";
        store.RcvMacroActive[p] = p == 1 ? "NONE" : std::to_string(10 * p);
        store.RcvMacroInactive[p] = std::to_string(100 + p);
    }
    store.NewPortUnlock[2] = "A123"; // not yet sent
    store.Lock = "#1";
    store.Terminator = "C";
    if (on) {
        store.APHangUpPrefix = "*0";
        store.APOffHookPrefix = "*1";
        store.APAutoDialPrefix = "*2";
        store.APTimerExtendPrefix = "*3";
        store.AnswerCode = "1234567890ABCD*";
        for (int i = 1; i <= 200; ++i)
            store.AutoDial[i] = "555" + pad(i, 4);
        for (int i = 1; i <= 100; ++i)
            store.TollRestrict[i] = "1" + pad(i, 3);
        store.RingNumber = "4";
        store.APTimeOut = "180";
        store.EnablePatch = "123";
        store.PatchMute = "0";
    }
    store.DTMFTestPrefix = "86";
    store.PreAccessPrefix = "A";
    store.PreProgramPrefix = "1234";
    store.MacroSubset = on ? "010095" : "010090";
    store.MacroSubsetEnable = "1";
    store.DTMFMuteDigitSelect = "2";
    store.WindDirectionSelect = "0";
    store.ISDSelect = on ? "1" : "0";
    store.DR1Select = "1";
    store.VoiceResponse = "0";
    for (int i = 1; i <= 40; ++i) {
        store.Macro[i] = std::to_string(i) + " " + std::to_string(100 + i) + " 901";
        store.MacroCode[i] = "1" + pad(i, 3);
    }
    for (int s = 1; s <= 50; ++s) {
        store.ShortMacro[s] = s % 10 == 0 ? "NONE STORED" : std::to_string(s);
        store.ShortMacroCode[s] = "2" + pad(s, 3);
    }
    if (on)
        for (int e = 1; e <= 15; ++e) {
            store.ExtendedMacro[e] = std::to_string(900 + e) + " 1 2 3";
            store.ExtendedMacroCode[e] = "3" + pad(e, 3);
        }
    const char* ports[] = {"1", "2", "3", "12", "13", "23", "123"};
    for (int m = 1; m <= (on ? 105 : 90); ++m)
        store.PortToAllow[m] = ports[m % 7];
    for (int n = 1; n <= (on ? 70 : 40); ++n)
        store.MessageMacro[n] = n % 9 == 0 ? "NONE STORED" : words[n % 3];
}

struct Counts {
    std::map<std::string, size_t> byGroup;
    size_t warnings = 0;
};

Counts countEntries(const std::vector<std::string>& all)
{
    const char* groups[] = {
        "Analog: ", "Logic Alarms/R Base: ", "IDs: ", "Special Codes/Autopatch: ", "Macros: ", "Message: "};
    Counts c;
    for (std::string e : all) {
        if (e.starts_with("WARNING ONLY\r\n")) {
            ++c.warnings;
            e.erase(0, 14);
        }
        for (const char* g : groups)
            if (e.starts_with(g))
                ++c.byGroup[g];
    }
    return c;
}

} // namespace

// Writes the fixtures; run by hand when the file layout changes on purpose:
// test_store --gtest_also_run_disabled_tests --gtest_filter='*MakeFixtures*'
TEST_F(DatGroupTest, DISABLED_MakeFixtures)
{
    for (bool on : {true, false}) {
        writeDat(version(on));
        {
            AnswerNo quiet;
            FileLoad();
        }
        fill(on);
        ASSERT_TRUE(FileWrite());
        {
            ScriptedDialogs d;
            FileLoad(); // moves the identifier keys: the layout every later save keeps
        }
        ASSERT_TRUE(entries().empty()) << entries().front();
        ASSERT_TRUE(FileWrite());
        std::ofstream(fixtures / (on ? "complete_options_on.dat" : "complete_options_off.dat"), std::ios::binary)
            << datBytes();
        std::ofstream(fixtures / (on ? "empty_options_on.dat" : "empty_options_off.dat"), std::ios::binary)
            << version(on);
    }
}

TEST_F(DatGroupTest, CompleteFilesLoadWithoutEntriesAndSaveBackByteForByte)
{
    for (const char* name : {"complete_options_on.dat", "complete_options_off.dat"}) {
        SCOPED_TRACE(name);
        const std::string original = fixture(name);
        ASSERT_FALSE(original.empty());
        writeDat(original);
        for (int round = 0; round < 2; ++round) {
            {
                ScriptedDialogs d;
                FileLoad();
                EXPECT_TRUE(d.messages().empty());
            }
            ASSERT_TRUE(store.FileLoaded);
            EXPECT_TRUE(entries().empty()) << entries().front();
            ASSERT_TRUE(FileWrite());
            EXPECT_EQ(datBytes(), original);
        }
    }
    // The last file loaded had every option off; check some values taken in.
    EXPECT_EQ(store.FreqString[7], "NONE");
    EXPECT_EQ(store.FreqString[3], "1400211");
    EXPECT_EQ(store.InitialID1[2], "THREE");
    EXPECT_EQ(store.NewPortUnlock[2], "A123");
    EXPECT_EQ(store.ExtendedMacro[1], "");
    EXPECT_EQ(store.APHangUpPrefix, "");
}

TEST_F(DatGroupTest, CompleteFileWithEveryOptionHoldsTheLargerEquipment)
{
    writeDat(fixture("complete_options_on.dat"));
    ScriptedDialogs d;
    FileLoad();
    EXPECT_TRUE(store.HasRTC && store.HasEEPROM && store.HasZE7 && store.DVRWrite);
    EXPECT_EQ(store.FreqString[40], "1402802");
    EXPECT_EQ(store.ExtendedMacro[15], "915 1 2 3");
    EXPECT_EQ(store.PortToAllow[105], "1");
    EXPECT_EQ(store.AutoDial[200], "5550200");
    EXPECT_EQ(store.MessageMacro[70], "THREE");
    EXPECT_EQ(store.MacroSubset, "010095");
    EXPECT_EQ(store.DTMFSpeech[3], "105");
}

// Keys beyond the smaller equipment's bounds are neither read nor written.
TEST_F(DatGroupTest, ItemsAboveTheBoundsStayInTheFileUntouched)
{
    std::string bytes = fixture("complete_options_on.dat");
    for (const char* key : {"HasRTC=1", "HasEEPROM=1", "HasZE7=1"})
        bytes.replace(bytes.find(key), std::string(key).size(), std::string(key, std::string(key).size() - 1) + "0");
    writeDat(bytes);
    {
        ScriptedDialogs d;
        FileLoad();
    }
    ASSERT_TRUE(store.FileLoaded);
    EXPECT_EQ(store.FreqString[11], "");
    EXPECT_EQ(store.MessageMacro[41], "");
    ASSERT_TRUE(FileWrite());
    const IniFile::Document saved = IniFile::Document::parse(datBytes());
    const IniFile::Document before = IniFile::Document::parse(fixture("complete_options_on.dat"));
    for (auto [section, key] : {std::pair{"Remote", "FreqString(40)"},
                                {"Remote", "CTCSS(11)"},
                                {"MessageMacros", "MessageMacro(70)"},
                                {"Macros", "ExtendedMacro(1)"},
                                {"Macros", "ExtendedMacroCode(15)"},
                                {"Macros", "PortToAllow(105)"},
                                {"Autopatch", "AutoDial(200)"},
                                {"Autopatch", "AnswerCode"},
                                {"DVR", "DVRSeconds(128)"}})
        EXPECT_EQ(saved.get(section, key), before.get(section, key)) << key;
}

TEST_F(DatGroupTest, FilesWithEverySectionMissingReportEveryDefaultedItem)
{
    struct Case {
        const char* name;
        std::map<std::string, size_t> byGroup;
        size_t warnings;
    };
    const Case cases[] = {
        // 40 channel values and the reference; radio type and prefix, then
        // three errors and a warning for each of 10 memories; 16 items of
        // 3 ports; 5 access codes, 9 regeneration items, pad test, pre-access,
        // subset switch and 4 selections; 40 + 50 codes and 90 port
        // permissions; 40 messages.
        {"empty_options_off.dat",
         {{"Analog: ", 41},
          {"Logic Alarms/R Base: ", 2 + 40},
          {"IDs: ", 48},
          {"Special Codes/Autopatch: ", 21},
          {"Macros: ", 180},
          {"Message: ", 40}},
         10},
        // 30 more memories of four errors each; 4 autopatch prefixes, ports
        // and muting; 15 extended codes and 15 more permissions.
        {"empty_options_on.dat",
         {{"Analog: ", 41},
          {"Logic Alarms/R Base: ", 2 + 40 + 120},
          {"IDs: ", 48},
          {"Special Codes/Autopatch: ", 27},
          {"Macros: ", 210},
          {"Message: ", 40}},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDat(fixture(c.name));
        {
            ScriptedDialogs d;
            for (int i = 0; i < 5; ++i)
                d.answer(Dialogs::OK);
            d.answer(Dialogs::No);
            FileLoad();
            auto boxes = d.messages();
            ASSERT_EQ(boxes.size(), 6u); // 3 unlock codes, lock, terminator, summary
            EXPECT_EQ(boxes[5].title, "DAT File Errors");
        }
        Counts counts = countEntries(entries());
        EXPECT_EQ(counts.byGroup, c.byGroup);
        EXPECT_EQ(counts.warnings, c.warnings); // the short frequencies of memories 1 to 10

        // The defaults saved load without an entry. The first load after a
        // save moves the identifier keys; from then on a load and a save
        // change nothing.
        ASSERT_TRUE(FileWrite());
        std::string saved;
        for (int round = 0; round < 2; ++round) {
            {
                ScriptedDialogs d;
                FileLoad();
                EXPECT_TRUE(d.messages().empty());
            }
            EXPECT_TRUE(entries().empty()) << entries().front();
            ASSERT_TRUE(FileWrite());
            if (round == 1) {
                EXPECT_EQ(datBytes(), saved);
            }
            saved = datBytes();
        }
    }
}

// Every value of these groups replaced by bytes no item takes: each checked
// item is reported once and defaulted, the unchecked ones keep what the file
// held, and the defaults saved load cleanly.
TEST_F(DatGroupTest, GarbageInEveryValueIsReportedAndDefaultedItemByItem)
{
    // clang-format off
    const std::set<std::string> sections = {
        "Analog", "Remote", "ID", "IDExtras", "Unlock", "Autopatch", "PadTest", "PreAccess", "PreProgram",
        "MacroSubset", "DTMFMuteDigitSelect", "WindDirectionSelect", "ISDSelect", "DR1Select", "VoiceResponse",
        "Macros", "MessageMacros"};
    // clang-format on
    const std::string garbage = "\x01garbage\xff";
    std::string bytes;
    std::string section;
    const std::string original = fixture("complete_options_on.dat");
    size_t at = 0;
    while (at < original.size()) {
        size_t end = original.find("\r\n", at);
        std::string line = original.substr(at, end - at);
        at = end + 2;
        if (line.starts_with("["))
            section = line.substr(1, line.size() - 2);
        else if (sections.count(section))
            line = line.substr(0, line.find('=') + 1) + garbage;
        bytes += line + "\r\n";
    }
    writeDat(bytes);
    {
        ScriptedDialogs d;
        for (int i = 0; i < 5; ++i)
            d.answer(Dialogs::OK);
        d.answer(Dialogs::No);
        FileLoad();
        EXPECT_EQ(d.messages().size(), 6u);
    }
    ASSERT_TRUE(store.FileLoaded);
    // Analog: 8 channels of 5 items, the reference, 8 alarms of 4 items.
    // Remote base: radio type and prefix (the Yaesu model follows the
    // defaulted radio type silently), 4 fields of 40 memories. Codes: 5
    // access codes, 9 regeneration items, 9 autopatch items, 10 special
    // items. Macros: 40 + 50 + 15 lists and codes, 105 permissions, 6
    // receiver macros.
    Counts counts = countEntries(entries());
    EXPECT_EQ(counts.byGroup,
              (std::map<std::string, size_t>{{"Analog: ", 73},
                                             {"Logic Alarms/R Base: ", 2 + 160},
                                             {"IDs: ", 48},
                                             {"Special Codes/Autopatch: ", 33},
                                             {"Macros: ", 2 * 105 + 105 + 6},
                                             {"Message: ", 70}}));
    EXPECT_EQ(counts.warnings, 0u);
    EXPECT_EQ(store.FreqString[40], "1465202");
    EXPECT_EQ(store.MeterSetPoint[1], "0");
    EXPECT_EQ(store.MacroCode[40], "109040");
    // Nothing checks these: they stay as the file held them.
    EXPECT_EQ(store.AutoDial[200], garbage);
    EXPECT_EQ(store.TollRestrict[1], garbage);
    EXPECT_EQ(store.NewPortUnlock[1], "\x01GARBAGE\xff");

    ASSERT_TRUE(FileWrite());
    EXPECT_EQ(fileValue("Autopatch", "AutoDial(200)"), garbage);
    {
        ScriptedDialogs d;
        FileLoad();
    }
    EXPECT_TRUE(entries().empty()) << entries().front();
}

TEST_F(DatGroupTest, ALoadWritesOnceWhenItChangesTheFileAndNeverWhenItDoesNot)
{
    writeDat(fixture("complete_options_on.dat"));
    struct stat before {};
    ASSERT_EQ(::stat(store.DatFilePath.c_str(), &before), 0);
    {
        ScriptedDialogs d;
        FileLoad(); // moves the nine identifier keys the writer wrote
    }
    ASSERT_TRUE(store.FileLoaded);
    struct stat moved {};
    ASSERT_EQ(::stat(store.DatFilePath.c_str(), &moved), 0);
    EXPECT_NE(moved.st_ino, before.st_ino); // replaced whole
    EXPECT_FALSE(fileValue("ID", "VoiceID1(1)"));
    EXPECT_EQ(fileValue("ID", "InitialID1(1)"), "ONE TWO");

    // Up to date now: loading again leaves the bytes, the file and its time.
    const std::string upToDate = datBytes();
    {
        ScriptedDialogs d;
        FileLoad();
    }
    ASSERT_TRUE(store.FileLoaded);
    struct stat after {};
    ASSERT_EQ(::stat(store.DatFilePath.c_str(), &after), 0);
    EXPECT_EQ(datBytes(), upToDate);
    EXPECT_EQ(after.st_ino, moved.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, moved.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, moved.st_mtim.tv_nsec);
}

// Whatever a file holds, the first save brings it to the form the program
// keeps: loading and saving that again gives the same bytes.
TEST_F(DatGroupTest, LoadAndSaveAreAFixedPoint)
{
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const char* name : {"complete_options_on.dat", "complete_options_off.dat"})
        inputs.emplace_back(name, fixture(name));
    const auto corpus = std::filesystem::path(VERIVI_SOURCE_DIR) / "tests/fuzz/corpus/dat";
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ASSERT_GE(inputs.size(), 6u);
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        ResetProgramState();
        store.DatFilePath = dir.file("test.dat");
        writeDat(bytes);
        Dialogs::FixedAnswers yes(Dialogs::Yes, "770");
        Dialogs::Provider* previous = Dialogs::install(&yes);
        std::string saves[2];
        for (std::string& saved : saves) {
            FileLoad();
            ASSERT_TRUE(store.FileLoaded);
            ASSERT_TRUE(FileWrite());
            saved = datBytes();
        }
        Dialogs::install(previous);
        EXPECT_EQ(firstDifference(saves[0], saves[1]), "");
    }
}

// Some editors save a UTF-8 byte-order mark in front of [Version], and a
// file that passed through two of them holds two: the file loads as it does
// without them, asking nothing, and saves its values back.
TEST_F(DatGroupTest, ByteOrderMarksAreNotPartOfTheFirstLine)
{
    for (const char* name : {"complete_options_on.dat", "complete_options_off.dat"}) {
        const std::string original = fixture(name);
        for (int marks = 1; marks <= 3; ++marks) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(marks) + " marks");
            ResetProgramState();
            std::string front;
            for (int i = 0; i < marks; ++i)
                front += "\xEF\xBB\xBF";
            writeDat(front + original);
            {
                ScriptedDialogs none;
                FileLoad();
                EXPECT_EQ(none.shown().size(), 0u);
            }
            ASSERT_TRUE(store.FileLoaded);
            EXPECT_EQ(entries(), std::vector<std::string>{});
            EXPECT_EQ(store.FirmwareVersion, "770");
            const bool on = name == std::string("complete_options_on.dat");
            EXPECT_EQ(store.HasRTC, on);
            EXPECT_EQ(store.HasZE7, on);
            ASSERT_TRUE(FileWrite());
            EXPECT_EQ(firstDifference(datBytes(), original), "");
        }
    }
}

// A file of an old version behind two marks: each load finds that version
// and asks about it alone, and refusing it leaves the file as it was.
TEST_F(DatGroupTest, EveryLoadOfAFileWithMarksReadsItsVersion)
{
    const std::string file = "\xEF\xBB\xBF\xEF\xBB\xBF[Version]\r\nFirmwareVersion=600\r\n";
    ResetProgramState();
    writeDat(file);
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        ScriptedDialogs d;
        d.answer(Dialogs::No);
        FileLoad();
        ASSERT_EQ(d.shown().size(), 1u);
        EXPECT_EQ(d.shown()[0].title, "VERSION DIFFERENCE");
        EXPECT_NE(d.shown()[0].text.find("This DAT file is for Firmware version 600"), std::string::npos);
        EXPECT_FALSE(store.FileLoaded);
        EXPECT_EQ(datBytes(), file);
    }
}

// Every item of the complete file with "NONE" in its first key alone: the
// save of that load loads again without an entry and saves the same bytes,
// and an item that takes "NONE" holds the same value after both loads. One
// case a section: each save reaches the disk, and the sections run side by
// side.
class NoneInAnyItem : public DatGroupTest, public ::testing::WithParamInterface<std::string> {
public:
    // The complete file's sections, each with the first key of every item in it.
    static const std::map<std::string, std::vector<std::string>>& firstKeys()
    {
        static const std::map<std::string, std::vector<std::string>> keys = [] {
            std::map<std::string, std::vector<std::string>> found;
            const std::string complete = fixture("complete_options_on.dat");
            std::set<std::string> stems;
            std::string section;
            for (size_t at = 0, end; at < complete.size(); at = end + 2) {
                end = complete.find("\r\n", at);
                const std::string line = complete.substr(at, end - at);
                const size_t eq = line.find('=');
                if (line.starts_with("["))
                    section = line.substr(1, line.find(']') - 1);
                else if (eq != std::string::npos && section != "Version"
                         && stems.insert(line.substr(0, std::min(eq, line.find('(')))).second)
                    found[section].push_back(line.substr(0, eq));
            }
            return found;
        }();
        return keys;
    }
    static std::vector<std::string> sections()
    {
        std::vector<std::string> names;
        for (const auto& [section, keys] : firstKeys())
            names.push_back(section);
        return names;
    }
};

TEST_P(NoneInAnyItem, LoadsBackAsTheProgramSavedIt)
{
    const std::string complete = fixture("complete_options_on.dat");
    const std::string& section = GetParam();
    for (const std::string& key : firstKeys().at(section)) {
        SCOPED_TRACE(section + " " + key + "=NONE");
        IniFile::Document doc = IniFile::Document::parse(complete);
        doc.set(section, key, "NONE");
        ResetProgramState();
        writeDat(doc.serialize());
        // The writer saves the initial identifiers under VoiceIDn(p).
        std::string stem = key.substr(0, key.find('('));
        if (stem.starts_with("VoiceID"))
            stem.replace(0, 5, "Initial");
        const int index = key.find('(') == std::string::npos ? 0 : std::stoi(key.substr(key.find('(') + 1));
        std::string saved[2], held[2];
        bool firstReported = false;
        for (int round = 0; round < 2; ++round) {
            if (round == 0) {
                AnswerNo summary;
                FileLoad();
                firstReported = !entries().empty();
            } else {
                ScriptedDialogs none;
                FileLoad();
                EXPECT_EQ(entries(), std::vector<std::string>{});
            }
            ASSERT_TRUE(store.FileLoaded);
            held[round] = Dat::Item(stem, index);
            ASSERT_TRUE(FileWrite());
            saved[round] = datBytes();
        }
        EXPECT_EQ(firstDifference(saved[0], saved[1]), "");
        if (!firstReported) {
            EXPECT_EQ(held[1], held[0]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, NoneInAnyItem, ::testing::ValuesIn(NoneInAnyItem::sections()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
