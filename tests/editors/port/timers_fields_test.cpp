// The fields of the Timers editor: typed text, then either the refusal's
// text and title, or the value Apply stores with its change flag; and the
// rules that tie fields together.
#include "timers_fixture.h"

#include "tests/editors/field_cases.h"

using Declarations::store;

namespace {

using EditorTests::FieldCase;

// Runs each FieldCase below against a freshly loaded Timers model. RunFieldCase chooses between
// the refusal check and the Apply check from whether the case carries a refusal text.
class TimersFieldCases : public TimersFixture, public ::testing::WithParamInterface<FieldCase> {};

// The cases pin the edges: 255 and 256 for the hang timers, and 14 against 32767 for the timeout.
// "NONE" is accepted where a field allows it, including " NONE " with outer blanks, but "none" in
// lower case is refused. " 7 " is accepted in the fan timer, while " 12" is refused in a general
// timer.
TEST_P(TimersFieldCases, TypedTextIsRefusedOrStoredWithItsFlag) { EditorTests::RunFieldCase(load(), GetParam()); }

// Port timers.
INSTANTIATE_TEST_SUITE_P(
    PortTimers, TimersFieldCases,
    ::testing::Values(
        FieldCase{"HangTimer1", 1, "256", "Invalid Hang Timer, must be whole number between 0 and 255",
                  "Port 1: Hang Timer"},
        FieldCase{"HangTimer1", 1, "255", nullptr, "255"}, FieldCase{"HangTimer2", 3, "NONE", nullptr, "NONE"},
        FieldCase{"HangTimer2", 2, "1.5", "Invalid Hang Timer 2, must be whole number between 0 and 255",
                  "Port 2: Hang Timer"},
        FieldCase{"HangTimer3", 2, "-1", "Invalid Hang Timer 3, must be whole number between 0 and 255",
                  "Port 2: Hang Timer"},
        FieldCase{"TimeOutTimer", 2, "14", "Invalid Timeout Timer, must be between 15 and 32767",
                  "Port 2: Timeout Timer"},
        FieldCase{"TimeOutTimer", 1, "32767", nullptr, "32767"},
        FieldCase{"TOTResetTimerSet", 1, "9", "Invalid Timeout Reset Timer, must be between 10 and 200",
                  "Port 1: Timeout Reset Timer"},
        FieldCase{"TOTResetTimerSet", 3, "none", "Invalid Timeout Reset Timer, must be between 10 and 200",
                  "Port 3: Timeout Reset Timer"},
        FieldCase{"TOTResetTimerSet", 2, " NONE ", nullptr, "NONE"},
        FieldCase{"IIDTimer", 3, "256", "Invalid IID Timer, must be between 0 and 255", "Port 3: Initial ID Timer"},
        FieldCase{"PIDTimer", 1, "999", "Invalid PID Timer, must be between 0 and 255", "Port 1: Pending ID Timer"},
        FieldCase{"InactiveTimer", 1, "256", "Invalid Inactivity Timer, must be between 0 and 255",
                  "Port 1: Inactivity Timer"},
        FieldCase{"DTMFTimer", 2, "100", "Invalid DTMF Timer, must be between 0 and 99", "Port 2: DTMF Mute Timer"},
        FieldCase{"DTMFTimer", 2, "99", nullptr, "99"},
        FieldCase{"CTCSSTimer", 1, "256", "Invalid CTCSS Timer, must be between 0 and 255", "Port 1: Encode Timer"},
        FieldCase{"KerchunkTimer", 1, "32001", "Invalid Kerchunk Timer, must be between 0 and 32000",
                  "Port 1: Kerchunk Timer"},
        FieldCase{"KerchunkTimer", 3, "32000", nullptr, "32000"},
        FieldCase{"KerchunkTimeoutSet", 1, "256", "Invalid Kerchunk Timeout Timer, must be between 0 and 255",
                  "Port 1: Kerchunk Timeout"},
        FieldCase{"IDSpeakTimer", 1, "601",
                  "Invalid Pending ID Speech Timer, cannot be more than value of Pending ID Timer",
                  "Port 1: Pending ID Speech Timer"},
        FieldCase{"IDSpeakTimer", 2, "600", nullptr, "600"}, FieldCase{"IDSpeakTimer", 3, "", nullptr, "0"}),
    EditorTests::CaseName);

// Tail messages and the Global tab.
INSTANTIATE_TEST_SUITE_P(
    GlobalTimers, TimersFieldCases,
    ::testing::Values(
        FieldCase{"TailCounterSet", 1, "255", "Tail Counter Port 1 invalid.  Must be between 0 and 254",
                  "Tail Counter"},
        FieldCase{"TailCounterSet", 3, "254", nullptr, "254"},
        FieldCase{"AnnounceTimer", 2, "3601", "TailMessage Timer invalid, must be between 0 and 3600",
                  "Port 2: TailMessage Timer"},
        FieldCase{"AnnounceTimer", 2, "NONE", nullptr, "NONE"},
        FieldCase{"AuxTimer", 2, "32768", "Aux Timer invalid, must be between 0 and 32767", "Aux Audio Timer 2"},
        FieldCase{"AuxTimer", 3, "32767", nullptr, "32767"},
        FieldCase{"FanTimer", 1, "256", "Fan Timer invalid, must be between 0 and 255", "Fan Timer"},
        FieldCase{"FanTimer", 1, " 7 ", nullptr, "7"},
        FieldCase{"XmtDelaySet", 1, "40000", "Speech/CW Delay Before Transmit invalid, must be between 0 and 32767",
                  "Speech/CW Delay Before Transmit"},
        FieldCase{"GeneralTimerSet", 4, " 12", "General Timer invalid, must be between 0 and 32767", "General Timer 4"},
        FieldCase{"GeneralTimerSet", 6, "32767", nullptr, "32767"}),
    EditorTests::CaseName);

class TimersRules : public TimersFixture {};

// The pending-ID timer is typed in minutes and the speech time in seconds. Five minutes allows 300
// seconds, so 301 is refused and 300 accepted.
TEST_F(TimersRules, SpeechTimeIsCheckedAgainstTheWorkingPendingIdTimer)
{
    auto& m = load();
    const int pid = F("PIDTimer");
    const int speech = F("IDSpeakTimer");
    m.Type(pid, 1, "5");
    m.Type(speech, 1, "301");
    // Leave returns a refusal, which is true when tested, and nothing when the text is accepted.
    EXPECT_TRUE(m.Leave(speech, 1));
    m.Type(speech, 1, "300");
    EXPECT_FALSE(m.Leave(speech, 1));
    // Lowering the pending-ID timer under it is refused in its turn: the next
    // load would replace the speech time.
    m.Type(pid, 1, "4");
    const auto refusal = m.Leave(pid, 1);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text,
              "Invalid PID Timer, the Pending ID Speech Timer (in SECONDS) would be more than value of "
              "Pending ID Timer.  Lower the Pending ID Speech Timer first");
    EXPECT_EQ(refusal->title, "Port 1: Pending ID Timer");
    // NONE sets no bound, so it is accepted even with 300 seconds of speech.
    m.Type(pid, 1, "NONE");
    EXPECT_FALSE(m.Leave(pid, 1));
    // A pending-ID timer of 0 or NONE sets no bound.
    for (const char* minutes : {"0", "NONE"}) {
        m.Type(pid, 2, minutes);
        m.Type(speech, 2, "15300");
        EXPECT_FALSE(m.Leave(speech, 2)) << minutes;
        m.Type(speech, 2, "15301");
        EXPECT_TRUE(m.Leave(speech, 2)) << minutes;
    }
}

