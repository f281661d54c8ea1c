// The special code fields: typed text, then either the refusal's text and
// title or the value Apply stores with its change flag; the lists, the
// macro subset, the option pairs and the rule for DataSaved.
#include "special_codes_fixture.h"

#include "scripted_dialogs.h"
#include "tests/editors/field_cases.h"

using Declarations::store;

namespace {

using EditorTests::FieldCase;

// Each case types text into one special-code field and expects its refusal text and title or its
// stored value.
class SpecialCodesFieldCases : public SpecialCodesFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(SpecialCodesFieldCases, TypedTextIsRefusedOrStoredWithItsFlag) { EditorTests::RunFieldCase(load(), GetParam()); }

const char* const RegenRefusal =
    "User DTMF Regenerate: User DTMF Prefix invalid.  Must be between 1 and 6 DTMF characters";
const char* const PadTestRefusal = "DTMF Pad Test: Prefix invalid.  Must be between 1 and 5 DTMF characters";
const char* const PreAccessRefusal = "Pre Access Code invalid.  Must be between 1 and 3 DTMF characters";
const char* const PreProgramRefusal = "Pre Program Prefix invalid.  Must be between 1 and 4 DTMF characters";

// Regenerate prefixes take up to 6 DTMF characters and are trimmed and upper-cased; they are
// refused when empty or holding "E". The pad-test prefix takes up to 5 and refuses blanks.
// Pre-access takes up to 3 and pre-program up to 4.
INSTANTIATE_TEST_SUITE_P(
    Codes, SpecialCodesFieldCases,
    ::testing::Values(FieldCase{"DTMFRegenPrefixSet", 2, " ab*#cd ", nullptr, "AB*#CD"},
                      FieldCase{"DTMFRegenPrefixSet", 1, "1234567", RegenRefusal, "User DTMF Prefix"},
                      FieldCase{"DTMFRegenPrefixSet", 3, "", RegenRefusal, "User DTMF Prefix"},
                      FieldCase{"DTMFRegenPrefixSet", 3, "12E", RegenRefusal, "User DTMF Prefix"},
                      FieldCase{"DTMFTestPrefixSet", 1, "d9", nullptr, "D9"},
                      FieldCase{"DTMFTestPrefixSet", 1, "123456", PadTestRefusal, "DTMF Pad Test"},
                      FieldCase{"DTMFTestPrefixSet", 1, "   ", PadTestRefusal, "DTMF Pad Test"},
                      FieldCase{"PreAccessSet", 1, "a1", nullptr, "A1"},
                      FieldCase{"PreAccessSet", 1, "1234", PreAccessRefusal, "Pre Access Code"},
                      // Only the exact word, or nothing at all, means none.
                      FieldCase{"PreAccessSet", 1, "none", PreAccessRefusal, "Pre Access Code"},
                      FieldCase{"PreAccessSet", 1, " NONE", PreAccessRefusal, "Pre Access Code"},
                      FieldCase{"PreAccessSet", 1, "  ", PreAccessRefusal, "Pre Access Code"},
                      FieldCase{"PreProgramSet", 1, "*#12", nullptr, "*#12"},
                      FieldCase{"PreProgramSet", 1, "*#123", PreProgramRefusal, "Pre Program Prefix"},
                      FieldCase{"PreProgramSet", 1, "NONE ", PreProgramRefusal, "Pre Program Prefix"}),
    EditorTests::CaseName);

using SpecialCodesFields = SpecialCodesFixture;

// A stored "0" shows as NONE. Typing NONE puts "0" in the working copy with a mark, Apply stores
// "0" with its flag, and the box then shows NONE again. An emptied box also means "0" but stays
// blank when left.
TEST_F(SpecialCodesFields, NoneOrAnEmptyBoxMeansZeroAndZeroShowsAsNone)
{
    store.PreAccessPrefix = "12";
    auto& m = load();
    const int access = F("PreAccessSet"), program = F("PreProgramSet");
    EXPECT_EQ(m.Text(program, 1), "NONE");
    EXPECT_EQ(m.Working(program, 1), "0");
    EXPECT_EQ(m.Text(access, 1), "12");

    m.Type(access, 1, "NONE");
    EXPECT_EQ(m.Working(access, 1), "0");
    EXPECT_TRUE(m.Marked(access, 1));
    EXPECT_FALSE(m.Leave(access, 1));
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.PreAccessPrefix, "0");
    EXPECT_EQ(store.PreAccessPrefixChanged, -1);
    EXPECT_EQ(m.Text(access, 1), "NONE");

