/*
 * Tests the DAT writer, FileWrite, through a fixture that holds the store, a temporary folder and
 * the DAT path. Each test sets store items, calls FileWrite, and reads the written bytes back with
 * datBytes, fileValue or an IniFile parse. The tests cover heading order and line counts for two
 * equipment setups, key order inside a section, the value rules applied on save, and merging into
 * an existing file. They also cover keys hidden by options that are off, and failed saves on a
 * read-only file, folder or file system. fillWithNames makes each item's value predictable from
 * its key, and fileLines splits the written bytes into heading and key lines.
 */
#include "dat_fixture.h"

#include "store/system_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Declarations;
using namespace DatTesting;

namespace {

// Every item holds a text naming it: "Name" or "Name#i".
void fillWithNames()
{
// store_items.def expands TEXT for each single text item and TEXTS for each indexed one, so each
// gets its own name as value; FLAG and FLAGS expand to nothing, so items listed with them keep
// whatever they held.
#define TEXT(n) store.n = #n;
// Indices run from 1 to c inclusive, so an item declared with count 3 gets "Name#1" to "Name#3"
// and index 0 is left as it was.
#define TEXTS(n, c)                                                                                                    \
    for (int i = 1; i <= c; ++i)                                                                                       \
        store.n[i] = std::string(#n "#") + std::to_string(i);
#define FLAG(n)
#define FLAGS(n, c)
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
}

// For a heading line, text is the heading name without brackets; for a key line, section is the
// heading it falls under and text is the whole "key=value" line.
struct FileLine {
    std::string section; // "" for a section line
    std::string text;
};

// Splits only on CR LF, so a bare LF stays inside a line; a tail with no CR LF fails the
// expectation and is dropped by the break.
std::vector<FileLine> fileLines(const std::string& bytes)
{
    std::vector<FileLine> out;
    std::string section;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t j = bytes.find("\r\n", i);
        EXPECT_NE(j, std::string::npos) << "every line ends with CR LF";
        if (j == std::string::npos)
            break;
        std::string line = bytes.substr(i, j - i);
        if (line.starts_with("[")) {
            // Drops the first and last character, so "[Timers]" gives "Timers"; a later heading
            // replaces the section used for the key lines after it.
            section = line.substr(1, line.size() - 2);
            out.push_back({"", section});
        } else {
            out.push_back({section, line});
        }
        // Steps past the two terminator bytes so the next search starts at the next line.
        i = j + 2;
    }
    return out;
}

} // namespace