TEST_F(TimersRules, InactivityMacroListIsEnabledOnlyWhileItsTimerIsNotZero)
{
    // Port 3 starts with a zero inactivity timer, so its macro list starts disabled.
    store.InActiveTime[3] = "0";
    auto& m = load();
    const int timer = F("InactiveTimer");
    const int macro = F("InActivityMacroSet");
    EXPECT_FALSE(m.Enabled(macro, 3));
    EXPECT_TRUE(m.Enabled(macro, 1));
    m.Type(timer, 1, "0");
    // Typing "0" disables the macro list at once, before any Apply.
    EXPECT_FALSE(m.Enabled(macro, 1));
    // The rule looks at the text: "00" enables the list again.
    m.Type(timer, 1, "00");
    EXPECT_TRUE(m.Enabled(macro, 1));
    m.Type(timer, 3, "1");
    EXPECT_TRUE(m.Enabled(macro, 3));
}

TEST_F(TimersRules, NoTailMessageSwitchesItsCounterAndTimerOffAndIgnoresTheCounter)
{
    // Port 2 stores no tail message, so its counter and timer start disabled.
    store.TailMessageNum[2] = "0";
    auto& m = load();
    const int counter = F("TailCounterSet");
    const int timer = F("AnnounceTimer");
    const int num = F("TailMessageNumSet");
    EXPECT_FALSE(m.Enabled(counter, 2));
    EXPECT_FALSE(m.Enabled(timer, 2));
    EXPECT_TRUE(m.Enabled(counter, 1));
    // Typing into the disabled counter changes nothing. The working value stays "3", unmarked, yet
    // the edit state becomes TailCounterCode.
    m.Type(counter, 2, "9");
    EXPECT_EQ(m.Working(counter, 2), "3");
    EXPECT_FALSE(m.Marked(counter, 2));
    EXPECT_EQ(store.TimersEditState, Timers::TailCounterCode);

    // Row 0, "NONE", is worked as "0" and disables port 1's counter and timer.
    m.Choose(num, 1, 0); // "NONE"
    EXPECT_EQ(m.Working(num, 1), "0");
    EXPECT_TRUE(m.Marked(num, 1));
    EXPECT_FALSE(m.Enabled(counter, 1));
    EXPECT_FALSE(m.Enabled(timer, 1));
    EXPECT_EQ(store.TimersEditState, 0);
    // Choosing message 3 enables port 2's counter again.
    m.Choose(num, 2, 3);
    EXPECT_TRUE(m.Enabled(counter, 2));
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.TailMessageNum[1], "0");
    EXPECT_EQ(store.TailMessageNum[2], "3");
    // The ignored "9" is not stored, so the counter keeps "3" with its flag at 0.
    EXPECT_EQ(store.TailCounter[2], "3");
    EXPECT_EQ(store.TailCounterChanged[2], 0);
}