    store.PreAccessPrefix = "12";
    auto& again = load();
    again.Type(access, 1, "");
    EXPECT_EQ(again.Working(access, 1), "0");
    // The box is not filled in when left.
    EXPECT_FALSE(again.Leave(access, 1));
    EXPECT_EQ(again.Text(access, 1), "");
}

// The speech list has 91 rows with NONE at row 0, and RowOf gives the row for a macro number.
// Choosing 7 stores the two-digit "07" and row 0 stores "00". A change to either list on port p
// sets DTMFRegenChanged[p].
TEST_F(SpecialCodesFields, RegenerateListsStoreTheirFormsAndFlagTheirPort)
{
    store.DTMFSpeech[2] = "90";
    store.DTMFPort[3] = "99";
    auto& m = load();
    const int port = F("DTMFPortSet"), speech = F("DTMFSpeechSet");
    EXPECT_EQ(m.Rows(speech).size(), 91u);
    EXPECT_EQ(m.Rows(speech)[0].text, "NONE");
    EXPECT_EQ(m.ChosenRow(speech, 2), RowOf("DTMFSpeechSet", 90));
    EXPECT_EQ(m.ChosenRow(port, 3), RowOf("DTMFPortSet", 99));

    m.Choose(speech, 1, RowOf("DTMFSpeechSet", 7));
    EXPECT_EQ(m.Working(speech, 1), "07");
    EXPECT_TRUE(m.Marked(speech, 1));
    m.Choose(speech, 2, 0);
    m.Choose(port, 3, RowOf("DTMFPortSet", 23));
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.DTMFSpeech[1], "07");
    EXPECT_EQ(store.DTMFSpeech[2], "00");
    EXPECT_EQ(store.DTMFPort[3], "23");
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(store.DTMFRegenChanged[p], -1) << p;
}

// Before HasEEPROM is set, a stored "105" matches no row and survives Apply unflagged on port 1,
// while port 2 takes the chosen 90. With HasEEPROM the list grows to 106 rows, so 105 gets a row
// and can be chosen and stored.
TEST_F(SpecialCodesFields, MacroNumbersBeyondTheListStayUnlessAnotherRowIsChosen)
{
    store.DTMFSpeech[1] = "105";
    store.DTMFSpeech[2] = "105";
    auto& m = load();
    const int speech = F("DTMFSpeechSet");
    EXPECT_EQ(m.ChosenRow(speech, 1), -1);
    m.Choose(speech, 2, RowOf("DTMFSpeechSet", 90));
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.DTMFSpeech[1], "105");
    EXPECT_EQ(store.DTMFRegenChanged[1], 0);
    EXPECT_EQ(store.DTMFSpeech[2], "90");

    // With the external EEPROM the list reaches 105.
    store.HasEEPROM = true;
    auto& big = load();
    EXPECT_EQ(big.Rows(speech).size(), 106u);
    EXPECT_EQ(big.ChosenRow(speech, 1), RowOf("DTMFSpeechSet", 105));
    big.Choose(speech, 3, RowOf("DTMFSpeechSet", 105));
    ASSERT_TRUE(big.Apply());
    EXPECT_EQ(store.DTMFSpeech[3], "105");
}