// Writes a fresh file for a store without and with RTC, then checks the heading order, the key
// lines per section and in total, and that each key's value is the name fillWithNames gave its
// item.
TEST_F(DatTest, NewFileHoldsEverySectionInOrderWithTheStoreValues)
{
    // clang-format off
    const std::vector<std::string> sectionOrder = {
        "Version", "Timers", "PortSwitches", "Alarms", "Scheduler", "Analog", "Remote", "ID", "IDExtras",
        "Unlock", "Autopatch", "PadTest", "PreAccess", "PreProgram", "MacroSubset", "DTMFMuteDigitSelect",
        "WindDirectionSelect", "ISDSelect", "DR1Select", "VoiceResponse", "Macros", "MessageMacros", "Courtesy",
        "DTMF", "DVR"};
    // clang-format on
    struct Equipment {
        bool rtc;
        const char* isd;
        // The fixed counts add up to 1392, so the total is 1392 + 209 = 1601 without RTC and 1392
        // + 453 = 1845 with RTC.
        std::map<std::string, int> changedCounts; // sections whose size depends on it
        int total;
    };
    // clang-format off
    const std::map<std::string, int> fixedCounts = {
        {"Version", 6}, {"Timers", 55}, {"PortSwitches", 79}, {"Alarms", 22}, {"Scheduler", 290},
        {"Analog", 73}, {"ID", 39}, {"IDExtras", 9}, {"Unlock", 19}, {"Autopatch", 309}, {"PadTest", 1},
        {"PreAccess", 1}, {"PreProgram", 1}, {"MacroSubset", 2}, {"DTMFMuteDigitSelect", 1},
        {"WindDirectionSelect", 1}, {"ISDSelect", 1}, {"DR1Select", 1}, {"VoiceResponse", 1}, {"Macros", 321},
        {"Courtesy", 160}};
    // clang-format on
    const std::vector<Equipment> cases = {
        {false, "0", {{"Remote", 43}, {"MessageMacros", 40}, {"DTMF", 22}, {"DVR", 104}}, 1601},
        {true, "1", {{"Remote", 163}, {"MessageMacros", 70}, {"DTMF", 52}, {"DVR", 168}}, 1845},
    };
    for (const Equipment& e : cases) {
        SCOPED_TRACE(e.rtc ? "with RTC" : "without RTC");
        ::unlink(store.DatFilePath.c_str());
        // Filled before the settings below, so ISDSelect and the version items hold set values
        // rather than their names, which is why those sections are skipped in the value check.
        fillWithNames();
        store.HasRTC = e.rtc;
        store.ISDSelect = e.isd;
        store.ProgramVersion = "7.70";
        store.FirmwareVersion = "771";
        // Cleared first so the check after the save proves FileWrite sets it.
        store.DataSaved = false;
        ASSERT_TRUE(FileWrite());
        EXPECT_TRUE(store.DataSaved);

        std::vector<std::string> sections;
        std::map<std::string, int> counts;
        int total = 0;
        // A heading line has an empty section, so it goes to the order list and is not counted as
        // a key.
        for (const FileLine& l : fileLines(datBytes())) {
            if (l.section.empty()) {
                sections.push_back(l.text);
                continue;
            }
            ++counts[l.section];
            ++total;
            if (l.section == "Version" || l.section == "ISDSelect")
                continue;
            // Every key holds the value of its item; the initial voice IDs
            // are written under the VoiceID keys.
            std::string key = l.text.substr(0, l.text.find('='));
            // Example: "VoiceID2(3)=InitialID2#3" splits into key "VoiceID2(3)" and stem
            // "VoiceID2"; substr(7) drops "VoiceID", giving item "InitialID2", and the expected
            // value is "InitialID2#3".
            std::string value = l.text.substr(l.text.find('=') + 1);
            std::string stem = key.substr(0, key.find('('));
            std::string item = stem.starts_with("VoiceID") ? "InitialID" + stem.substr(7) : stem;
            std::string expected = key.find('(') == std::string::npos
                ? item
                : item + "#" + key.substr(key.find('(') + 1, key.size() - key.find('(') - 2);
            EXPECT_EQ(value, expected) << key;
        }
        EXPECT_EQ(sections, sectionOrder);
        for (auto [section, n] : fixedCounts)
            EXPECT_EQ(counts[section], n) << section;
        for (auto [section, n] : e.changedCounts)
            EXPECT_EQ(counts[section], n) << section;
        EXPECT_EQ(total, e.total);
        EXPECT_EQ(fileValue("Version", "VeriviVersion"), "7.70");
        EXPECT_EQ(fileValue("Version", "FirmwareVersion"), "771");
        EXPECT_EQ(fileValue("Version", "HasRTC"), e.rtc ? "1" : "0");
        // No DVRWrite key is written under Version, and the ID section has no key under the item
        // name InitialID1(1), only under VoiceID1(1).
        EXPECT_FALSE(fileValue("Version", "DVRWrite"));
        EXPECT_FALSE(fileValue("ID", "InitialID1(1)"));
    }
}

// Pins key positions inside PortSwitches: the first nine keys interleave TailMessageNum and
// TailCounter for indices 1 to 3 and then take P1, P2 and P3 for index 1. TxEnable(1) at 20 and
// TxEnable(2) at 39 are 19 places apart, with RSSIHigh(1) just before the second. Two unindexed
// keys close the section.
TEST_F(DatTest, KeysOfASectionFollowTheWriteOrder)
{
    // Only key names are checked here, so the store keeps the fixture's values.
    ASSERT_TRUE(FileWrite());
    std::vector<std::string> portSwitches;
    for (const FileLine& l : fileLines(datBytes()))
        if (l.section == "PortSwitches")
            portSwitches.push_back(l.text.substr(0, l.text.find('=')));
    ASSERT_EQ(portSwitches.size(), 79u);
    const std::vector<std::string> head = {"TailMessageNum(1)", "TailCounter(1)",    "TailMessageNum(2)",
                                           "TailCounter(2)",    "TailMessageNum(3)", "TailCounter(3)",
                                           "P1MessageNum(1)",   "P2MessageNum(1)",   "P3MessageNum(1)"};
    EXPECT_EQ(std::vector<std::string>(portSwitches.begin(), portSwitches.begin() + 9), head);
    EXPECT_EQ(portSwitches[15], "Alarm(1)");
    EXPECT_EQ(portSwitches[20], "TxEnable(1)");
    EXPECT_EQ(portSwitches[38], "RSSIHigh(1)");
    EXPECT_EQ(portSwitches[39], "TxEnable(2)");
    EXPECT_EQ(portSwitches[77], "AllowTerminatorSpeech");
    EXPECT_EQ(portSwitches[78], "TxKeySelect");
}

