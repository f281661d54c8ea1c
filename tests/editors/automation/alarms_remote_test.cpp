// The Logic Alarms/Remote Base editor: typed text, then the refusal's text
// and title or the value Apply stores with its flag; the frequency and
// offset kept as one stored item; the setup rules and Apply's own checks.
#include "editors/automation/alarms_remote_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;
using Declarations::Store;

namespace {

// Starts every test from one consistent setup: all five alarms on with low macro 05 and high macro
// 10, radio type 1 with Yaesu type 0, prefix 123, and each of the 40 memories filled alike. HasRTC
// is off, so only ten memories are edited unless a test turns it on before load(). DataSaved
// starts true so that a refused Apply can be seen to leave it set.
class AlarmsRemoteFixture : public EditorTests::EditorFixture<Alarms_Remote::AlarmsRemoteModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        store.HasRTC = false;
        auto& s = store;
        for (int a = 1; a <= 5; ++a) {
            s.Alarm[a] = "1";
            s.AlarmLowMacroNum[a] = "05";
            s.AlarmHighMacroNum[a] = "10";
        }
        s.RadioType = "1";
        s.YaesuType = "0";
        s.RemoteBasePrefix = "123";
        for (int m = 1; m <= 40; ++m) {
            // The last digit is the offset. The box shows 146520 with row 1 (Simplex) chosen, and
            // choosing row 2 stores 1465203, so the digit is the row plus one.
            s.FreqString[m] = "1465202";
            s.CTCSS[m] = "12";
            s.CTCSSMode[m] = "1";
            s.RadioMode[m] = "4";
        }
        s.Terminator = "D";
        s.NewTerminator = "";
        s.DataSaved = true;
    }
    void TearDown() override
    {
        // HasRTC is reset here as well because the field cases and the upper-memory test turn it
        // on.
        Declarations::ClearData();
        store.HasRTC = false;
    }

    // Every memory from `from` on holds nothing.
    static void EmptyMemories(int from)
    {
        // All four items of a memory are set to "NONE", the stored form that the window shows as
        // an empty box and no chosen row.
        for (int m = from; m <= 40; ++m)
            store.FreqString[m] = store.CTCSS[m] = store.CTCSSMode[m] = store.RadioMode[m] = "NONE";
    }
};

// A case and where Apply stores it: the frequency and its offset are one item.
struct RemoteCase {
    EditorTests::FieldCase field;
    // Each accessor reaches the stored item or its changed flag by memory number. The prefix ones
    // ignore the number since the prefix is a single item.
    std::string& (*item)(Store&, int);
    int& (*flag)(Store&, int);
};

// Lets the test log name a case by its field case alone.
void PrintTo(const RemoteCase& c, std::ostream* os) { EditorTests::PrintTo(c.field, os); }

std::string& Prefix(Store& s, int) { return s.RemoteBasePrefix; }
int& PrefixFlag(Store& s, int) { return s.RemoteBasePrefixChanged; }
std::string& Freq(Store& s, int m) { return s.FreqString[m]; }
std::string& Ctcss(Store& s, int m) { return s.CTCSS[m]; }
int& MemoryFlag(Store& s, int m) { return s.RemoteMemoryChanged[m]; }

class AlarmsRemoteFieldCases : public AlarmsRemoteFixture, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(AlarmsRemoteFieldCases, TypedTextIsRefusedOrStoredWithItsFlag)
{
    const RemoteCase& c = GetParam();
    // The clock board is turned on so the cases may reach memories above ten, such as the CTCSS of
    // memory 40.
    store.HasRTC = true;
    EditorTests::FieldCaseRun run(load(), c.field, {c.item, c.flag});
    run.TypeAndLeave();
    // A fatal failure while typing or leaving stops the case before Apply.
    if (HasFatalFailure())
        return;
    ScriptedDialogs dialogs; // the warning about half-filled memories
    run.Apply();
}

