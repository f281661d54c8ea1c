// Leaving a box in a real editor window runs the check its model gives it,
// whether the check stands in the field table or in the model's own rules:
// one box per editor, typed into through the keyboard and left by moving
// the focus to another control.
#include "editors/automation/ui/alarms_remote_window.h"
#include "editors/automation/ui/analog_window.h"
#include "editors/automation/ui/macros_window.h"
#include "editors/automation/ui/message_macros_window.h"
#include "editors/automation/ui/scheduler_window.h"
#include "editors/automation/ui/special_codes_window.h"
#include "editors/port/ui/courtesy_window.h"
#include "editors/port/ui/dtmf_window.h"
#include "editors/port/ui/id_window.h"
#include "editors/port/ui/port_switches_window.h"
#include "editors/port/ui/timers_window.h"
#include "loaded_dat.h"
#include "window_steps.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cctype>
#include <functional>
#include <memory>

using Declarations::store;
using EditorTests::BringToFront;
using EditorTests::Make;

namespace {

// One row per editor window: the window to build, the box to enter, the control the focus moves to
// afterwards, and what the box must show then. A null typed means the box is only entered and
// passed, which is not the same as the empty string the prefix row types. A null refusal means no
// message box is expected and the focus must reach next. The keys are written into the fixture
// before the load, as the Scheduler row does with Version/HasRTC set to "0".
struct LeaveCase {
    const char* editor;
    EditorTests::MakeView make;
    const char* box;
    const char* typed; // nullptr: the box is only passed through
    const char* next; // the control the focus moves to
    const char* refusal; // the box's text, nullptr when accepted
    const char* title; // the refusal's title
    const char* shown; // the box's text afterwards
    std::vector<EditorTests::DatKey> keys = {}; // set in the file before the load
};

// gtest prints a failing parameter through PrintTo, so a failure names the editor and the box
// rather than dumping the struct's bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.editor << " " << c.box; }

// The refused frequency's message carries the memory's name on a line of its own, joined to the
// reason by a CR LF pair, and the row must match it exactly.
const char* const freqInvalid = "Remote Base Memory 1\r\nRemote Base Memory: Frequency is invalid.  Must be numeric";

// The shown column is the box's text after leaving. A refused box mostly keeps what was typed
// ("2001"), but it can still be normalised: the extended macro "1   255" shows "1 255" and the
// DTMF digits come back spaced out. Accepted boxes show the model's form: "three  xyzzy" becomes
// "THREE XYZZY", "1234" becomes "001234", and CTCSS "5" becomes "05".
const LeaveCase cases[] = {
    {"Timers", Make<TimersWindow>(), "IDSpeakTimer_1", "601", "KerchunkTimer_1",
     "Invalid Pending ID Speech Timer, cannot be more than value of Pending ID Timer",
     "Port 1: Pending ID Speech Timer", "601"},
    {"Timers pending ID", Make<TimersWindow>(), "PIDTimer_1", "1", "KerchunkTimer_1",
     "Invalid PID Timer, the Pending ID Speech Timer (in SECONDS) would be more than value of Pending ID Timer.  "
     "Lower the Pending ID Speech Timer first",
     "Port 1: Pending ID Timer", "1"},
    {"Courtesy", Make<CourtesyWindow>(), "Delay1Set_1", "2001", "Dur1Set_1",
     "Delay invalid, must be between 0 and 2000", "WhichPort 1: Delay1", "2001"},
    {"Macros full", Make<MacrosWindow>(), "MacroSet_2", "1 255", "MacroSet_3", "Macro contains invalid macro functions",
     "Macro 2", "1 255"},
    {"Macros short", Make<MacrosWindow>(), "ShortMacroSet_1", "255", "ShortMacroSet_2",
     "Macro contains invalid macro functions", "Macro 41", "255"},
    {"Macros extended", Make<MacrosWindow>(), "ExtendedMacroSet_1", "1   255", "ExtendedMacroSet_2",
     "Macro contains invalid macro functions", "Macro 91", "1 255"},
    {"Scheduler",
     Make<SchedulerWindow>(),
     "ClockCorrectionSet",
     "A60",
     "SayYearSet",
     "Clock correction must be an integer between 0 and 59, with a leading 'A' allowed to indicate negative "
     "correction",
     "Clock Corrections",
     "A60",
     {{"Version", "HasRTC", "0"}}},
    {"Analog", Make<AnalogWindow>(), "RealLowSetting_1", "40000", "MeterLowSetting_1",
     "Real Low invalid, must be between 0 and 32767", "Real Low", "40000"},
    {"ID", Make<IDWindow>(), "CWSpeedSet_1", "51", "CWTone1Set_1", "Entry must be whole number between 5 and 50",
     "CW Speed Port 1", "51"},
    {"ID passed through", Make<IDWindow>(), "CWID1Set_2", nullptr, "CWID2Set_2", nullptr, nullptr, "t z 2"},
    {"MessageMacros", Make<MessageMacrosWindow>(), "MessageSet_1", "three  xyzzy", "MessageSet_2",
     "Invalid Message Macro Contents or Message Macro contains 'DVR20' (not allowed in Message Macros) or Message "
     "Macro contains more than 9 words",
     "Message Macro 1", "THREE XYZZY"},
    {"DTMF", Make<DTMFWindow>(), "DTMFSet_2", "12345678901", "DTMFSet_3",
     "Invalid DTMF String or DTMF String contains more characters than 10", "DTMF Memory 2", "1 2 3 4 5 6 7 8 9 0 1"},
    {"Alarms_Remote frequency", Make<AlarmsRemoteWindow>(), "OtherFreqStringSet_1", "1234", "OtherCTCSSSet_1", nullptr,
     nullptr, "001234"},
    {"Alarms_Remote frequency refused", Make<AlarmsRemoteWindow>(), "OtherFreqStringSet_1", "12a4", "OtherCTCSSSet_1",
     freqInvalid, "Remote Base Frequency", "12a4"},
    {"Alarms_Remote CTCSS", Make<AlarmsRemoteWindow>(), "OtherCTCSSSet_1", "5", "OtherFreqStringSet_1", nullptr,
     nullptr, "05"},
    {"Alarms_Remote prefix", Make<AlarmsRemoteWindow>(), "RemoteBasePrefixSet", "", "OtherFreqStringSet_1", nullptr,
     nullptr, "A7"},
    {"SpecialCodes", Make<SpecialCodesWindow>(), "PreAccessSet", "1234", "PreProgramSet",
     "Pre Access Code invalid.  Must be between 1 and 3 DTMF characters", "Pre Access Code", "1234"},
    {"PortSwitches", Make<PortSwitchesWindow>(), "RSSILowSet_1", "101", "RSSIHighSet_1",
     "RSSI Value invalid, must be between 0 and 100", "WhichPort 1: RSSILow", "101"},
};

// LoadedDat supplies the temporary folder, the load and the store reset in TearDown; the row comes
// in as the test parameter.
class LeaveCheckWindow : public EditorTests::LoadedDat, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // The load runs here, before the test body builds the window, so the window is made over the
    // store as this row's keys left it.
    void SetUp() override
    {
        // The fixture holds CW IDs in lower case ("t z 2").
        Load(GetParam().keys);
    }
};

