// The editor frame's behaviour, shown once on the Timers edit model: the
// check when a field is left, the edit state the guard reads, Apply and
// Cancel Changes.
#include "timers_fixture.h"

#include "scripted_dialogs.h"
#include "shell/tabs.h"

using Declarations::store;

namespace {

class TimersFrame : public TimersFixture {};

// Scans every Changed flag the Timers editor can set and reports whether any is nonzero: twenty
// per port for ports 1 to 3, six general timers and four globals. Tests use it to prove that Apply
// or Cancel stored nothing beyond what they expect.
bool AnyFlagSet()
{
    const auto& s = store;
    for (int p = 1; p <= 3; ++p)
        for (int flag : {s.HangTime1Changed[p],       s.HangTime2Changed[p],       s.HangTime3Changed[p],
                         s.TimeOutChanged[p],         s.TOTResetChanged[p],        s.TOTResetTimerChanged[p],
                         s.IIDTimeChanged[p],         s.PIDTimeChanged[p],         s.InActiveTimeChanged[p],
                         s.InActivityMacroChanged[p], s.DTMFTimeChanged[p],        s.CTCSSTimeChanged[p],
                         s.KerchunkTimeChanged[p],    s.KerchunkTimeoutChanged[p], s.IDSpeakTimeChanged[p],
                         s.AnnounceTimeChanged[p],    s.TailMessageNumChanged[p],  s.TailCounterChanged[p],
                         s.MessageNumChanged[p],      s.AuxTimeChanged[p]})
            if (flag != 0)
                return true;
    for (int i = 1; i <= 6; ++i)
        if (s.GeneralTimerChanged[i] != 0)
            return true;
    return s.FanTimeChanged || s.FanSelectChanged || s.XmtDelayChanged || s.TimeoutLinkChanged;
}

} // namespace

// A fresh load shows each stored value in its control, with edit state -1 and no control marked as
// changed.
TEST_F(TimersFrame, LoadShowsTheStoreWithoutMarksOrEdits)
{
    auto& m = load();
    EXPECT_EQ(store.TimersEditState, -1);
    EXPECT_EQ(m.Text(F("HangTimer2"), 3), "20");
    EXPECT_EQ(m.ChosenRow(F("TOTResetSet"), 2), 1);
    // Stored "05" selects row 4; the later tests show that choosing row 4 writes "05", row 6
    // writes "07" and row 8 writes "09".
    EXPECT_EQ(m.ChosenRow(F("InActivityMacroSet"), 1), 4);
    EXPECT_EQ(m.ChosenRow(F("MessageNumSet"), 6), 10); // port 2, message 3: macro 11
    EXPECT_TRUE(m.Checked(F("FanSelect"), 1));
    // Every element of every field, indexed from 1 to its count, starts unmarked; a failure names
    // the control.
    for (int f = 0; f < m.FieldCount(); ++f)
        for (int i = 1; i <= m.Count(f); ++i)
            EXPECT_FALSE(m.Marked(f, i)) << m.ControlName(f, i);
}

// A refused leave keeps the typed text in both the box and the working copy and keeps the mark. It
// leaves the store untouched and records the field's code as the edit state.
TEST_F(TimersFrame, ARefusedFieldKeepsItsTextAndMark)
{
    auto& m = load();
    const int f = F("HangTimer1");
    m.Type(f, 2, "300");
    const auto refusal = m.Leave(f, 2);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Invalid Hang Timer, must be whole number between 0 and 255");
    EXPECT_EQ(refusal->title, "Port 2: Hang Timer");
    EXPECT_EQ(m.Text(f, 2), "300");
    EXPECT_EQ(m.Working(f, 2), "300");
    EXPECT_TRUE(m.Marked(f, 2));
    EXPECT_EQ(store.HangTime1[2], "10");
    EXPECT_EQ(store.TimersEditState, Timers::HangTimer1Code);
}

// Whitespace-only text is turned into "0" when the box is left. The box is still marked because
// the store holds "500".
TEST_F(TimersFrame, AnEmptyBoxBecomesZeroWhenLeft)
{
    auto& m = load();
    const int f = F("KerchunkTimer");
    m.Type(f, 1, "   ");
    EXPECT_FALSE(m.Leave(f, 1));
    EXPECT_EQ(m.Text(f, 1), "0");
    EXPECT_EQ(m.Working(f, 1), "0");
    EXPECT_TRUE(m.Marked(f, 1));
}