// Each field case gives the control, its index and the typed text, then either no refusal and the
// stored value, or the refusal text and its title. Typed " 1b*# " is trimmed and upper-cased to
// 1B*#, an empty box stores A7, and "No Prefix" stores 0. Six characters or an inner blank are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Prefix, AlarmsRemoteFieldCases,
    ::testing::Values(
        RemoteCase{{"RemoteBasePrefixSet", 1, "", nullptr, "A7"}, Prefix, PrefixFlag},
        RemoteCase{{"RemoteBasePrefixSet", 1, " 1b*# ", nullptr, "1B*#"}, Prefix, PrefixFlag},
        RemoteCase{{"RemoteBasePrefixSet", 1, "No Prefix", nullptr, "0"}, Prefix, PrefixFlag},
        RemoteCase{{"RemoteBasePrefixSet", 1, "123456",
                    "Remote Base Setup: Remote Base Prefix is invalid.  Must be 1-5 valid DTMF characters",
                    "Remote Base Prefix"},
                   Prefix,
                   PrefixFlag},
        RemoteCase{{"RemoteBasePrefixSet", 1, "1 2",
                    "Remote Base Setup: Remote Base Prefix is invalid.  Must be 1-5 valid DTMF characters",
                    "Remote Base Prefix"},
                   Prefix,
                   PrefixFlag}));

// A typed frequency is padded to six digits and keeps the memory's offset digit, so 1234 becomes
// 001234 plus 2, stored as 0012342. A CTCSS code of 5 is stored as 05 and 50 is refused. An empty
// frequency or CTCSS is refused for memories 1 to 10.
INSTANTIATE_TEST_SUITE_P(
    Memories, AlarmsRemoteFieldCases,
    ::testing::Values(
        RemoteCase{{"OtherFreqStringSet", 1, "1234", nullptr, "0012342"}, Freq, MemoryFlag},
        RemoteCase{{"OtherFreqStringSet", 3, " 147000 ", nullptr, "1470002"}, Freq, MemoryFlag},
        RemoteCase{{"OtherFreqStringSet", 1, "",
                    "Remote Base Memory 1\r\nRemote Base Memory: Frequency is required for Remote Base Memories 1-10",
                    "Remote Base Frequency"},
                   Freq,
                   MemoryFlag},
        RemoteCase{{"OtherFreqStringSet", 10, "12a4",
                    "Remote Base Memory 10\r\nRemote Base Memory: Frequency is invalid.  Must be numeric",
                    "Remote Base Frequency"},
                   Freq,
                   MemoryFlag},
        RemoteCase{{"OtherFreqStringSet", 2, "-14652",
                    "Remote Base Memory 2\r\nRemote Base Memory: Frequency is invalid.  Must be numeric",
                    "Remote Base Frequency"},
                   Freq,
                   MemoryFlag},
        RemoteCase{{"OtherCTCSSSet", 1, "5", nullptr, "05"}, Ctcss, MemoryFlag},
        RemoteCase{{"OtherCTCSSSet", 40, "49", nullptr, "49"}, Ctcss, MemoryFlag},
        RemoteCase{{"OtherCTCSSSet", 4, "50",
                    "Remote Base Memory 4\r\nRemote Base Memory: CTCSS code invalid, must be between numeric and must "
                    "be valid for the radio",
                    "Remote Base CTCSS"},
                   Ctcss,
                   MemoryFlag},
        RemoteCase{{"OtherCTCSSSet", 10, "",
                    "Remote Base Memory 10\r\nRemote Base Memory: CTCSS is required for Remote Base Memories 1-10",
                    "Remote Base CTCSS"},
                   Ctcss,
                   MemoryFlag}));