TEST_P(LeaveCheckWindow, LeavingTheBoxRunsItsModelsCheck)
{
    const LeaveCase& c = GetParam();
    // Created before the window so that every message box shown while entering and leaving is
    // recorded and can be read back through messages().
    ScriptedDialogs dialogs;
    std::unique_ptr<Editors::EditorView> w = c.make();
    // Focus checks only mean something once the window is shown and active, so the test stops here
    // if it is not.
    ASSERT_TRUE(EditorTests::ShowActive(w.get()));
    // Both controls are looked up by object name: the box must be a QLineEdit, while the next
    // control may be any widget. The assertion below stops the test before a missing one is used.
    auto* box = w->findChild<QLineEdit*>(c.box);
    auto* next = w->findChild<QWidget*>(c.next);
    ASSERT_TRUE(box && next) << c.box << " " << c.next;
    // The store's items are copied before anything is typed, so the pass-through row can prove
    // that Apply changed none of them.
    const Declarations::Items before = store;

    EXPECT_TRUE(EditorTests::Enter(box)) << "box";
    // Skipped only for a null typed. The empty string is still typed over the box, which clears
    // it.
    if (c.typed)
        EditorTests::TypeOver(box, c.typed);
    // Moving the focus to the next control is what leaves the box and runs its check; the reason
    // given makes the move look like a keyboard one.
    BringToFront(next);
    next->setFocus(Qt::TabFocusReason);

    const auto boxes = dialogs.messages();
    // A refusal must raise exactly one box with the row's text and title, and must send the focus
    // back to the box. An acceptance must raise no box and let the focus reach next.
    if (c.refusal) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.refusal);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_TRUE(EditorTests::GetsFocus(box)) << "box";
    } else {
        // The streamed text is only built when the expectation fails, that is when a box was
        // shown, so front() then has an element to read.
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        EXPECT_TRUE(EditorTests::GetsFocus(next)) << "next";
    }
    // Checked for both outcomes: the refused rows keep their text and the accepted rows show the
    // normalised form.
    EXPECT_EQ(box->text().toStdString(), c.shown);
    // Only the pass-through row reaches this branch. Entering and leaving without typing must
    // leave the model with no edits, and DoApply must then succeed with the store equal to the
    // copy.
    if (!c.typed) {
        // Nothing was edited: Apply stores nothing.
        EXPECT_EQ(w->model().EditState(), Declarations::NoEdits);
        EXPECT_TRUE(w->DoApply());
        // The cast compares only the Items part of the store, the same slice the copy taken before
        // the edit holds.
        EXPECT_TRUE(static_cast<const Declarations::Items&>(store) == before);
    }
}

// Each instance is named from its editor label through TestName. The labels hold spaces, which
// gtest does not allow in test names, and the converted names must still differ from row to row.
INSTANTIATE_TEST_SUITE_P(EveryEditor, LeaveCheckWindow, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             return EditorTests::TestName(info.param.editor);
                         });

} // namespace
