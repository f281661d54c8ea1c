// Identifier items on loading, and the move of the old initial-identifier keys.
#include "dat_load_case.h"

#include "store/settings_file.h"

#include <csignal>
#include <sys/resource.h>

using namespace DatTesting;
using namespace Declarations;

namespace {

std::string error(const std::string& first, const std::string& received, const std::string& def)
{
    return entry(first, "Value received is '" + received + "'", "Value has been defaulted to " + def);
}

} // namespace

TEST_F(DatGroupTest, IdentifierItems)
{
    const std::string tooLong = [] {
        std::string s = "ONE";
        for (int i = 1; i < 23; ++i)
            s += " ONE";
        return s;
    }();
    const std::string longest = tooLong.substr(4);
    // 22 long words: past the 254 characters an old profile read would keep.
    std::string longWords = "MILES_PER_HOUR";
    for (int i = 1; i < 22; ++i)
        longWords += " MILES_PER_HOUR";
    ASSERT_GT(longWords.size(), 254u);
    run({
        {"voice ID of long words read whole", {{"ID", "PendingID3(2)", longWords}}, {}, {{"PendingID3", 2, longWords}}},
        {"voice ID in lower case with extra blanks",
         {{"ID", "PendingID2(1)", "one   two  three"}},
         {},
         {{"PendingID2", 1, "ONE TWO THREE"}}},
        {"voice ID of 22 words kept", {{"ID", "PendingID1(1)", longest}}, {}, {{"PendingID1", 1, longest}}},
        {"voice ID of 23 words",
         {{"ID", "PendingID1(1)", tooLong}},
         {error("IDs: Port 1: Voice ID 1 not valid -- DAT item: PendingID1(1)", tooLong, "T Z FORTY")},
         {{"PendingID1", 1, "T Z FORTY"}}},
        {"missing pending ID",
         {{"ID", "PendingID3(1)", std::nullopt}},
         {error("IDs: Port 1: Voice ID 3 not valid -- DAT item: PendingID3(1)", "", "T Z FORTY")},
         {{"PendingID3", 1, "T Z FORTY"}}},
        {"word outside the vocabulary",
         {{"ID", "VoiceID2(3)", "t z xyzzy"}},
         {error("IDs: Port 3: Voice ID 2 not valid -- DAT item: InitialID2(3)", "T Z XYZZY", "T Z FORTY")},
         {{"InitialID2", 3, "T Z FORTY"}}},
        {"CW ID keeps its letter case", {{"ID", "CWID1(2)", "t  z 4"}}, {}, {{"CWID1", 2, "t z 4"}}},
        {"CW ID with a character outside the table",
         {{"ID", "CWID2(3)", "T ~"}},
         {error("IDs: Port 3: CW ID 2 not valid -- DAT item: CWID2(3)", "T ~", "T Z 4 0")},
         {{"CWID2", 3, "T Z 4 0"}}},
        {"CW speeds",
         {{"ID", "CWSpeed(1)", "4"}, {"ID", "CWSpeed(2)", "51"}, {"ID", "CWSpeed(3)", "NONE"}},
         {error("IDs: Port 1: CW Speed not valid -- DAT item: CWSpeed(1)", "4", "20"),
          error("IDs: Port 2: CW Speed not valid -- DAT item: CWSpeed(2)", "51", "20")},
         {{"CWSpeed", 1, "20"}, {"CWSpeed", 2, "20"}, {"CWSpeed", 3, "NONE"}}},
        {"CW tones",
         {{"ID", "CWTone2(1)", "0"}, {"ID", "CWTone2(2)", "100"}, {"ID", "CWTone1(3)", "3501"}},
         {error("IDs: Port 2: CW Tone 2 not valid -- DAT item: CWTone2(2)", "100", "500"),
          error("IDs: Port 3: CW Tone 1 not valid -- DAT item: CWTone1(3)", "3501", "500")},
         {{"CWTone2", 1, "0"}, {"CWTone2", 2, "500"}, {"CWTone1", 3, "500"}}},
        {"switches",
         {{"ID", "SpeechEnable(2)", "2"}, {"ID", "ConstantID(2)", ""}},
         {error("IDs: Port 2: Speech IDs not valid -- DAT item: SpeechEnable(2)", "2", "1"),
          error("IDs: Port 2: ConstantID not valid -- DAT item: ConstantID(2)", "", "0")},
         {{"SpeechEnable", 2, "1"}, {"ConstantID", 2, "0"}}},
        {"report order: initial, then pending, then the rest, each by port",
         {{"ID", "CWSpeed(1)", "4"},
          {"ID", "PendingID1(3)", ""},
          {"ID", "PendingID2(1)", ""},
          {"ID", "VoiceID3(2)", ""}},
         {error("IDs: Port 2: Voice ID 3 not valid -- DAT item: InitialID3(2)", "", "T Z FORTY"),
          error("IDs: Port 1: Voice ID 2 not valid -- DAT item: PendingID2(1)", "", "T Z FORTY"),
          error("IDs: Port 3: Voice ID 1 not valid -- DAT item: PendingID1(3)", "", "T Z FORTY"),
          error("IDs: Port 1: CW Speed not valid -- DAT item: CWSpeed(1)", "4", "20")}},
        {"ID extras",
         {{"IDExtras", "ID2Extras(1)", "11"}, {"IDExtras", "ID3Extras(1)", "12"}},
         {error("IDs: Port 1: ID Extras ID3 not valid -- DAT item: ID3Extras(1)", "12", "0")},
         {{"ID2Extras", 1, "11"}, {"ID3Extras", 1, "0"}}},
    });
    // The reader sets no identifier change flag, even for a default.
    EXPECT_EQ(store.ID3ExtrasChanged[1], 0);
}