TEST_F(AlarmsRemoteFixture, AlarmListsAndCheckStoreInTheirFormWithTheirOwnFlag)
{
    auto& m = load();
    const int low = F("UseLowMacroSet");
    m.Choose(low, 3, 6); // row 7 = macro 7
    m.Tick(F("LogicAlarmEnabled"), 5, false);
    // Choosing a row or ticking a box leaves the edit state at zero while still marking the
    // control.
    EXPECT_EQ(m.EditState(), 0);
    EXPECT_TRUE(m.Marked(low, 3));
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.AlarmLowMacroNum[3], "07");
    // Each alarm item has its own flag: -1 for the edited low macro of alarm 3, and 0 for its
    // untouched high macro and for alarm 1.
    EXPECT_EQ(store.AlarmLowMacroNumChanged[3], -1);
    EXPECT_EQ(store.AlarmHighMacroNumChanged[3], 0);
    EXPECT_EQ(store.Alarm[5], "0");
    EXPECT_EQ(store.AlarmChanged[5], -1);
    EXPECT_EQ(store.AlarmChanged[1], 0);
    EXPECT_EQ(store.RemoteMemoryChanged[1], 0);
}

TEST_F(AlarmsRemoteFixture, FrequencyAndOffsetAreShownApartAndStoredAsOneItem)
{
    store.FreqString[2] = "NONE";
    store.CTCSS[2] = "NONE";
    auto& m = load();
    const int freq = F("OtherFreqStringSet");
    const int offset = F("OtherOffset");
    EXPECT_EQ(m.Text(freq, 1), "146520");
    EXPECT_EQ(m.ChosenRow(offset, 1), 1); // Simplex
    // "NONE" shows as an empty box and no offset.
    EXPECT_EQ(m.Text(freq, 2), "");
    // The shown text and the working value differ here: the box is empty while the value Apply
    // would store stays NONE.
    EXPECT_EQ(m.Working(freq, 2), "NONE");
    EXPECT_EQ(m.Text(F("OtherCTCSSSet"), 2), "");
    EXPECT_EQ(m.ChosenRow(offset, 2), -1);
    EXPECT_FALSE(m.Marked(freq, 2));

    m.Choose(offset, 1, 2); // + Plus
    EXPECT_TRUE(m.Marked(offset, 1));
    // Changing the offset marks only the offset control, though Apply rewrites the frequency item
    // that holds it.
    EXPECT_FALSE(m.Marked(freq, 1));
    ScriptedDialogs dialogs; // memory 2 is half empty: the warning
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.FreqString[1], "1465203");
    EXPECT_EQ(store.RemoteMemoryChanged[1], -1);
    // Memory 2 is left with its NONE items and its flag at zero.
    EXPECT_EQ(store.RemoteMemoryChanged[2], 0);
    EXPECT_EQ(store.FreqString[2], "NONE");
}

TEST_F(AlarmsRemoteFixture, MoreThanSixDigitsBringBackTheAppliedDigitsWithoutRefusing)
{
    auto& m = load();
    const int freq = F("OtherFreqStringSet");
    m.Type(freq, 1, "1234567");
    ScriptedDialogs dialogs;
    // Leave reports no refusal, yet it shows its own critical box and brings back the last applied
    // digits, so nothing is marked for Apply.
    EXPECT_FALSE(m.Leave(freq, 1));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Entered Frequency may only be a maximum of 6 digits. Please Re-enter");
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_EQ(dialogs.messages()[0].style, Dialogs::OKOnly | Dialogs::Critical);
    EXPECT_EQ(m.Text(freq, 1), "146520");
    EXPECT_EQ(m.Working(freq, 1), "146520");
    EXPECT_FALSE(m.Marked(freq, 1));
}