// The mark compares the working text with the store, but the edit state keeps the last edited
// field. So typing "12" then "10" clears the mark while the tab guard still refuses and shows one
// message.
TEST_F(TimersFrame, TypingTheStoredValueBackClearsTheMarkButNotTheEditState)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    const int f = F("IIDTimer");
    m.Type(f, 1, "12");
    EXPECT_TRUE(m.Marked(f, 1));
    m.Type(f, 1, "10");
    EXPECT_FALSE(m.Marked(f, 1));
    EXPECT_EQ(store.TimersEditState, Timers::IIDCode);
    // The guard still refuses to leave the tab.
    EXPECT_EQ(Shell::CheckUnappliedChanges(static_cast<int>(Shell::Tab::Timers)), Shell::GuardRefused);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Unapplied Timer Changes");
}

// Apply compares each working value with the store. "11" then "10" leaves nothing different, so no
// flag is set, DataSaved stays true and the edit state returns to -1.
TEST_F(TimersFrame, ApplyWithNothingChangedFlagsNothing)
{
    auto& m = load();
    m.Type(F("PIDTimer"), 2, "11");
    m.Type(F("PIDTimer"), 2, "10");
    EXPECT_TRUE(m.Apply());
    EXPECT_FALSE(AnyFlagSet());
    EXPECT_TRUE(store.DataSaved);
    EXPECT_EQ(store.TimersEditState, -1);
}

TEST_F(TimersFrame, ApplyStoresWhatDiffersWithItsFlagAndShowsTheStoreAgain)
{
    auto& m = load();
    const int f = F("HangTimer1");
    // The spaces around " 12 " are trimmed before the value is compared and stored.
    m.Type(f, 2, " 12 ");
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.HangTime1[2], "12");
    EXPECT_EQ(store.HangTime1Changed[2], -1);
    EXPECT_EQ(store.HangTime1Changed[1], 0);
    EXPECT_EQ(store.HangTime1Changed[3], 0);
    EXPECT_FALSE(store.DataSaved);
    EXPECT_EQ(store.TimersEditState, -1);
    EXPECT_EQ(m.Text(f, 2), "12");
    EXPECT_FALSE(m.Marked(f, 2));
    // Clearing the one expected flag lets AnyFlagSet prove that no other flag was set.
    store.HangTime1Changed[2] = 0;
    EXPECT_FALSE(AnyFlagSet());
}

// Apply rechecks the field named by the edit state, TimeOut, where "14" is below 15. The refusal
// stops the whole Apply, so even the valid FanTimer "9" is not stored and both marks stay.
TEST_F(TimersFrame, ApplyWithABadLastFieldShowsItsMessageOnceThenApplyFail)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    m.Type(F("FanTimer"), 1, "9");
    const int f = F("TimeOutTimer");
    m.Type(f, 1, "14");
    EXPECT_FALSE(m.Apply());
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Invalid Timeout Timer, must be between 15 and 32767");
    EXPECT_EQ(boxes[0].title, "Port 1: Timeout Timer");
    EXPECT_EQ(boxes[0].style, Dialogs::OKOnly | Dialogs::Exclamation);
    EXPECT_EQ(boxes[1].text, "Changes were NOT applied due to errors");
    EXPECT_EQ(boxes[1].title, "APPLY FAIL");
    EXPECT_EQ(boxes[1].style, Dialogs::OKOnly | Dialogs::Exclamation);
    EXPECT_EQ(store.FanTime, "5");
    EXPECT_EQ(store.TimeOut[1], "180");
    EXPECT_FALSE(AnyFlagSet());
    EXPECT_TRUE(store.DataSaved);
    EXPECT_TRUE(m.Marked(f, 1));
    EXPECT_TRUE(m.Marked(F("FanTimer"), 1));
    EXPECT_EQ(store.TimersEditState, Timers::TimeOutCode);
}

