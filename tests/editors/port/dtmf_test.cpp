// The DTMF editor: memory and parameter boxes (typed text, then the refusal
// or the stored form and flag), the focus rule of an empty memory, the two
// terminator rules and the memories the RTC board adds.
#include "editors/port/dtmf_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;

namespace {

// Fifty memories are set to "NONE STORED" except memories 2 and 30. The terminator is "D", no new
// terminator is pending and there is no RTC board.
class DTMFFixture : public EditorTests::EditorFixture<DTMF::DTMFModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        for (int n = 1; n <= 50; ++n)
            store.DTMF[n] = "NONE STORED";
        store.DTMF[2] = "1 2 3";
        store.DTMF[30] = "9 9";
        store.DTMFDur = "100";
        store.DTMFDelay = "50";
        store.Terminator = "D";
        store.NewTerminator = "";
        store.HasRTC = false;
        store.DataSaved = true;
    }
    void TearDown() override
    {
        // One test turns HasRTC on, so it is set back here before the store is cleared.
        store.HasRTC = false;
        Declarations::ClearData();
    }
};

using EditorTests::FieldCase;

class DTMFCases : public DTMFFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(DTMFCases, TypedTextIsRefusedOrStoredWithItsFlag) { EditorTests::RunFieldCase(load(), GetParam()); }

// These texts and the titles in the rows below must match the model's strings character for
// character.
constexpr const char* TooLong = "Invalid DTMF String or DTMF String contains more characters than 10";
constexpr const char* BadDuration = "DTMF Paramaters: Duration is invalid.  Must be integer number between 1 and 255";

// The rows show the model's rules. Keys are upper-cased and spaced ("12ab" becomes "1 2 A B"), and
// outer blanks are dropped. Eleven keys or a non-key such as "E" are refused. A blank memory is
// stored as "NONE STORED". Duration and delay must lie in 1–255, and an empty duration is stored
// as "1".
INSTANTIATE_TEST_SUITE_P(
    Fields, DTMFCases,
    ::testing::Values(FieldCase{"DTMFSet", 1, "12ab", nullptr, "1 2 A B"},
                      FieldCase{"DTMFSet", 4, " 1 2 3 4 5 6 7 8 9 0 ", nullptr, "1 2 3 4 5 6 7 8 9 0"},
                      FieldCase{"DTMFSet", 4, "1234567890*", TooLong, "DTMF Memory 4"},
                      FieldCase{"DTMFSet", 7, "12E", TooLong, "DTMF Memory 7"},
                      FieldCase{"DTMFSet", 2, "  ", nullptr, "NONE STORED"},
                      FieldCase{"DTMFSet", 3, "*#", nullptr, "* #"},
                      FieldCase{"DTMFDurSet", 1, "0", BadDuration, "DTMF Paramters: Duration"},
                      FieldCase{"DTMFDurSet", 1, "256", BadDuration, "DTMF Paramters: Duration"},
                      FieldCase{"DTMFDurSet", 1, "", nullptr, "1"}, FieldCase{"DTMFDurSet", 1, "255", nullptr, "255"},
                      FieldCase{"DTMFDelaySet", 1, "256",
                                "DTMF Paramaters: Delay is invalid.  Must be integer number between 1 and 255",
                                "DTMF Paramters: Delay"},
                      FieldCase{"DTMFDelaySet", 1, "NONE", nullptr, "NONE"}),
    EditorTests::CaseName);

TEST_F(DTMFFixture, TheCounterFollowsTheMemoryBeingEdited)
{
    auto& m = load();
    const int f = F("DTMFSet");
    m.GotFocus(2);
    // On focus, the counter counts memory 2's stored "1 2 3" as 3 keys. Once "1 2 A B" has been
    // left and normalised, it counts 4.
    EXPECT_EQ(m.DigitCounter(), 3);
    m.Type(f, 2, "12ab");
    EXPECT_EQ(m.DigitCounter(), 0); // no blanks yet: no piece is a key
    EXPECT_FALSE(m.Leave(f, 2));
    EXPECT_EQ(m.Text(f, 2), "1 2 A B");
    EXPECT_EQ(m.DigitCounter(), 4);
}

