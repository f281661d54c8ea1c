// The ID editor: every kind of field (typed text, then the refusal or the
// stored form and flag), the word and character limits, the pick-list
// state, the Apply re-check of the box that was edited, and the DataSaved
// rule for flags still pending.
#include "editors/port/id_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;

namespace {

// Joins n copies of the word with single blanks, for example Repeat("one", 3) gives "one one one".
// An n of 0 gives "".
std::string Repeat(const std::string& word, int n)
{
    std::string text;
    for (int k = 0; k < n; ++k)
        text += (k ? " " : "") + word;
    return text;
}

// Three ports are filled with voice IDs of "HELLO", the CW IDs, CW speeds, CW tones and extras
// codes, with DataSaved set.
class IDFixture : public EditorTests::EditorFixture<ID::IDModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        auto& s = store;
        for (int p = 1; p <= 3; ++p) {
            for (auto* id : {&s.InitialID1, &s.InitialID2, &s.InitialID3, &s.PendingID1, &s.PendingID2, &s.PendingID3})
                (*id)[p] = "HELLO";
            s.CWID1[p] = "D E";
            s.CWID2[p] = "A";
            s.CWSpeed[p] = "20";
            s.CWTone1[p] = "800";
            s.CWTone2[p] = "0";
            s.SpeechEnable[p] = "1";
            s.ConstantID[p] = "0";
            s.ID1Extras[p] = "0";
            // ID3Extras "11" is read back later as chosen row 11.
            s.ID2Extras[p] = "3";
            s.ID3Extras[p] = "11";
        }
        s.DataSaved = true;
    }
    void TearDown() override { Declarations::ClearData(); }
};

using EditorTests::FieldCase;

class IDCases : public IDFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(IDCases, TypedTextIsRefusedOrStoredWithItsFlag) { EditorTests::RunFieldCase(load(), GetParam()); }

// The two voice texts differ only in the case of "Contents". The rows use Voice1 for the ID1 boxes
// and Voice for ID2 and ID3.
constexpr const char* Voice1 = "Invalid Voice ID contents or contains more than 22 words";
constexpr const char* Voice = "Invalid Voice ID Contents or contains more than 22 words";
constexpr const char* CW = "Invalid CW ID Contents or contains more than 15 characters";

// Voice IDs are trimmed, collapsed and upper-cased; 22 words pass and 23 are refused, as are
// unknown words and blank text. Fifteen CW letters with blanks between pass even though the string
// is 29 long, so blanks do not count toward the limit. An empty speed or first tone stores its
// minimum, 5 or 200.
INSTANTIATE_TEST_SUITE_P(
    Fields, IDCases,
    ::testing::Values(
        FieldCase{"InitialID1Set", 1, "  good   morning  all ", nullptr, "GOOD MORNING ALL"},
        FieldCase{"InitialID2Set", 3, Repeat("one", 22), nullptr, Repeat("ONE", 22)},
        FieldCase{"InitialID2Set", 3, Repeat("one", 23), Voice, "Voice ID2 Port 3"},
        FieldCase{"InitialID1Set", 1, "hello wrold", Voice1, "Voice ID1 Port 1"},
        FieldCase{"InitialID3Set", 2, "   ", Voice, "Voice ID3 Port 2"},
        FieldCase{"PendingID1Set", 2, "xyzzy", Voice1, "Voice ID1 Port 2"},
        FieldCase{"PendingID3Set", 1, "call", nullptr, "CALL"}, FieldCase{"CWID1Set", 2, "w 1 a w", nullptr, "W 1 A W"},
        FieldCase{"CWID2Set", 1, Repeat("A", 15), nullptr, Repeat("A", 15)},
        FieldCase{"CWID2Set", 1, Repeat("A", 16), CW, "CW ID2 Port 1"},
        FieldCase{"CWID1Set", 3, "", CW, "CW ID1 Port 3"}, FieldCase{"CWSpeedSet", 1, "", nullptr, "5"},
        FieldCase{"CWSpeedSet", 2, "4", "Entry must be whole number between 5 and 50", "CW Speed Port 2"},
        FieldCase{"CWSpeedSet", 2, "51", "Entry must be whole number between 5 and 50", "CW Speed Port 2"},
        FieldCase{"CWSpeedSet", 3, "50", nullptr, "50"},
        FieldCase{"CWTone1Set", 1, "199", "Entry must be whole number between 200 and 3500", "CW Tone 1 Port 1"},
        FieldCase{"CWTone1Set", 1, "", nullptr, "200"},
        FieldCase{"CwTone2Set", 2, "100", "Entry must be whole number between 200 and 3500, or 0", "CW Tone 2 Port 2"},
        FieldCase{"CwTone2Set", 2, "3500", nullptr, "3500"}, FieldCase{"CwTone2Set", 3, "200", nullptr, "200"}),
    EditorTests::CaseName);

