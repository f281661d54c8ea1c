// The analog meters editor on its model: each field's refusals with their
// texts and titles, what an accepted value stores with which flag, and
// stored forms that the lists show converted but Apply keeps.
#include "editors/automation/analog_model.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/field_cases.h"

#include <gtest/gtest.h>
#include <memory>

using Declarations::store;
using EditorTests::FieldCase;

namespace {

// The fixture gives all eight channels the same stored values, so a test that changes one channel
// or alarm can check that every other one kept the fixture's value.
class AnalogFields : public EditorTests::EditorFixture<Analog::AnalogModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        // ClearData runs after InitProgram, so each test starts from cleared data before the
        // channel values below are written.
        Declarations::ClearData();
        auto& s = store;
        // Channels are indexed 1 to 8, so index 0 keeps whatever ClearData left there. MeterNum[c]
        // is c, which is why alarm 4 later shows meter "4".
        for (int c = 1; c <= 8; ++c) {
            s.Meter[c] = "1";
            s.RealLow[c] = "0";
            s.MeterLow[c] = "0";
            s.RealHigh[c] = "100";
            s.MeterHigh[c] = "255";
            s.MeterAlarmType[c] = "0";
            s.MeterNum[c] = std::to_string(c);
            s.MeterSetPoint[c] = "50";
            s.MeterMacro[c] = "10";
        }
        s.Vref = "500";
        // DataSaved starts true so that a successful Apply can be seen turning it false.
        s.DataSaved = true;
    }
    // The store is a shared global, so it is cleared again to keep one test's values out of the
    // next.
    void TearDown() override { Declarations::ClearData(); }
};

// The bounds are inclusive. 32767 passes and 32768 fails for the four real and meter boxes. VREF
// accepts "NONE" and 520 but not 521. A trip value may carry a leading 'A' or 'a' in front of up
// to 35000, but a bare "A", "A40000", a decimal or "NONE" is refused.
TEST_F(AnalogFields, ValueBoxesRefuseOutOfBoundsWithTheirOwnBox)
{
    const char* const trip =
        "Trip Value invalid, must be between 0 and 35000 with a leading 'A' allowed to indicate negative";
    const char* const vref = "VREF invalid, must be between 0 and 520";
    // Each row gives the control, the channel, the typed text, the expected refusal text (nullptr
    // when the value is accepted) and the expected dialog title.
    const FieldCase cases[] = {
        {"RealLowSetting", 1, "32767", nullptr, ""},
        {"RealLowSetting", 2, "32768", "Real Low invalid, must be between 0 and 32767", "Real Low"},
        {"MeterLowSetting", 3, "1.5", "Meter Low invalid, must be between 0 and 32767", "Meter Low"},
        {"RealHighSetting", 4, "NONE", "Real High invalid, must be between 0 and 32767", "Real High"},
        {"MeterHighSetting", 8, "40000", "Meter High invalid, must be between 0 and 32767", "Meter High"},
        {"VrefSetting", 1, "520", nullptr, ""},
        {"VrefSetting", 1, "NONE", nullptr, ""},
        {"VrefSetting", 1, "521", vref, "VREF"},
        {"MeterSetPointSet", 1, "A5", nullptr, ""},
        {"MeterSetPointSet", 2, "a35000", nullptr, ""},
        {"MeterSetPointSet", 3, "A", trip, "Meter Trip Value"},
        {"MeterSetPointSet", 4, "A40000", trip, "Meter Trip Value"},
        {"MeterSetPointSet", 5, "1.5", trip, "Meter Trip Value"},
        {"MeterSetPointSet", 6, "NONE", trip, "Meter Trip Value"},
    };
    // load() is called again for every row, so each row is typed into the model as it stands after
    // loading.
    for (const FieldCase& c : cases)
        EditorTests::FieldCaseRun(load(), c).TypeAndLeave();
}

TEST_F(AnalogFields, EmptyBoxBecomesZeroMarkedAndAccepted)
{
    auto& m = load();
    const int high = F("RealHighSetting");
    // Typing nothing is not refused: the box takes "0" as its working value, and that counts as an
    // edit of Real High.
    m.Type(high, 2, "");
    // Leave returning false is the accepted outcome, the same as for the accepted rows above.
    EXPECT_FALSE(m.Leave(high, 2));
    EXPECT_EQ(m.Working(high, 2), "0");
    EXPECT_TRUE(m.Marked(high, 2));
    EXPECT_EQ(m.EditState(), Analog::RealHighCode);
}