TEST_F(AlarmsRemoteFixture, UpperMemoriesMayStayEmptyButNotHalfFilled)
{
    store.HasRTC = true;
    EmptyMemories(11);
    auto& m = load();
    const int freq = F("OtherFreqStringSet");
    // An emptied box of memory 12 is accepted.
    m.Type(freq, 12, "");
    // Above memory 10 an empty frequency is accepted and held as NONE.
    EXPECT_FALSE(m.Leave(freq, 12));
    EXPECT_EQ(m.Working(freq, 12), "NONE");

    // A frequency without an offset is refused at Apply, and nothing is stored.
    m.Type(freq, 11, "146940");
    EXPECT_FALSE(m.Leave(freq, 11));
    {
        ScriptedDialogs dialogs;
        // Apply shows the memory's own box first, then the APPLY FAIL box.
        EXPECT_FALSE(m.Apply());
        const auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, "Remote Base Memory 11\r\nRemote Base Memory: Offset is required with a Frequency");
        EXPECT_EQ(boxes[0].title, "Remote Base Frequency");
        EXPECT_EQ(boxes[1].title, "APPLY FAIL");
    }
    EXPECT_EQ(store.FreqString[11], "NONE");
    // Because nothing was stored, DataSaved stays as the fixture set it.
    EXPECT_TRUE(store.DataSaved);

    // With an offset but no CTCSS it is stored, after the warning naming it.
    m.Choose(F("OtherOffset"), 11, 0);
    ScriptedDialogs dialogs;
    // A memory with a frequency and offset but no CTCSS or modes is still stored. The warning only
    // names memory 11 as inconsistent.
    ASSERT_TRUE(m.Apply());
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Remote Base Error");
    EXPECT_EQ(boxes[0].text,
              "WARNING\r\n\r\nData for Remote Base Memories is inconsistent.  Some of the parameters for a memory "
              "have been entered and some have not been entered (value of 'NONE').\r\nFor example: \r\nRemote Base "
              "Memory = 11\r\n  Freq = '146940'\r\n  Offset = '1'\r\n  CTCSS = 'NONE'\r\n  CTCSS Mode = 'NONE'\r\n  "
              "Radio Mode = 'NONE'\r\n\r\nData for the following Remote Base Memories is inconsistent and data for "
              "these individual memories will not be uploaded to the controller:\r\n11");
    EXPECT_EQ(store.FreqString[11], "1469401");
    EXPECT_EQ(store.RemoteMemoryChanged[11], -1);
}

TEST_F(AlarmsRemoteFixture, WithoutTheClockBoardOnlyTenMemoriesAreEditedAndApplied)
{
    store.FreqString[11] = "junk";
    store.CTCSS[40] = "99";
    auto& m = load();
    // Without the clock board the editor holds ten memories.
    EXPECT_EQ(m.Memories(), 10);
    EXPECT_EQ(m.Count(F("OtherFreqStringSet")), 10);
    m.Type(F("OtherCTCSSSet"), 10, "7");
    ASSERT_TRUE(m.Apply()); // the re-check pads it
    EXPECT_EQ(store.CTCSS[10], "07");
    // Items of memories 11 to 40 keep whatever they held, even text no box would accept, and their
    // flags stay at zero.
    EXPECT_EQ(store.FreqString[11], "junk");
    EXPECT_EQ(store.CTCSS[40], "99");
    EXPECT_EQ(store.RemoteMemoryChanged[11], 0);
}

TEST_F(AlarmsRemoteFixture, StoredPrefixZeroShowsAsNoPrefixAndStaysZero)
{
    store.RemoteBasePrefix = "0";
    auto& m = load();
    const int prefix = F("RemoteBasePrefixSet");
    EXPECT_EQ(m.Text(prefix, 1), "No Prefix");
    // The box shows No Prefix while the working value stays the stored 0, unmarked.
    EXPECT_EQ(m.Working(prefix, 1), "0");
    EXPECT_FALSE(m.Marked(prefix, 1));
    // Leaving the box keeps showing it; Apply of another field leaves the prefix alone.
    EXPECT_FALSE(m.Leave(prefix, 1));
    EXPECT_EQ(m.Text(prefix, 1), "No Prefix");
    m.Tick(F("LogicAlarmEnabled"), 1, false);
    ASSERT_TRUE(m.Apply());
    // Applying another field neither rewrites the prefix nor sets its flag.
    EXPECT_EQ(store.RemoteBasePrefix, "0");
    EXPECT_EQ(store.RemoteBasePrefixChanged, 0);
    EXPECT_EQ(m.Text(prefix, 1), "No Prefix");
}