TEST_F(IDFixture, TypingUpperCasesAndCountsAndLeavingNormalises)
{
    auto& m = load();
    const int f = F("InitialID1Set");
    // On focus the counter counts the stored "HELLO" as one word.
    m.GotFocus(f, 2);
    EXPECT_EQ(m.CharCounter(), 1);
    // While typing, the text is upper-cased and its ends are trimmed, but the inner blanks stay
    // until the box is left. The counter already counts 2 words.
    m.Type(f, 2, "  good   morning  ");
    EXPECT_EQ(m.Working(f, 2), "GOOD   MORNING");
    EXPECT_EQ(m.CharCounter(), 2);
    EXPECT_FALSE(m.Leave(f, 2));
    EXPECT_EQ(m.Text(f, 2), "GOOD MORNING");
    EXPECT_TRUE(m.Marked(f, 2));
    // The stored text typed in lower case: no mark.
    m.Type(f, 2, "hello");
    EXPECT_FALSE(m.Marked(f, 2));
    EXPECT_EQ(store.IDEditState, ID::VoiceID1Code);
}

TEST_F(IDFixture, PickListsFollowTheFocusAndSwitchOffWhenTheirBoxPasses)
{
    auto& m = load();
    EXPECT_EQ(m.ShownList(), ID::PickList::Vocabulary);
    EXPECT_TRUE(m.ListEnabled(ID::PickList::Vocabulary));
    EXPECT_FALSE(m.ListEnabled(ID::PickList::CW));
    EXPECT_EQ(m.InsertField(ID::PickList::Vocabulary), -1); // no box had the focus yet

    m.SetCurrentPort(2);
    // Focus on a CW box shows and enables the CW list, disables the vocabulary list, and makes
    // that box the list's insert field.
    m.GotFocus(F("CWID2Set"), 2);
    EXPECT_EQ(m.ShownList(), ID::PickList::CW);
    EXPECT_TRUE(m.ListEnabled(ID::PickList::CW));
    EXPECT_FALSE(m.ListEnabled(ID::PickList::Vocabulary));
    EXPECT_EQ(m.InsertField(ID::PickList::CW), F("CWID2Set"));
    EXPECT_EQ(m.CharCounter(), 1);

    m.GotFocus(F("PendingID3Set"), 2);
    EXPECT_EQ(m.InsertTarget(), 6);
    EXPECT_EQ(m.InsertField(ID::PickList::Vocabulary), F("PendingID3Set"));
    // Leaving an accepted box disables its list, but the list stays on show.
    EXPECT_FALSE(m.Leave(F("PendingID3Set"), 2));
    EXPECT_FALSE(m.ListEnabled(ID::PickList::Vocabulary));
    EXPECT_EQ(m.ShownList(), ID::PickList::Vocabulary); // still shown

    // A refused box keeps its list on.
    m.GotFocus(F("CWID1Set"), 2);
    m.Type(F("CWID1Set"), 2, "");
    EXPECT_TRUE(m.Leave(F("CWID1Set"), 2));
    EXPECT_TRUE(m.ListEnabled(ID::PickList::CW));
}

TEST_F(IDFixture, ApplyRechecksTheBoxThatWasEditedWhicheverPortIsInFront)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    // The edit is made on port 1 before port 3 is brought to the front. Apply still checks port
    // 1's pending ID2, refuses it, stores nothing and keeps the voice ID2 edit state.
    m.Type(F("PendingID2Set"), 1, "nonsenseword");
    m.SetCurrentPort(3);
    EXPECT_FALSE(m.Apply());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, Voice);
    EXPECT_EQ(dialogs.messages()[0].title, "Voice ID2 Port 1");
    EXPECT_EQ(dialogs.messages()[1].title, "APPLY FAIL");
    EXPECT_EQ(store.PendingID2[1], "HELLO");
    EXPECT_EQ(store.IDEditState, ID::VoiceID2Code);
}

TEST_F(IDFixture, SwitchesAndExtrasStoreTheirValuesAndCountAsEdits)
{
    auto& m = load();
    EXPECT_EQ(m.ChosenRow(F("ID3ExtrasSet"), 1), 11);
    // Ticking and choosing are stored by Apply with flags only for their own port, yet they leave
    // the edit state at 0.
    m.Tick(F("ConstantIDSet"), 3, true);
    m.Choose(F("ID2ExtrasSet"), 2, 5);
    EXPECT_EQ(store.IDEditState, 0);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.ConstantID[3], "1");
    EXPECT_EQ(store.ConstantIDChanged[3], -1);
    EXPECT_EQ(store.ID2Extras[2], "5");
    EXPECT_EQ(store.ID2ExtrasChanged[2], -1);
    EXPECT_EQ(store.ID2ExtrasChanged[1], 0);
}

TEST_F(IDFixture, AnExtrasCodeMatchingNoRowChoosesNoneAndIsKept)
{
    // Code 12 matches no row of the list, so no row is chosen. Apply keeps "12" and sets no flag.
    store.ID1Extras[2] = "12";
    auto& m = load();
    EXPECT_EQ(m.ChosenRow(F("ID1ExtrasSet"), 2), -1);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.ID1Extras[2], "12");
    EXPECT_EQ(store.ID1ExtrasChanged[2], 0);
}

TEST_F(IDFixture, ApplyWithoutEditsClearsDataSavedOnlyWhileAFlagIsPending)
{
    auto& m = load();
    EXPECT_TRUE(m.Apply());
    EXPECT_TRUE(store.DataSaved);
    // A flag left at -1 is enough for an Apply with no edits to clear DataSaved.
    store.CWTone2Changed[3] = -1;
    EXPECT_TRUE(m.Apply());
    EXPECT_FALSE(store.DataSaved);
}

} // namespace