TEST_F(TimersRules, MacroChoicesStoreTwoDigitsAndSetTheirGroupsFlag)
{
    auto& m = load();
    const int message = F("MessageNumSet");
    // Working values hold the chosen row plus one in two digits: row 6 becomes "07".
    m.Choose(message, 6, 6); // port 2, message 3: macro 7
    EXPECT_EQ(m.Working(message, 6), "07");
    EXPECT_TRUE(m.Marked(message, 6));
    // Lists mark their background rather than their text.
    EXPECT_EQ(m.field(message).mark, Editors::Mark::Background);
    // Row 104 lies past the list without the EEPROM. Apply leaves the stored "20" and its flag at
    // 0.
    m.Choose(F("GeneralTimerMacroSet"), 4, 104); // macro 105 only with the EEPROM
    m.Choose(F("InActivityMacroSet"), 3, 4);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.P2MessageNum[3], "07");
    EXPECT_EQ(store.MessageNumChanged[1], 0);
    // Message choices share one flag per port: only port 2's flag is -1.
    EXPECT_EQ(store.MessageNumChanged[2], -1);
    EXPECT_EQ(store.MessageNumChanged[3], 0);
    EXPECT_EQ(store.GeneralTimerMacro[4], "20");
    EXPECT_EQ(store.GeneralTimerChanged[4], 0);
    EXPECT_EQ(store.InActivityMacro[3], "05");
    EXPECT_EQ(store.InActivityMacroChanged[3], 0);

    // Row 8 is stored as "09". The general timer's flag covers its macro too and turns -1, while
    // the timer itself stays "0".
    m.Choose(F("GeneralTimerMacroSet"), 4, 8);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.GeneralTimerMacro[4], "09");
    EXPECT_EQ(store.GeneralTimerChanged[4], -1);
    EXPECT_EQ(store.GeneralTimer[4], "0");
}