TEST_F(AnalogFields, ApplySetsTheFlagOfTheChannelTheReferenceOrTheAlarm)
{
    auto& m = load();
    m.Type(F("VrefSetting"), 1, "NONE");
    m.Type(F("MeterLowSetting"), 3, "12");
    // Row 0 of the meter number list stores "1", replacing the fixture's "5" for alarm 5, and
    // flags only that alarm.
    m.Choose(F("MeterNumSet"), 5, 0);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(store.Vref, "NONE");
    EXPECT_EQ(store.MeterLow[3], "12");
    EXPECT_EQ(store.MeterNum[5], "1");
    // MeterChanged has a ninth entry, and the VREF edit flags it with -1, next to channel 3's own
    // flag. Every other channel stays 0.
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(store.MeterChanged[c], c == 3 || c == 9 ? -1 : 0) << c;
    for (int a = 1; a <= 8; ++a)
        EXPECT_EQ(store.MeterAlarmChanged[a], a == 5 ? -1 : 0) << a;
    EXPECT_FALSE(store.DataSaved);
    // After a successful Apply the edit state returns to -1, the value for no pending edit.
    EXPECT_EQ(m.EditState(), -1);
}

TEST_F(AnalogFields, ApplyRecheckRefusesAndStoresNothing)
{
    ScriptedDialogs dialogs;
    auto& m = load();
    // 99999 is typed but the box is never left, so only Apply's own recheck can catch it.
    m.Type(F("MeterHighSetting"), 6, "99999");
    EXPECT_FALSE(m.Apply());
    // The recheck refuses before anything is written, so the fixture's 255 and a zero flag remain,
    // and the edit state still names Meter High.
    EXPECT_EQ(store.MeterHigh[6], "255");
    EXPECT_EQ(store.MeterChanged[6], 0);
    EXPECT_EQ(m.EditState(), Analog::MeterHighCode);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].title, "APPLY FAIL");
}

TEST_F(AnalogFields, MeterTypeMarksItsTextAndAlarmListsTheirBackground)
{
    auto& m = load();
    const int type = F("MeterType");
    // Choosing row 3 of the meter type list stores the text "3". The edit state becomes 0, not the
    // -1 of no edit.
    m.Choose(type, 4, 3);
    EXPECT_EQ(m.Working(type, 4), "3");
    EXPECT_TRUE(m.Marked(type, 4));
    // Channel lists mark an edit by text colour, while the alarm lists use the background. Apply
    // clears the mark.
    EXPECT_EQ(m.field(type).mark, Editors::Mark::TextColour);
    EXPECT_EQ(m.EditState(), 0);
    EXPECT_EQ(m.field(F("MeterMacroSet")).mark, Editors::Mark::Background);
    ASSERT_TRUE(m.Apply());
    EXPECT_FALSE(m.Marked(type, 4));
    EXPECT_EQ(store.Meter[4], "3");
}

TEST_F(AnalogFields, StoredFormsInAnotherFormAreKeptUntilEdited)
{
    store.MeterMacro[2] = "5";
    // 95 matches no row when HasEEPROM is false, so the list can show no choice for it.
    store.MeterMacro[3] = "95"; // above the 90 macros without the memory board
    store.MeterNum[4] = "04";
    store.HasEEPROM = false;
    auto& m = load();
    const int macro = F("MeterMacroSet"), meter = F("MeterNumSet");
    // Stored "5" is shown at row 4 of the macro list, but the working value stays "5" and loading
    // counts no edit (state -1). Likewise "04" stays as it is.
    EXPECT_EQ(m.ChosenRow(macro, 2), 4);
    EXPECT_EQ(m.Working(macro, 2), "5");
    EXPECT_FALSE(m.Marked(macro, 2));
    EXPECT_EQ(m.ChosenRow(macro, 3), -1);
    EXPECT_EQ(m.Working(macro, 3), "95");
    EXPECT_EQ(m.Working(meter, 4), "04");
    EXPECT_EQ(m.EditState(), -1);
    // With nothing edited, Apply rewrites nothing: the converted forms stay in the store and no
    // alarm flag is set.
    ASSERT_TRUE(m.Apply());
    for (int a : {2, 3, 4})
        EXPECT_EQ(store.MeterAlarmChanged[a], 0) << a;
    EXPECT_EQ(store.MeterMacro[2], "5");
    EXPECT_EQ(store.MeterNum[4], "04");
    // Choosing the shown row stores the list's form.
    m.Choose(macro, 2, 4);
    EXPECT_TRUE(m.Marked(macro, 2));
    ASSERT_TRUE(m.Apply());
    // Choosing row 4 explicitly stores the list's form, "05", and flags alarm 2 only. Alarm 3's
    // unmatched "95" is still kept as it is.
    EXPECT_EQ(store.MeterMacro[2], "05");
    EXPECT_EQ(store.MeterAlarmChanged[2], -1);
    EXPECT_EQ(store.MeterMacro[3], "95");
    EXPECT_EQ(store.MeterAlarmChanged[3], 0);
}

TEST_F(AnalogFields, ChoosingAnAlarmIsNoEdit)
{
    auto& m = load();
    m.Type(F("RealLowSetting"), 1, "7");
    // Choosing alarm 4 changes which alarm is current but leaves the edit state from the Real Low
    // typing, and the alarm's meter is the fixture's "4".
    m.ChooseAlarm(4);
    EXPECT_EQ(m.CurrentAlarm(), 4);
    EXPECT_EQ(m.EditState(), Analog::RealLowCode);
    EXPECT_EQ(m.Working(F("MeterNumSet"), 4), "4");
}

} // namespace