// The writer saves initial identifiers under VoiceIDn(p); the reader moves
// such a key onto InitialIDn(p).
TEST_F(DatGroupTest, OldIdentifierKeysMoveOntoTheKeysTheReaderTakes)
{
    struct Case {
        const char* name;
        std::optional<std::string> voice; // VoiceID1(2)
        std::optional<std::string> initial; // InitialID1(2)
        std::string held;
        std::optional<std::string> fileInitial;
        size_t entries;
    };
    const Case cases[] = {
        {"old key only", "t  z   forty", std::nullopt, "T Z FORTY", "T Z FORTY", 0},
        {"old key wins", "one two", "three", "ONE TWO", "ONE TWO", 0},
        {"new key only", std::nullopt, "three  four", "THREE FOUR", "three  four", 0},
        {"bad words move as taken in", "xyzzy", std::nullopt, "T Z FORTY", "XYZZY", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file from the writer holds VoiceID keys only.
        load({{"ID", "VoiceID1(2)", c.voice}, {"ID", "InitialID1(2)", c.initial}}, c.entries != 0);
        EXPECT_EQ(store.InitialID1[2], c.held);
        EXPECT_EQ(fileValue("ID", "InitialID1(2)"), c.fileInitial);
        EXPECT_EQ(fileValue("ID", "VoiceID1(2)"), std::nullopt);
        EXPECT_EQ(entries().size(), c.entries);
    }
}

// The move finds an old key exactly where and as the read takes it: in [ID],
// blanks before it ignored, the whole name. A line elsewhere that only
// begins like one is no old key, and the initial identifier stays.
TEST_F(DatGroupTest, TheMoveFindsAnOldIdentifierKeyAsTheReadFindsIt)
{
    struct Case {
        const char* name;
        const char* idLine; // in place of VoiceID1(1)'s line in [ID]
        const char* timersLine; // added to [Timers]
        const char* held;
    };
    const Case cases[] = {
        {"a blank before the key", " VoiceID1(1)=five six", "", "FIVE SIX"},
        {"a tab before the key", "\tVoiceID1(1)=five six", "", "FIVE SIX"},
        {"a longer key under another section", "InitialID1(1)=ONE TWO", "VoiceID1(1)junk=5", "ONE TWO"},
        {"the key under another section", "InitialID1(1)=ONE TWO", "VoiceID1(1)=", "ONE TWO"},
    };
    const std::string oldLine = "VoiceID1(1)=T Z FORTY\r\n";
    const std::string timers = "[Timers]\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = BaselineDat();
        ASSERT_NE(bytes.find(oldLine), std::string::npos);
        bytes.replace(bytes.find(oldLine), oldLine.size(), c.idLine + std::string("\r\n"));
        if (*c.timersLine)
            bytes.insert(bytes.find(timers) + timers.size(), c.timersLine + std::string("\r\n"));
        ResetProgramState();
        writeDat(bytes);
        std::string saved[2];
        for (std::string& save : saved) {
            {
                ScriptedDialogs none;
                FileLoad();
            }
            ASSERT_TRUE(store.FileLoaded);
            EXPECT_EQ(store.InitialID1[1], c.held);
            EXPECT_EQ(entries(), std::vector<std::string>{});
            ASSERT_TRUE(FileWrite());
            save = datBytes();
            EXPECT_EQ(fileValue("ID", "VoiceID1(1)"), c.held);
            // The saved key took the old line: no indented copy is left to report.
            EXPECT_EQ(save.find(" VoiceID1(1)"), std::string::npos);
            EXPECT_EQ(save.find("\tVoiceID1(1)"), std::string::npos);
        }
        EXPECT_EQ(firstDifference(saved[0], saved[1]), "");
        // The line under [Timers] is no item; it stays as written.
        if (*c.timersLine) {
            EXPECT_NE(saved[1].find(timers + c.timersLine + "\r\n"), std::string::npos);
        }
    }
}