// Start and end are checked together only at Apply. Start 50 with end 10 is refused with one Macro
// Subset box and nothing is stored: MacroSubset stays "001090", the test prefix stays "85",
// DataSaved stays true, and the edit state is kept. With end 50 the pair is stored as two
// three-digit numbers, "050050", its flag is set and the marks are cleared.
TEST_F(SpecialCodesFields, MacroSubsetHalvesAreCheckedWholeAtApply)
{
    auto& m = load();
    const int start = F("cboMacroSubsetStart"), end = F("cboMacroSubsetEnd");
    EXPECT_EQ(m.ChosenRow(start, 1), RowOf("cboMacroSubsetStart", 1));
    EXPECT_EQ(m.ChosenRow(end, 1), RowOf("cboMacroSubsetEnd", 90));

    m.Type(F("DTMFTestPrefixSet"), 1, "77");
    m.Choose(start, 1, RowOf("cboMacroSubsetStart", 50));
    m.Choose(end, 1, RowOf("cboMacroSubsetEnd", 10));
    EXPECT_TRUE(m.Marked(start, 1));
    EXPECT_TRUE(m.Marked(end, 1));
    {
        ScriptedDialogs dialogs;
        EXPECT_FALSE(m.Apply());
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  "Start and End must be valid macro numbers and Start must be less than or equal to End");
        EXPECT_EQ(dialogs.messages()[0].title, "Macro Subset");
    }
    EXPECT_EQ(store.MacroSubset, "001090");
    EXPECT_EQ(store.DTMFTestPrefix, "85");
    EXPECT_TRUE(store.DataSaved);
    EXPECT_EQ(m.EditState(), 0);

    m.Choose(end, 1, RowOf("cboMacroSubsetEnd", 50));
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.MacroSubset, "050050");
    EXPECT_EQ(store.MacroSubsetChanged, -1);
    EXPECT_EQ(store.DTMFTestPrefix, "77");
    EXPECT_FALSE(m.Marked(start, 1));
    EXPECT_EQ(m.EditState(), -1);
}

// Each option pair is a two-row list. Wind direction loads at row 1 (Degrees); row 0 stores "1",
// and going back to row 1 clears the mark, so Apply stores "0" with no flag. Mute row 1 stores
// "2". Check boxes store "1" or "0".
TEST_F(SpecialCodesFields, OptionPairsAndCheckBoxes)
{
    auto& m = load();
    const int wind = F("WindDirectionSelect"), mute = F("DTMFMuteSelect");
    EXPECT_EQ(m.ChosenRow(wind, 1), 1); // "Degrees"
    EXPECT_EQ(m.ChosenRow(mute, 1), 0); // "1st Digit"
    m.Choose(wind, 1, 0);
    EXPECT_EQ(m.Working(wind, 1), "1");
    EXPECT_TRUE(m.Marked(wind, 1));
    m.Choose(wind, 1, 1);
    EXPECT_FALSE(m.Marked(wind, 1));
    EXPECT_EQ(m.EditState(), 0);

    m.Choose(mute, 1, 1);
    m.Tick(F("MacroSubsetEnable"), 1, true);
    m.Tick(F("VoiceResponseSet"), 1, false);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.DTMFMuteDigitSelect, "2");
    EXPECT_EQ(store.MacroSubsetEnable, "1");
    EXPECT_EQ(store.VoiceResponse, "0");
    EXPECT_EQ(store.WindDirectionSelect, "0");
    EXPECT_EQ(store.WindDirectionSelectChanged, 0);
    EXPECT_EQ(store.ISDSelectChanged, 0);
}

// DataSaved stays true after an Apply only while no change flag is pending. SpecialCodesChanged,
// or one field's flag such as DR1SelectChanged, left at -1 is enough to clear it.
TEST_F(SpecialCodesFields, PendingFlagsKeepTheFileUnsaved)
{
    auto& m = load();
    ASSERT_TRUE(m.Apply());
    EXPECT_TRUE(store.DataSaved);

    store.SpecialCodesChanged = -1;
    ASSERT_TRUE(m.Apply());
    EXPECT_FALSE(store.DataSaved);

    store.SpecialCodesChanged = 0;
    store.DataSaved = true;
    store.DR1SelectChanged = -1;
    ASSERT_TRUE(m.Apply());
    EXPECT_FALSE(store.DataSaved);
}

// After a Yes answer to the cancel prompt, the box shows the stored "85" again and both the mark
// and the edit state are dropped.
TEST_F(SpecialCodesFields, CancelChangesRestoresTheStore)
{
    auto& m = load();
    const int prefix = F("DTMFTestPrefixSet");
    m.Type(prefix, 1, "1");
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(m.CancelChanges());
    EXPECT_EQ(dialogs.shown()[0].title, "SPECIAL CODES/AUTOPATCH CANCEL CHANGES");
    EXPECT_EQ(m.Text(prefix, 1), "85");
    EXPECT_FALSE(m.Marked(prefix, 1));
    EXPECT_EQ(m.EditState(), -1);
}

} // namespace
