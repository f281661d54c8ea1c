// The macros editor on its model: each box's refusals with their texts and
// titles or what it stores with which flag, the slot limits of the three
// kinds and the cut past them, the function list insertion and the port
// restriction and receiver macro lists.
#include "editors/automation/macros_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tables/init_macros.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;
using EditorTests::FieldCase;
using Macros::MacrosModel;

namespace {

// Codes follow "1090" plus the macro's number. Short macro i is number 40+i and extended e is
// 90+e, which is why short 1 is titled "Macro 41" and extended 2 "Macro 92". HasEEPROM is true, so
// extended boxes are usable.
class MacrosFields : public EditorTests::EditorFixture<MacrosModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        // The function table is copied after ClearData, so it is in place for every test in this
        // fixture.
        Init_Macros::CopyFunctionTable();
        auto& s = store;
        for (int m = 1; m <= 40; ++m) {
            s.Macro[m] = "1 2";
            s.MacroCode[m] = "1090" + std::to_string(m);
        }
        for (int i = 1; i <= 50; ++i) {
            s.ShortMacro[i] = "NONE STORED";
            s.ShortMacroCode[i] = "1090" + std::to_string(40 + i);
        }
        for (int e = 1; e <= 15; ++e) {
            s.ExtendedMacro[e] = "NONE STORED";
            s.ExtendedMacroCode[e] = "1090" + std::to_string(90 + e);
        }
        for (int n = 1; n <= 105; ++n)
            s.PortToAllow[n] = "123";
        for (int p = 1; p <= 3; ++p) {
            s.RcvMacroActive[p] = "90";
            s.RcvMacroInactive[p] = "90";
        }
        s.HasEEPROM = true;
        s.DataSaved = true;
    }
    void TearDown() override { Declarations::ClearData(); }

    // Linear search for the row whose data equals the value, returning -1 when none does. For
    // example, RowOf(ports, 13) finds the row that stores "13".
    int RowOf(int f, int data) const
    {
        const auto& rows = model->Rows(f);
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].data == data)
                return static_cast<int>(r);
        return -1;
    }
};

// Extra spaces collapse to single spaces, and "none" or an empty macro becomes "NONE STORED".
// Function numbers like 255, or ones with a leading zero like 069, are refused. An emptied code
// falls back to "1090" plus the number: "10903", "109041", "1090105". Codes are trimmed and
// upper-cased. The refusal text for over-long or non-DTMF codes differs between the 40 main macros
// and the other two kinds.
TEST_F(MacrosFields, BoxesRefuseWithTheirOwnTextOrStoreTheNormalisedValue)
{
    const char* const invalid = "Macro contains invalid macro functions";
    const char* const fullCode = "Macro Code must be 1 to 8 DTMF characters";
    const char* const otherCode = "Macro Code must be 1 to 8 characters DTMF characters";
    const FieldCase cases[] = {
        {"MacroSet", 2, "  7   669  1 ", nullptr, "7 669 1"},
        {"MacroSet", 3, "none", nullptr, "NONE STORED"},
        {"MacroSet", 4, "", nullptr, "NONE STORED"},
        {"MacroSet", 5, "1 255", invalid, "Macro 5"},
        {"MacroSet", 6, "1 069", invalid, "Macro 6"},
        {"ShortMacroSet", 1, "2 abc", invalid, "Macro 41"},
        {"ExtendedMacroSet", 15, "1005 1", nullptr, "1005 1"},
        {"ExtendedMacroSet", 2, "1006", invalid, "Macro 92"},
        {"MacroCodeSet", 3, "", nullptr, "10903"},
        {"ShortMacroCodeSet", 1, " ", nullptr, "109041"},
        {"ExtendedMacroCodeSet", 15, "", nullptr, "1090105"},
        {"MacroCodeSet", 7, " ab*#0 ", nullptr, "AB*#0"},
        {"MacroCodeSet", 4, "123456789", fullCode, "Macro Code 4"},
        {"ShortMacroCodeSet", 2, "12E", otherCode, "Macro Code 42"},
        {"ExtendedMacroCodeSet", 1, "1 2", otherCode, "Macro Code 91"},
    };
    for (const FieldCase& c : cases) {
        // Each row gets fresh dialogs, DataSaved reset to true and a fresh load.
        ScriptedDialogs dialogs;
        store.DataSaved = true;
        auto& m = load();
        EditorTests::FieldCaseRun run(m, c);
        // The box is entered before typing, because entering can change its text, as the
        // empty-macro test shows.
        m.GotFocus(run.field(), c.index);
        run.TypeAndLeave();
        // An assertion failure inside the run stops the loop, so later rows do not run against a
        // broken state.
        if (HasFatalFailure())
            return;
        // The fifth column is the shown text only for accepted rows. For refused rows it is the
        // dialog title.
        if (!c.refusal) {
            EXPECT_EQ(m.Text(run.field(), c.index), c.expected) << c.control << " \"" << c.typed << "\"";
        }
        run.Apply();
    }
}