// Each row sets an item, then checks the value written under its key and the value the store holds
// after the save. Some rewritten values go back into the store: "0" becomes "90" in both, and an
// empty message macro becomes "NONE STORED" in both. Others change only in the file: Hours(5) "99"
// is written as "0A" while the store keeps "99".
TEST_F(DatTest, SavingAppliesTheValueRules)
{
    struct Case {
        const char* item;
        int index;
        const char* held;
        const char* section;
        const char* key;
        const char* written;
        const char* heldAfter;
    };
    // Index 0 stands for an item without an index, such as NewLock, whose key has no parenthesis.
    const Case cases[] = {
        {"P2MessageNum", 3, "0", "PortSwitches", "P2MessageNum(3)", "90", "90"},
        {"P1MessageNum", 1, "00", "PortSwitches", "P1MessageNum(1)", "00", "00"},
        {"P3MessageNum", 2, "7", "PortSwitches", "P3MessageNum(2)", "7", "7"},
        {"Hours", 5, "99", "Scheduler", "Hours(5)", "0A", "99"},
        {"Hours", 6, "09", "Scheduler", "Hours(6)", "09", "09"},
        {"MessageMacro", 7, "", "MessageMacros", "MessageMacro(7)", "NONE STORED", "NONE STORED"},
        {"MessageMacro", 8, "HELLO", "MessageMacros", "MessageMacro(8)", "HELLO", "HELLO"},
        // Pending codes are kept until the controller has them.
        {"NewPortUnlock", 2, "12345", "Unlock", "NewPortUnlock(2)", "12345", "12345"},
        {"NewLock", 0, "1#", "Unlock", "NewLock", "1#", "1#"},
        {"NewTerminator", 0, "C", "Unlock", "NewTerminator", "C", "C"},
        {"InitialID2", 3, "HELLO WORLD", "ID", "VoiceID2(3)", "HELLO WORLD", "HELLO WORLD"},
        {"TimeOut", 1, " 7 ", "Timers", "TimeOut(1)", " 7 ", " 7 "},
        {"FanTime", 0, "", "Timers", "FanTime", "", ""},
    };
    // Each value is assigned through Dat::Item by item name and index before the single save.
    for (const Case& c : cases)
        Dat::Item(c.item, c.index) = c.held;
    // The file's Converted key is expected to be "770" whatever the store holds, and the store
    // keeps its "738".
    store.Converted = "738";
    ASSERT_TRUE(FileWrite());
    // Parsed back as an INI document so each value is read by section and key rather than by line
    // position.
    IniFile::Document doc = IniFile::Document::parse(datBytes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(doc.get(c.section, c.key), c.written);
        EXPECT_EQ(Dat::Item(c.item, c.index), c.heldAfter);
    }
    EXPECT_EQ(doc.get("Version", "Converted"), "770");
    EXPECT_EQ(store.Converted, "738");
}

// The existing file holds keys beyond the written ranges, a section the writer has no part in, and
// a duplicated HangTime1(1). After the save these stay, and written keys are replaced in place.
TEST_F(DatTest, SavingOverAFileKeepsWhatTheWriterDoesNotWrite)
{
    writeDat("[Timers]\r\nTimeOut(1)=1\r\nHangTime1(1)=1\r\nHangTime1(1)=second\r\n"
             "[Remote]\r\nFreqString(11)=146.520\r\n"
             "[MessageMacros]\r\nMessageMacro(41)=GOOD MORNING\r\n"
             "[DTMF]\r\nDTMF(21)=1 2 3\r\nDTMF(1)=old\r\n"
             "[DVR]\r\nDVRSeconds(65)=12\r\n"
             "[Notes]\r\nOwner=W1AW\r\n");
    store.TimeOut[1] = "180";
    store.HangTime1[1] = "50";
    store.DTMF[1] = "1 2";
    ASSERT_TRUE(FileWrite());
    std::string bytes = datBytes();
    EXPECT_EQ(fileValue("Remote", "FreqString(11)"), "146.520");
    EXPECT_EQ(fileValue("MessageMacros", "MessageMacro(41)"), "GOOD MORNING");
    EXPECT_EQ(fileValue("DTMF", "DTMF(21)"), "1 2 3");
    EXPECT_EQ(fileValue("DVR", "DVRSeconds(65)"), "12");
    EXPECT_EQ(fileValue("Notes", "Owner"), "W1AW");
    EXPECT_EQ(fileValue("DTMF", "DTMF(1)"), "1 2");
    // Only the first HangTime1(1) line takes the new value; the duplicate line keeps "second".
    EXPECT_EQ(fileValue("Timers", "HangTime1(1)"), "50");
    // Keys are replaced where they stand; the file's own order stays.
    EXPECT_LT(bytes.find("TimeOut(1)=180"), bytes.find("HangTime1(1)=50"));
    // The file began with [Timers], so the merged output still does, and no heading is put before
    // it.
    EXPECT_EQ(bytes.find("[Timers]"), 0u);
    EXPECT_NE(bytes.find("HangTime1(1)=second"), std::string::npos);
}