// Port 3's element is rechecked and named in the title even though nothing brought port 3 forward.
// This field's message carries the number 3.
TEST_F(TimersFrame, ApplyRechecksTheFieldThatWasEditedWhateverPortIsInFront)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    m.Type(F("HangTimer3"), 3, "256");
    EXPECT_FALSE(m.Apply());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].title, "Port 3: Hang Timer");
    EXPECT_EQ(dialogs.messages()[0].text, "Invalid Hang Timer 3, must be whole number between 0 and 255");
}

// Runs twice: once with the bad hang value refused on leaving, once with it never left. Either way
// a later list choice takes the edit state. Apply still finds the refused element through
// RefusedField and RefusedIndex and stores neither change.
TEST_F(TimersFrame, ARefusedValueInAFieldEditedBeforeTheLastEndsApplyInApplyFail)
{
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "refused when left" : "never left");
        ScriptedDialogs dialogs;
        auto& m = load();
        const int hang = F("HangTimer1");
        // The port 2 reset value is copied before the choice so the test can show that Apply left
        // it as loaded.
        const std::string reset = store.TOTReset[2];
        m.Type(hang, 1, "300");
        if (left)
            EXPECT_TRUE(m.Leave(hang, 1));
        // A list turned afterwards is the last edit; its code is the edit state.
        m.Choose(F("TOTResetSet"), 2, 3);
        EXPECT_TRUE(m.Unchecked(hang, 1));
        EXPECT_FALSE(m.Apply());
        const auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, "Invalid Hang Timer, must be whole number between 0 and 255");
        EXPECT_EQ(boxes[0].title, "Port 1: Hang Timer");
        EXPECT_EQ(boxes[1].title, "APPLY FAIL");
        EXPECT_EQ(m.RefusedField(), hang);
        EXPECT_EQ(m.RefusedIndex(), 1);
        EXPECT_EQ(store.HangTime1[1], "10");
        EXPECT_EQ(store.TOTReset[2], reset);
        EXPECT_FALSE(AnyFlagSet());
        EXPECT_TRUE(store.DataSaved);
        // The refused-on-leave pass stops here; only the never-left pass goes on to mend the
        // value.
        if (left)
            continue;
        // Mended, both go in.
        m.Type(hang, 1, "30");
        EXPECT_FALSE(m.Leave(hang, 1));
        // With "30" accepted on leaving, Apply stores the hang value and the list's row 3 as "3".
        EXPECT_TRUE(m.Apply());
        EXPECT_EQ(store.HangTime1[1], "30");
        EXPECT_EQ(store.TOTReset[2], "3");
    }
}

// CancelChanges asks first. No keeps the working copy, the mark and the edit state; Yes reloads
// every control from the store and resets the edit state. Both answers are preceded by the same
// question.
TEST_F(TimersFrame, CancelChangesAsksAndOnlyYesThrowsTheEditsAway)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    const int f = F("DTMFTimer");
    m.Type(f, 2, "7");
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(m.CancelChanges());
    EXPECT_EQ(m.Working(f, 2), "7");
    EXPECT_TRUE(m.Marked(f, 2));
    EXPECT_EQ(store.TimersEditState, Timers::DTMFCode);

    dialogs.answer(Dialogs::Yes);
    EXPECT_TRUE(m.CancelChanges());
    EXPECT_EQ(m.Text(f, 2), "5");
    EXPECT_EQ(m.Working(f, 2), "5");
    EXPECT_FALSE(m.Marked(f, 2));
    EXPECT_EQ(store.TimersEditState, -1);
    EXPECT_EQ(store.DTMFTime[2], "5");
    EXPECT_FALSE(AnyFlagSet());

    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text,
                  "This will cancel all Timer changes made since your last Timer 'Apply' or Timer "
                  "'Cancel'\r\n\r\nYes to proceed, No to return to editing without cancelling");
        EXPECT_EQ(box.title, "TIMER CANCEL CHANGES");
        EXPECT_EQ(box.style, Dialogs::YesNo | Dialogs::Question);
    }
}

