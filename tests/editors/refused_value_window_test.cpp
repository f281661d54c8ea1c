// While a box holds a value its check refused, the rest of the editor
// window stays as it is: a list under the pointer takes no wheel turn, no
// click and no key, and Apply refuses the box again instead of storing it.
// Once Cancel Changes has thrown the value away, the list moves again. (The
// DTMF and message editors have no list that holds a value: only pick
// lists, which insert into the box and stay free.)
#include "editors/automation/ui/alarms_remote_window.h"
#include "editors/automation/ui/analog_window.h"
#include "editors/automation/ui/macros_window.h"
#include "editors/automation/ui/scheduler_window.h"
#include "editors/automation/ui/special_codes_window.h"
#include "editors/port/ui/courtesy_window.h"
#include "editors/port/ui/id_window.h"
#include "editors/port/ui/port_switches_window.h"
#include "editors/port/ui/timers_window.h"
#include "loaded_dat.h"
#include "window_steps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <cctype>
#include <functional>
#include <memory>

using Declarations::store;
using EditorTests::Make;

namespace {

struct SlipCase {
    const char* editor;
    EditorTests::MakeView make;
    const char* box;
    const char* typed;
    const char* next; // where Tab would take the focus
    const char* list; // the list turned under the pointer
    const char* refusal;
    const char* title;
    std::vector<EditorTests::DatKey> keys = {};
};

void PrintTo(const SlipCase& c, std::ostream* os) { *os << c.editor << " " << c.box; }

const SlipCase cases[] = {
    {"Timers", Make<TimersWindow>(), "HangTimer1_1", "300", "HangTimer2_1", "TOTResetSet_1",
     "Invalid Hang Timer, must be whole number between 0 and 255", "Port 1: Hang Timer"},
    {"Courtesy", Make<CourtesyWindow>(), "Delay1Set_1", "2001", "Dur1Set_1", "CTSet_1",
     "Delay invalid, must be between 0 and 2000", "WhichPort 1: Delay1"},
    {"Macros", Make<MacrosWindow>(), "MacroCodeSet_1", "123456789", "MacroCodeSet_2", "PortToAllow_1",
     "Macro Code must be 1 to 8 DTMF characters", "Macro Code 1"},
    {"Scheduler",
     Make<SchedulerWindow>(),
     "ClockCorrectionSet",
     "A60",
     "SayYearSet",
     "HoursSet_1",
     "Clock correction must be an integer between 0 and 59, with a leading 'A' allowed to indicate negative "
     "correction",
     "Clock Corrections",
     {{"Version", "HasRTC", "0"}}},
    {"Analog", Make<AnalogWindow>(), "RealLowSetting_1", "40000", "MeterLowSetting_1", "MeterType_1",
     "Real Low invalid, must be between 0 and 32767", "Real Low"},
    {"ID", Make<IDWindow>(), "CWSpeedSet_1", "99", "CWTone1Set_1", "ID1ExtrasSet_1",
     "Entry must be whole number between 5 and 50", "CW Speed Port 1"},
    {"Alarms_Remote", Make<AlarmsRemoteWindow>(), "RemoteBasePrefixSet", "XYZ", "OtherFreqStringSet_1", "RadioType",
     "Remote Base Setup: Remote Base Prefix is invalid.  Must be 1-5 valid DTMF characters", "Remote Base Prefix"},
    {"SpecialCodes", Make<SpecialCodesWindow>(), "RingNumberSet", "9", "APTimeOutSet", "EnablePatchSet",
     "Autopatch: Number Of Rings To Answer invalid.  Must be between 1 and 8", "Ring Numbers"},
    {"PortSwitches", Make<PortSwitchesWindow>(), "RSSILowSet_1", "abc", "RSSIHighSet_1", "AccessMode_1",
     "RSSI Value invalid, must be between 0 and 100", "WhichPort 1: RSSILow"},
};

// What the list shows: its chosen row.
int RowOf(QWidget* list)
{
    if (auto* combo = qobject_cast<QComboBox*>(list))
        return combo->currentIndex();
    if (auto* view = qobject_cast<QAbstractItemView*>(list))
        return view->currentIndex().row();
    return -2;
}

// One notch of the wheel away from the user, over the middle of w.
void TurnWheel(QWidget* w)
{
    const QPointF middle = QRectF(w->rect()).center();
    QWheelEvent notch(middle, w->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &notch);
}

class RefusedValueWindow : public EditorTests::LoadedDat, public ::testing::WithParamInterface<SlipCase> {
protected:
    void SetUp() override { Load(GetParam().keys); }
};

TEST_P(RefusedValueWindow, NoOtherControlMovesAndApplyStoresNothing)
{
    const SlipCase& c = GetParam();
    ScriptedDialogs dialogs;
    std::unique_ptr<Editors::EditorView> w = c.make();
    ASSERT_TRUE(EditorTests::ShowActive(w.get()));
    auto* box = w->findChild<QLineEdit*>(c.box);
    auto* next = w->findChild<QWidget*>(c.next);
    auto* list = w->findChild<QWidget*>(c.list);
    auto* apply = w->findChild<QPushButton*>("Apply");
    ASSERT_TRUE(box && next && list && apply) << c.box << " " << c.next << " " << c.list;
    const Declarations::Items before = store;

    // Typed, and refused on the way out.
    EXPECT_TRUE(EditorTests::Enter(box)) << "the box did not take the focus";
    EditorTests::TypeOver(box, c.typed);
    next->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, c.refusal);
    EXPECT_EQ(dialogs.messages()[0].title, c.title);
    EXPECT_TRUE(EditorTests::GetsFocus(box)) << "the box lost the focus";

    // The list under the pointer: the wheel, a click and a key move nothing.
    const int row = RowOf(list);
    TurnWheel(list);
    EXPECT_EQ(RowOf(list), row) << "the wheel moved the list";
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(RowOf(list), row) << "a key moved the list";
    if (list->isVisible()) {
        // The click leaves the box by the mouse: its check refuses it again.
        dialogs.clear();
        QTest::mouseClick(list, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, c.refusal);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a click opened the list";
        EXPECT_EQ(RowOf(list), row) << "a click moved the list";
    }
    EXPECT_TRUE(EditorTests::GetsFocus(box)) << "the box lost the focus";
    EXPECT_EQ(box->text().toStdString(), c.typed);

    // Apply refuses the box again and stores nothing.
    dialogs.clear();
    QTest::mouseClick(apply, Qt::LeftButton);
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, c.refusal);
    EXPECT_EQ(boxes[1].title, "APPLY FAIL");
    EXPECT_TRUE(static_cast<const Declarations::Items&>(store) == before);
    EXPECT_EQ(RowOf(list), row);
    EXPECT_TRUE(EditorTests::GetsFocus(box)) << "the box lost the focus";

    // Thrown away, the value holds nothing back any more.
    dialogs.answer(Dialogs::Yes);
    w->CancelChanges_Click();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_NE(RowOf(list), row) << "the list stays held after Cancel Changes";
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, RefusedValueWindow, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<SlipCase>& info) {
                             return EditorTests::TestName(info.param.editor);
                         });

} // namespace