TEST_F(DTMFFixture, FocusOnAnEmptyMemoryClearsItAsAnEditAndLeavingPutsNoneStoredBack)
{
    auto& m = load();
    const int f = F("DTMFSet");
    // Memory 5 holds "NONE STORED", so focusing it empties the box and marks it as an edit.
    // Leaving it still empty puts "NONE STORED" back and removes the mark, while the edit state
    // stays. Apply then sets no flag and keeps DataSaved.
    m.GotFocus(5);
    EXPECT_EQ(m.CurrentMemory(), 5);
    EXPECT_EQ(m.Text(f, 5), "");
    EXPECT_TRUE(m.Marked(f, 5));
    EXPECT_EQ(store.DTMFEditState, DTMF::MemoryCode);
    EXPECT_FALSE(m.Leave(f, 5));
    EXPECT_EQ(m.Text(f, 5), "NONE STORED");
    EXPECT_FALSE(m.Marked(f, 5));
    EXPECT_EQ(store.DTMFEditState, DTMF::MemoryCode);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.DTMFMemoryChanged[5], 0);
    EXPECT_TRUE(store.DataSaved);
}

TEST_F(DTMFFixture, TheCurrentTerminatorWarnsButTheValueStandsAlsoAtApply)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    int warned = 0;
    // The hook records the memory number it is given, so the test can check that the warning came
    // from memory 6.
    m.onWarned = [&](int, int n) { warned = n; };
    const int f = F("DTMFSet");
    // "1d" holds the current terminator D. Leaving raises an OK-only warning, yet the edit is
    // accepted, and Apply raises one more box but still stores "1 D" with its flag set.
    m.Type(f, 6, "1d");
    EXPECT_FALSE(m.Leave(f, 6));
    EXPECT_EQ(warned, 6);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "*** WARNING  WARNING  WARNING ***\r\nThe DTMF string contains the character that is presently "
              "defined as your DTMF Terminator ('D')\r\n\r\nChange the Terminator before trying to upload the new "
              "DTMF strings or else change the DTMF strings");
    EXPECT_EQ(dialogs.messages()[0].title, "DTMF Strings");
    EXPECT_EQ(dialogs.messages()[0].style, Dialogs::OKOnly | Dialogs::Exclamation);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(store.DTMF[6], "1 D");
    EXPECT_EQ(store.DTMFMemoryChanged[6], -1);
}

TEST_F(DTMFFixture, ANewTerminatorWaitingForUploadIsRefusedAndApplyStoresNothing)
{
    ScriptedDialogs dialogs;
    // A pending new terminator is set before the model is made. A string holding it ("15") is
    // refused outright, with the key quoted in the text, and Apply stores nothing.
    store.NewTerminator = "5";
    auto& m = load();
    const int f = F("DTMFSet");
    m.Type(f, 8, "15");
    const auto refusal = m.Leave(f, 8);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->text.find("'5'"), std::string::npos) << refusal->text;
    EXPECT_EQ(refusal->title, "DTMF Memory 8");
    EXPECT_FALSE(m.Apply());
    EXPECT_EQ(store.DTMF[8], "NONE STORED");
    EXPECT_EQ(dialogs.messages().back().title, "APPLY FAIL");
}

TEST_F(DTMFFixture, WithoutTheRtcBoardMemoriesAbove20AreLeftAlone)
{
    auto& m = load();
    // Without the RTC board only 20 memories are editable. Memory 30's flag is cleared, and an
    // Apply of another edit leaves its "9 9" untouched.
    EXPECT_EQ(m.Count(F("DTMFSet")), 20);
    store.DTMFMemoryChanged[30] = 0;
    m.Type(F("DTMFSet"), 1, "1");
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.DTMF[30], "9 9");

    store.HasRTC = true;
    // After HasRTC is set, a fresh load() gives a model with 50 memories, and memory 30 shows its
    // stored text.
    auto& rtc = load();
    EXPECT_EQ(rtc.Count(F("DTMFSet")), 50);
    EXPECT_EQ(rtc.Text(F("DTMFSet"), 30), "9 9");
}

} // namespace