// Stored "5" matches row 4 on load but stays as the working copy, so Apply finds no difference and
// writes nothing. Choosing row 4 is an edit: it stores the list's own form "05" and sets the flag.
TEST_F(TimersFrame, AShownValueInTheFieldsOwnFormIsStoredOnlyOnceChosen)
{
    store.InActivityMacro[2] = "5";
    auto& m = load();
    const int f = F("InActivityMacroSet");
    EXPECT_EQ(m.ChosenRow(f, 2), 4);
    EXPECT_EQ(m.Working(f, 2), "5");
    EXPECT_FALSE(m.Marked(f, 2));
    EXPECT_EQ(store.TimersEditState, -1);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.InActivityMacro[2], "5");
    EXPECT_EQ(store.InActivityMacroChanged[2], 0);
    EXPECT_TRUE(store.DataSaved);
    m.Choose(f, 2, 4);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.InActivityMacro[2], "05");
    EXPECT_EQ(store.InActivityMacroChanged[2], -1);
    EXPECT_FALSE(store.DataSaved);
}

// Loading converts what each control shows, a list row or trimmed text, but keeps the stored
// string as the working copy. Nothing differs until a user edit.
TEST_F(TimersFrame, ShowingConvertsWhatTheControlShowsButNotTheWorkingCopy)
{
    store.TOTReset[1] = "NONE"; // the list shows row "0"
    store.InActivityMacro[2] = "5"; // the list writes "05"
    store.HangTime1[3] = " 7 "; // the box shows "7"
    auto& m = load();
    const int reset = F("TOTResetSet"), macro = F("InActivityMacroSet"), hang = F("HangTimer1");
    EXPECT_EQ(m.ChosenRow(reset, 1), 0);
    EXPECT_EQ(m.Working(reset, 1), "NONE");
    EXPECT_EQ(m.ChosenRow(macro, 2), 4);
    EXPECT_EQ(m.Working(macro, 2), "5");
    EXPECT_EQ(m.Text(hang, 3), "7");
    EXPECT_EQ(m.Working(hang, 3), " 7 ");
    // Leaving a box the user did not touch neither checks nor rewrites it.
    EXPECT_FALSE(m.Leave(hang, 3));
    EXPECT_EQ(m.Working(hang, 3), " 7 ");
    // An edit of another element stores that element only.
    m.Choose(macro, 1, 6);
    // Choosing row 6 on port 1 stores "07". Port 2's "5", TOTReset's "NONE" and the spaced hang
    // value stay as loaded.
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.InActivityMacro[1], "07");
    EXPECT_EQ(store.InActivityMacroChanged[1], -1);
    EXPECT_EQ(store.InActivityMacro[2], "5");
    EXPECT_EQ(store.InActivityMacroChanged[2], 0);
    EXPECT_EQ(store.TOTReset[1], "NONE");
    EXPECT_EQ(store.HangTime1[3], " 7 ");
    // Choosing the shown row is an edit: it stores the list's form.
    m.Choose(reset, 1, 0);
    EXPECT_TRUE(m.Marked(reset, 1));
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.TOTReset[1], "0");
    EXPECT_EQ(store.TOTResetChanged[1], -1);
}

// A value with no matching row either leaves the previous selection (the tail list) or clears it
// (the macro list). After choices and a Yes to Cancel, the tail list keeps row 2 because "7" still
// matches nothing, while the macro list returns to no selection. Both working copies hold the
// stored strings.
TEST_F(TimersFrame, AValueThatMatchesNoRowLeavesOrClearsTheSelectionAsTheListSays)
{
    store.TailMessageNum[1] = "7"; // no row: the selection is left as it was
    store.InActivityMacro[1] = "NONE"; // no row: none is selected
    auto& m = load();
    const int tail = F("TailMessageNumSet"), macro = F("InActivityMacroSet");
    EXPECT_EQ(m.ChosenRow(tail, 1), -1);
    EXPECT_EQ(m.ChosenRow(macro, 1), -1);
    m.Choose(tail, 1, 2);
    m.Choose(macro, 1, 3);
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(m.CancelChanges());
    EXPECT_EQ(m.ChosenRow(tail, 1), 2);
    EXPECT_EQ(m.Working(tail, 1), "7");
    EXPECT_EQ(m.ChosenRow(macro, 1), -1);
    EXPECT_EQ(m.Working(macro, 1), "NONE");
    EXPECT_EQ(store.TimersEditState, -1);
}