TEST_F(MacrosFields, ApplyRefusesTheLastEditedBoxAndStoresNothing)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    const int f = F("MacroSet");
    // The valid code edit is discarded too: Apply writes nothing when any edited box fails its
    // recheck, and DataSaved stays true.
    m.Type(F("MacroCodeSet"), 1, "99");
    m.Type(f, 2, "1 255");
    EXPECT_FALSE(m.Apply());
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Macro contains invalid macro functions");
    EXPECT_EQ(boxes[0].title, "Macro 2");
    EXPECT_EQ(boxes[1].title, "APPLY FAIL");
    EXPECT_EQ(store.Macro[2], "1 2");
    EXPECT_EQ(store.MacroCode[1], "10901");
    EXPECT_TRUE(store.DataSaved);
}

// Past its slot limit a box says so at once and its working text keeps only
// whole functions; the box keeps what was typed until it is left.
TEST_F(MacrosFields, SlotLimitOfEachKindAndTheCutOfWholeTrailingFunctions)
{
    // The limits are 15, 6 and 20 slots. From the at-limit rows, 699 and 669 cost 3 slots each, 1
    // costs 1 and 990 costs 4. For example, fourteen 1s plus 699 would be 17 > 15, so the cut
    // keeps the fourteen 1s. Likewise 990×4 plus 669 is 19, and adding 699 would make 22 > 20.
    const struct {
        const char* control;
        int index;
        const char* atLimit;
        const char* over;
        const char* cut;
        const char* message;
        const char* title;
        int limit;
    } cases[] = {
        {"MacroSet", 3, "699 699 699 699 699", "699 699 699 699 699 1", "699 699 699 699 699",
         "Macro is using more than 15 slots", "Macro 3", 15},
        {"MacroSet", 4, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 699 2",
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1", "Macro is using more than 15 slots", "Macro 4", 15},
        {"ShortMacroSet", 5, "699 669", "669 699 2", "669 699", "Macro is using more than 6 slots", "Macro 45", 6},
        {"ExtendedMacroSet", 1, "990 990 990 990 990", "990 990 990 990 669 699", "990 990 990 990 669",
         "Macro is using more than 20 slots", "Macro 91", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ScriptedDialogs dialogs;
        auto& m = load();
        const int f = F(c.control);
        m.Type(f, c.index, c.atLimit);
        // Reaching the limit exactly raises no message, and leaving the box is accepted.
        EXPECT_EQ(m.CharCounter(), c.limit);
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_FALSE(m.Leave(f, c.index));

        auto& fresh = load();
        fresh.GotFocus(f, c.index);
        // The edit state and mark are captured after entering, to show that the over-limit warning
        // itself changes neither.
        const int stateBefore = fresh.EditState();
        const bool markBefore = fresh.Marked(f, c.index);
        dialogs.clear();
        fresh.Type(f, c.index, c.over);
        const auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(fresh.Text(f, c.index), c.over);
        EXPECT_EQ(fresh.Working(f, c.index), c.cut);
        EXPECT_EQ(fresh.EditState(), stateBefore);
        EXPECT_EQ(fresh.Marked(f, c.index), markBefore);

        EXPECT_FALSE(fresh.Leave(f, c.index));
        // Leaving replaces the typed text with the cut, which is what Apply then stores.
        EXPECT_EQ(fresh.Text(f, c.index), c.cut);
        EXPECT_LE(fresh.CharCounter(), c.limit);
        EXPECT_TRUE(fresh.Marked(f, c.index));
        ASSERT_TRUE(fresh.Apply());
        EXPECT_EQ(fresh.Stored(f, c.index), c.cut);
    }
}

TEST_F(MacrosFields, CutOfATextOfNoFunctionsLeavesItEmpty)
{
    EXPECT_EQ(Macros::CutToSlots("1020", 3), "");
    // Spaces are normalised in the result. Words that are not numbers survive the cut: with a
    // limit of 1, "X 1 Y" is kept and only the 2 is dropped.
    EXPECT_EQ(Macros::CutToSlots("  1  2   3 ", 2), "1 2");
    EXPECT_EQ(Macros::CutToSlots("X 1 Y 2", 1), "X 1 Y");
}

TEST_F(MacrosFields, EnteringAnEmptyMacroEmptiesItUntilLeft)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    const int f = F("ShortMacroSet");
    EXPECT_EQ(m.Text(f, 7), "NONE STORED");
    m.GotFocus(f, 7);
    // Entering a "NONE STORED" box empties it and already counts as a short macro edit.
    EXPECT_EQ(m.Text(f, 7), "");
    EXPECT_TRUE(m.Marked(f, 7));
    EXPECT_EQ(m.EditState(), Macros::ShortCode);
    EXPECT_FALSE(m.Leave(f, 7));
    // Leaving it still empty brings back "NONE STORED" and drops the mark, but the edit state
    // stays ShortCode. Apply then flags nothing and DataSaved stays true.
    EXPECT_EQ(m.Text(f, 7), "NONE STORED");
    EXPECT_FALSE(m.Marked(f, 7));
    EXPECT_EQ(m.EditState(), Macros::ShortCode);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.ShortMacroChanged[7], 0);
    EXPECT_TRUE(store.DataSaved);
}