TEST_F(DatGroupTest, NineIdentifierKeysMoveOnEveryLoadAfterASaveAndKeepTheirLines)
{
    load({}, false);
    for (int p = 1; p <= 3; ++p)
        for (int n = 1; n <= 3; ++n) {
            const std::string k = std::to_string(n) + "(" + std::to_string(p) + ")";
            EXPECT_FALSE(fileValue("ID", "VoiceID" + k)) << k;
            EXPECT_EQ(fileValue("ID", "InitialID" + k), "T Z FORTY") << k;
        }
    const std::string loaded = datBytes();
    store.InitialID3[3] = "ONE";
    ASSERT_TRUE(FileWrite());
    // The saved key takes the moved key's line; none of the moved key is left.
    EXPECT_EQ(fileValue("ID", "VoiceID3(3)"), "ONE");
    EXPECT_FALSE(fileValue("ID", "InitialID3(3)"));
    std::string expected = loaded;
    for (int p = 1; p <= 3; ++p)
        for (int n = 1; n <= 3; ++n) {
            const std::string k = std::to_string(n) + "(" + std::to_string(p) + ")=";
            expected.replace(expected.find("InitialID" + k), 9, "VoiceID");
        }
    expected.replace(expected.find("VoiceID3(3)=T Z FORTY"), 21, "VoiceID3(3)=ONE");
    EXPECT_EQ(datBytes(), expected);
    {
        ScriptedDialogs d;
        FileLoad();
    }
    EXPECT_EQ(store.InitialID3[3], "ONE");
    EXPECT_EQ(fileValue("ID", "InitialID3(3)"), "ONE");
    EXPECT_FALSE(fileValue("ID", "VoiceID3(3)"));
    // Both keys in a file: the saved key stays where it is, the other goes.
    IniFile::Document doc = IniFile::Document::parse(datBytes());
    doc.set("ID", "VoiceID3(3)", "TWO");
    writeDat(doc.serialize());
    ASSERT_TRUE(FileWrite());
    EXPECT_EQ(fileValue("ID", "VoiceID3(3)"), "ONE");
    EXPECT_FALSE(fileValue("ID", "InitialID3(3)"));
}

// A file that cannot be written keeps its old key, and the value read from it
// is still the one loaded. The file-size limit makes every rewrite of the DAT
// file fail, for the superuser too; the small report still fits.
TEST_F(DatGroupTest, AFileThatCannotBeWrittenKeepsTheOldKeyAndItsValueIsLoaded)
{
    writeBaseline({{"ID", "VoiceID1(1)", "one two"}, {"ID", "InitialID1(1)", "three"}});
    const std::string before = datBytes();
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        ScriptedDialogs d;
        FileLoad();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(store.InitialID1[1], "ONE TWO");
    EXPECT_EQ(datBytes(), before);
    EXPECT_TRUE(entries().empty());
}