TEST_F(AlarmsRemoteFixture, PrefixWithTheTerminatorWarnsAndWithTheNewTerminatorIsRefused)
{
    // The stored terminator is lower case, while the warning names it in upper case.
    store.Terminator = "d";
    store.NewTerminator = "C";
    auto& m = load();
    const int prefix = F("RemoteBasePrefixSet");
    {
        ScriptedDialogs dialogs;
        m.Type(prefix, 1, "1d");
        // A prefix holding the current terminator is accepted after the warning and shown
        // upper-cased.
        EXPECT_FALSE(m.Leave(prefix, 1));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Remote Base Prefix");
        EXPECT_EQ(dialogs.messages()[0].text,
                  "*** WARNING  WARNING  WARNING ***\r\nThe Remote Base Prefix string contains the character that is "
                  "presently defined as your DTMF Terminator ('D')\r\n\r\nChange the Terminator before trying to "
                  "upload the new Remote Base Prefix or else change the Remote Base Terminator\r\nFailure to do so "
                  "will result in loss of your new Remote Base Prefix");
        EXPECT_EQ(m.Text(prefix, 1), "1D");
    }
    m.Type(prefix, 1, "c1");
    // With the new terminator, Leave returns the refusal itself, carrying its text and title.
    const auto refusal = m.Leave(prefix, 1);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text,
              "The Remote Base Prefix string may not contain the character that is going to be "
              "uploaded to the controller as your new Terminator Digit ('C')");
    EXPECT_EQ(refusal->title, "Remote Base Prefix");
}

TEST_F(AlarmsRemoteFixture, YaesuTypeFollowsTheRadioTypeAndIsRequiredForAYaesu)
{
    // Radio type 3 goes with row 2 of the radio list, the Yaesu row. Row 0 stores 1.
    store.RadioType = "3";
    store.YaesuType = "2";
    auto& m = load();
    const int radio = F("RadioType");
    const int yaesu = F("YaesuType");
    EXPECT_TRUE(m.Enabled(yaesu, 1));
    EXPECT_EQ(m.Working(yaesu, 1), "2");

    m.Choose(radio, 1, 0); // Kenwood Serial
    // Leaving Yaesu disables the Yaesu list and resets it to row 0, stored as 0.
    EXPECT_FALSE(m.Enabled(yaesu, 1));
    EXPECT_EQ(m.ChosenRow(yaesu, 1), 0);
    EXPECT_EQ(m.Working(yaesu, 1), "0");

    m.Choose(radio, 1, 2); // Yaesu, with Non-Yaesu left chosen
    EXPECT_TRUE(m.Enabled(yaesu, 1));
    {
        ScriptedDialogs dialogs;
        // Yaesu chosen with Non-Yaesu left is refused at Apply by a single box, with the store and
        // the edit state unchanged.
        EXPECT_FALSE(m.Apply());
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Yaesu Type required with Radio Type: Yaesu");
        EXPECT_EQ(dialogs.messages()[0].title, "Yaesu Type");
    }
    EXPECT_EQ(store.YaesuType, "2");
    EXPECT_EQ(m.EditState(), 0);

    m.Choose(radio, 1, 0);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.RadioType, "1");
    EXPECT_EQ(store.YaesuType, "0");
    // The radio setup items share one flag, RemoteSetupChanged.
    EXPECT_EQ(store.RemoteSetupChanged, -1);
}

TEST_F(AlarmsRemoteFixture, ApplyRechecksTheEditedMemoryAndStoresNothingOnRefusal)
{
    auto& m = load();
    const int ctcss = F("OtherCTCSSSet");
    // Memory 2's frequency is valid, yet Apply rechecks memory 3's CTCSS of 77, refuses it, and
    // stores neither.
    m.Type(F("OtherFreqStringSet"), 2, "146000");
    m.Type(ctcss, 3, "77");
    ScriptedDialogs dialogs;
    EXPECT_FALSE(m.Apply());
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Remote Base CTCSS");
    EXPECT_EQ(boxes[1].text, "Changes were NOT applied due to errors");
    EXPECT_EQ(store.FreqString[2], "1465202");
    // The edit state is left on the refused control's code.
    EXPECT_EQ(m.EditState(), Alarms_Remote::CTCSSCode);
}

} // namespace