TEST_F(MacrosFields, Macro1WarnsOnceUntilApplyOrCancelChanges)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    const int f = F("MacroSet");
    auto warnings = [&] {
        int n = 0;
        for (const auto& b : dialogs.messages())
            n += b.text == "Macro 1 is a special case and is run whenever the VU40 starts up. Plan accordingly";
        return n;
    };
    // Re-entering macro 1 after visiting macro 2 does not warn again. Only Apply or CancelChanges
    // re-arms the warning.
    m.GotFocus(f, 1);
    m.GotFocus(f, 2);
    m.GotFocus(f, 1);
    EXPECT_EQ(warnings(), 1);
    ASSERT_TRUE(m.Apply());
    m.GotFocus(f, 1);
    EXPECT_EQ(warnings(), 2);
    // Even a CancelChanges answered No, which returns false, re-arms the warning for the next
    // entry to macro 1.
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(m.CancelChanges());
    m.GotFocus(f, 1);
    EXPECT_EQ(warnings(), 3);
    // Short macro 1 never warns. The special case is only the first of the main macros.
    m.GotFocus(F("ShortMacroSet"), 1);
    EXPECT_EQ(warnings(), 3);
}

TEST_F(MacrosFields, FunctionListInsertsIntoTheMacroEnteredLast)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    const auto& rows = m.FunctionRows();
    // With HasEEPROM the function list has 970 rows, against 955 without it.
    ASSERT_EQ(rows.size(), 970u);
    int separator = -1;
    int function2 = -1;
    for (size_t r = 0; r < rows.size(); ++r) {
        // A row with data 0 is a separator. Inserting it returns false and changes neither the
        // text nor the edit state.
        if (rows[r].data == 0 && separator < 0)
            separator = static_cast<int>(r);
        if (rows[r].data == 2)
            function2 = static_cast<int>(r);
    }
    ASSERT_GE(separator, 0);
    ASSERT_GE(function2, 0);

    const int shortBox = F("ShortMacroSet");
    // Entering short macro 3's code box makes short macro 3 the insertion target.
    m.GotFocus(F("ShortMacroCodeSet"), 3);
    EXPECT_FALSE(m.InsertFunction(separator));
    EXPECT_EQ(m.Text(shortBox, 3), "NONE STORED");
    EXPECT_EQ(m.EditState(), -1);

    EXPECT_TRUE(m.InsertFunction(function2));
    EXPECT_EQ(m.Working(shortBox, 3), "2");
    EXPECT_TRUE(m.Marked(shortBox, 3));
    EXPECT_EQ(m.EditState(), Macros::ShortCode);
    EXPECT_EQ(m.CharCounter(), 1);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.ShortMacro[3], "2");
    EXPECT_EQ(store.ShortMacroChanged[3], -1);
    // Only the short macro's flag is set. The main macro with the same index keeps 0.
    EXPECT_EQ(store.MacroChanged[3], 0);
}