TEST_F(TimersRules, MacroListsReachOneHundredFiveWithTheEeprom)
{
    // With the EEPROM the lists run to 105 rows, so the stored "105" shows as row 104.
    store.HasEEPROM = true;
    store.GeneralTimerMacro[2] = "105";
    auto& m = load();
    const int macro = F("GeneralTimerMacroSet");
    ASSERT_EQ(m.Rows(macro).size(), 105u);
    EXPECT_EQ(m.ChosenRow(macro, 2), 104);
    // Each load reads HasEEPROM afresh, so without it the list has 90 rows.
    store.HasEEPROM = false;
    auto& without = load();
    EXPECT_EQ(without.Rows(macro).size(), 90u);
    // A stored macro beyond the list is shown as no row and kept.
    EXPECT_EQ(without.ChosenRow(macro, 2), -1);
    EXPECT_TRUE(without.Apply());
    EXPECT_EQ(store.GeneralTimerMacro[2], "105");
}

TEST_F(TimersRules, CheckBoxesStoreZeroOrOneAndMarkTheBackground)
{
    auto& m = load();
    const int fan = F("FanSelect");
    const int link = F("TimeoutLinkSet");
    // Unticking the fan and ticking the link marks the background and leaves the edit state at 0
    // until Apply.
    m.Tick(fan, 1, false);
    m.Tick(link, 1, true);
    EXPECT_TRUE(m.Marked(fan, 1));
    EXPECT_EQ(m.field(fan).mark, Editors::Mark::Background);
    EXPECT_EQ(store.TimersEditState, 0);
    EXPECT_TRUE(m.Apply());
    // Apply stores check boxes as "0" or "1", each with its own flag at -1.
    EXPECT_EQ(store.FanSelect, "0");
    EXPECT_EQ(store.TimeoutLink, "1");
    EXPECT_EQ(store.FanSelectChanged, -1);
    EXPECT_EQ(store.TimeoutLinkChanged, -1);
}

TEST_F(TimersRules, AStoredTimerWithBlanksIsShownWithoutThemAndKeptUntilEdited)
{
    store.GeneralTimer[5] = " 12";
    auto& m = load();
    const int f = F("GeneralTimerSet");
    // The box shows the stored " 12" without its blank, while the working value keeps it.
    EXPECT_EQ(m.Text(f, 5), "12");
    EXPECT_EQ(m.Working(f, 5), " 12");
    EXPECT_FALSE(m.Marked(f, 5));
    // An unedited box is stored as it was, blank included, with its flag at 0.
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.GeneralTimer[5], " 12");
    EXPECT_EQ(store.GeneralTimerChanged[5], 0);
    // Typed as shown, the box's text is stored.
    m.Type(f, 5, "12");
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(store.GeneralTimer[5], "12");
    EXPECT_EQ(store.GeneralTimerChanged[5], -1);
}

TEST_F(TimersRules, FanAndDelayMarksCompareTheTextAsTyped)
{
    auto& m = load();
    const int fan = F("FanTimer");
    // The fan timer's working value drops the trailing blank, yet the box is marked.
    m.Type(fan, 1, "5 ");
    EXPECT_EQ(m.Working(fan, 1), "5");
    EXPECT_TRUE(m.Marked(fan, 1));
    const int hang = F("HangTimer1");
    // Typed with a trailing blank, the hang timer is expected to stay unmarked.
    m.Type(hang, 1, "10 ");
    EXPECT_FALSE(m.Marked(hang, 1));
}

} // namespace