// When HasZE7 or HasEEPROM is off, keys that depend on it keep the file's value; when it is on,
// the store's value is written. PortToAllow(90) is written from the store even with both options
// off, while PortToAllow(91) keeps the file's value.
TEST_F(DatTest, KeysHiddenByAnOptionThatIsOffKeepTheFileValue)
{
    struct Case {
        bool ze7, eeprom;
        const char* section;
        const char* key;
        const char* item;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, "Autopatch", "AnswerCode", "AnswerCode", 0, "5551212"},
        {false, false, "Autopatch", "AutoDial(200)", "AutoDial", 200, "in file"},
        {false, false, "Autopatch", "PatchMute", "PatchMute", 0, "in file"},
        {true, false, "Autopatch", "AnswerCode", "AnswerCode", 0, "store"},
        {true, false, "Autopatch", "AutoDial(200)", "AutoDial", 200, "store"},
        {false, false, "Macros", "ExtendedMacro(3)", "ExtendedMacro", 3, "in file"},
        {false, false, "Macros", "ExtendedMacroCode(15)", "ExtendedMacroCode", 15, "in file"},
        {false, false, "Macros", "PortToAllow(91)", "PortToAllow", 91, "in file"},
        {false, false, "Macros", "PortToAllow(90)", "PortToAllow", 90, "store"},
        {false, true, "Macros", "ExtendedMacro(3)", "ExtendedMacro", 3, "store"},
        {false, true, "Macros", "PortToAllow(105)", "PortToAllow", 105, "store"},
        // Not in the file: written with the store's value.
        {false, false, "Autopatch", "TollRestrict(1)", "TollRestrict", 1, "store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The file is rewritten for each case so an earlier case's save does not change what the
        // next case starts from.
        writeDat(std::string("[Autopatch]\r\nAnswerCode=5551212\r\nAutoDial(200)=in file\r\nPatchMute=in file\r\n")
                 + "[Macros]\r\nExtendedMacro(3)=in file\r\nExtendedMacroCode(15)=in file\r\n"
                 + "PortToAllow(90)=in file\r\nPortToAllow(91)=in file\r\nPortToAllow(105)=in file\r\n");
        store.HasZE7 = c.ze7;
        store.HasEEPROM = c.eeprom;
        // The store side always holds "store", so the value written shows which side won.
        Dat::Item(c.item, c.index) = "store";
        ASSERT_TRUE(FileWrite());
        EXPECT_EQ(fileValue(c.section, c.key), c.expected);
    }
}