TEST_F(MacrosFields, PortRestrictionsAndReceiverMacros)
{
    ScriptedDialogs dialogs;
    store.PortToAllow[9] = "0";
    auto& m = load();
    const int ports = F("PortToAllow");
    // The port restriction list has 7 rows, and stored "0" matches none of them. That is not
    // counted as an edit, and Apply keeps "0" with a zero flag.
    ASSERT_EQ(m.Rows(ports).size(), 7u);
    // A restriction matching no row chooses none and is kept as it is.
    EXPECT_EQ(m.ChosenRow(ports, 9), -1);
    EXPECT_EQ(m.EditState(), -1);
    m.Choose(ports, 5, RowOf(ports, 13));
    EXPECT_TRUE(m.Marked(ports, 5));
    // A restriction choice sets edit state 1.
    EXPECT_EQ(m.EditState(), 1);
    const int active = F("RcvMacroActiveSet");
    // With HasEEPROM the receiver macro list offers 105 rows, so macro 101 can be chosen.
    ASSERT_EQ(m.Rows(active).size(), 105u);
    m.Choose(active, 2, RowOf(active, 101));
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.PortToAllow[5], "13");
    EXPECT_EQ(store.PortToAllowChanged[5], -1);
    EXPECT_EQ(store.PortToAllow[9], "0");
    EXPECT_EQ(store.PortToAllowChanged[9], 0);
    EXPECT_EQ(store.RcvMacroActive[2], "101");
    EXPECT_EQ(store.RcvMacroActiveChanged[2], -1);
    EXPECT_EQ(store.RcvMacroInactiveChanged[2], 0);
}

TEST_F(MacrosFields, WithoutExternalEepromMacrosAbove90AreOffAndWarnedOnTheLastTab)
{
    store.HasEEPROM = false;
    store.RcvMacroInactive[2] = "95";
    store.RcvMacroActive[3] = "91";
    ScriptedDialogs dialogs;
    auto& m = load();
    const int active = F("RcvMacroActiveSet");
    // Without the memory board the receiver lists offer 90 rows, so stored 91 and 95 choose no
    // row. Extended boxes are disabled, while short macro 50 stays enabled.
    EXPECT_EQ(m.Rows(active).size(), 90u);
    EXPECT_EQ(m.ChosenRow(active, 3), -1);
    EXPECT_EQ(m.ChosenRow(F("RcvMacroInactiveSet"), 2), -1);
    EXPECT_EQ(m.FunctionRows().size(), 955u);
    EXPECT_FALSE(m.Enabled(F("ExtendedMacroSet"), 1));
    EXPECT_FALSE(m.Enabled(F("ExtendedMacroCodeSet"), 15));
    EXPECT_TRUE(m.Enabled(F("ShortMacroSet"), 50));

    m.TabChosen(4);
    EXPECT_TRUE(dialogs.messages().empty());
    for (int visit = 1; visit <= 2; ++visit) {
        dialogs.clear();
        // Only the restrictions tab warns, on every visit, inactive macros first, then active
        // ones.
        m.TabChosen(MacrosModel::RestrictionsTab);
        const auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text,
                  "One of your RCV Inactive Macros is using a Macro above #90 yet you do not have the "
                  "EEPROM installed. You need to change this so it falls within the range of 1 - 90");
        EXPECT_EQ(boxes[1].text.rfind("One of your RCV Active Macros is using a Macro above #90", 0), 0u);
        EXPECT_EQ(boxes[0].title, "ERROR");
    }
    // Labels are padded to one width: two-digit limits get two leading spaces, single-digit ones
    // four. Tab 7 reads 6 Max here.
    EXPECT_EQ(m.SlotLimitLabel(0), "  15 Max");
    EXPECT_EQ(m.SlotLimitLabel(7), "    6 Max");

    // HasEEPROM is read at each call, so changing it after load stops the warnings and turns tab
    // 7's label to 20 Max.
    store.HasEEPROM = true;
    dialogs.clear();
    m.TabChosen(MacrosModel::RestrictionsTab);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(m.SlotLimitLabel(3), "  15 Max");
    EXPECT_EQ(m.SlotLimitLabel(4), "    6 Max");
    EXPECT_EQ(m.SlotLimitLabel(7), "  20 Max");
}

} // namespace