// Protects either the file or its folder, then expects two system error boxes, unchanged bytes on
// disk, DataSaved still false, and no leftover save file. Once write permission is back, the same
// save succeeds.
TEST_F(DatTest, AFailedSaveNamesTheReasonAndLeavesTheFileWhole)
{
    // Records each saving(visible) call so the test can check the notice is shown and then hidden
    // on both failure and success.
    struct : SaveNotice {
        std::vector<bool> calls;
        void saving(bool visible) override { calls.push_back(visible); }
    } notice;

    const std::string original = quietVersion + "[Timers]\r\nHangTime1(1)=77\r\n";
    // Read-only either way, also for a privileged user.
    struct Case {
        const char* name;
        std::string protect; // made read-only, then writable again
        mode_t readOnly;
        mode_t writable;
    };
    const Case cases[] = {
        {"read-only file", dir.file("test.dat"), 0444, 0644},
        {"read-only folder", dir.path(), 0555, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDat(original);
        ASSERT_EQ(::chmod(c.protect.c_str(), c.readOnly), 0);
        store.HangTime1[1] = "50";
        store.DataSaved = false;
        notice.calls.clear();
        {
            ScriptedDialogs d;
            // The first box is the system error box with number 75 and the FileWrite location; the
            // second is critical and OK-only, and gives the path and the EACCES text.
            EXPECT_FALSE(FileWrite(&notice));
            auto boxes = d.messages();
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].title, SystemErrorTitle);
            EXPECT_NE(boxes[0].text.find("Error Number = 75\r\n"), std::string::npos);
            EXPECT_NE(boxes[0].text.find("Location = Declarations: FileWrite\r\n"), std::string::npos);
            EXPECT_EQ(boxes[1].title, SystemErrorTitle);
            EXPECT_EQ(boxes[1].style, Dialogs::Critical | Dialogs::OKOnly);
            EXPECT_EQ(boxes[1].text,
                      "An error occurred while writing data to dat file:\r\n\r\n" + store.DatFilePath + "\r\n\r\n"
                          + std::strerror(EACCES)
                          + ".  THE dat FILE ON DISK WAS NOT CHANGED.\r\n"
                            "Your edits are still held by the program. Check the reason above and save again, or use "
                            "Save As in the File menu to save them to another file.\r\n"
                            "If the error continues, please notify Raduva and make sure you give them the "
                            "information above.");
        }
        // Write permission is restored before the checks so the retry below can write.
        ASSERT_EQ(::chmod(c.protect.c_str(), c.writable), 0);
        EXPECT_FALSE(store.DataSaved);
        EXPECT_EQ(datBytes(), original);
        // No file whose name contains ".verivi-save-" may remain in the folder after the failed
        // save.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().string().find(".verivi-save-"), std::string::npos)
                << "left behind: " << entry.path();
        EXPECT_EQ(notice.calls, (std::vector<bool>{true, false}));

        // Writable again: the same save goes through.
        notice.calls.clear();
        // The store was not changed by the failure, so the retry writes the HangTime1(1) value of
        // 50.
        EXPECT_TRUE(FileWrite(&notice));
        EXPECT_TRUE(store.DataSaved);
        EXPECT_EQ(fileValue("Timers", "HangTime1(1)"), "50");
        EXPECT_EQ(notice.calls, (std::vector<bool>{true, false}));
    }
}

// Needs the right to mount; without it the test is skipped with the errno text.
TEST_F(DatTest, ASaveOnAReadOnlyFileSystemSaysSo)
{
    // A small file system of its own, made read-only once the file is on it.
    const std::string folder = dir.file("mounted");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
    // Its destructor detaches the mount on every exit, including a failed ASSERT.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{folder};
    store.DatFilePath = folder + "/test.dat";
    const std::string original = quietVersion + "[Timers]\r\nHangTime1(1)=77\r\n";
    {
        std::ofstream out(store.DatFilePath, std::ios::binary);
        out << original;
    }
    // Remounted read-only only after the file is written, so the save fails with EROFS while the
    // original can still be read.
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);

    store.HangTime1[1] = "50";
    store.DataSaved = false;
    ScriptedDialogs d;
    EXPECT_FALSE(FileWrite());
    ASSERT_EQ(d.messages().size(), 2u);
    // Only the reason line in the second box is checked against the EROFS text.
    EXPECT_NE(d.messages()[1].text.find("\r\n\r\n" + std::string(std::strerror(EROFS))
                                        + ".  THE dat FILE ON DISK WAS NOT CHANGED.\r\n"),
              std::string::npos)
        << d.messages()[1].text;
    EXPECT_FALSE(store.DataSaved);
    EXPECT_EQ(IniFile::readBytes(store.DatFilePath), original);
}

TEST_F(DatTest, APathThatIsNoFileOrNoPathIsRefused)
{
    // A folder path and an empty path each give two boxes, a false result and DataSaved left
    // false.
    for (std::string path : {dir.path(), std::string()}) {
        SCOPED_TRACE(path);
        store.DatFilePath = path;
        store.DataSaved = false;
        ScriptedDialogs d;
        EXPECT_FALSE(FileWrite());
        EXPECT_EQ(d.messages().size(), 2u);
        EXPECT_FALSE(store.DataSaved);
    }
}
