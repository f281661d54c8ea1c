// What only the Timers window does: leaving a box really runs its check and
// keeps the focus there, marks show as the change-mark property, and every
// control carries its name and its caption.
#include "timers_fixture.h"

#include "editors/port/ui/timers_window.h"
#include "scripted_dialogs.h"
#include "store/statistics.h"
#include "tests/editors/window_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using Declarations::store;

namespace {

// Builds the window in SetUp only after the fixture has filled the store, and destroys it in
// TearDown before the store is cleared.
class TimersWindowTest : public TimersFixture {
protected:
    void SetUp() override
    {
        TimersFixture::SetUp();
        window = std::make_unique<TimersWindow>();
    }
    void TearDown() override
    {
        window.reset();
        TimersFixture::TearDown();
    }
    // Looks up a child by object name; a missing one is recorded as a failure naming it, and null
    // is returned.
    template <typename T> T* control(const char* name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Focus-out checks need a shown, active window; the assert ends the test if activation does
    // not arrive.
    void showActive()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    std::unique_ptr<TimersWindow> window; // made once the store is filled
};

// The numbers-only box drops the typed x, leaving "300". Moving the focus to the next box runs the
// leave check, shows one refusal and puts the focus back. Once the text is valid, the focus moves
// and no new box appears.
TEST_F(TimersWindowTest, LeavingABoxRunsItsCheckAndKeepsTheFocus)
{
    ScriptedDialogs dialogs;
    showActive();
    auto* hang = control<QLineEdit>("HangTimer1_1");
    auto* next = control<QLineEdit>("HangTimer2_1");
    hang->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(hang)) << "hang";
    hang->selectAll();
    QTest::keyClicks(hang, "3x00");
    EXPECT_EQ(hang->text(), "300"); // a numbers-only box
    EXPECT_EQ(hang->property("changeMark").toString(), "text");
    EXPECT_EQ(store.TimersEditState, Timers::HangTimer1Code);

    next->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Invalid Hang Timer, must be whole number between 0 and 255");
    EXPECT_EQ(dialogs.messages()[0].title, "Port 1: Hang Timer");
    EXPECT_TRUE(EditorTests::GetsFocus(hang)) << "hang";
    EXPECT_EQ(hang->text(), "300");

    // A good value lets the focus go.
    hang->setText("25");
    next->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(next)) << "next";
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// The refused box sits on inner tab 1. After switching to tab 3 and focusing FanTimer there, the
// refusal brings tab 1 and the box back to the front.
TEST_F(TimersWindowTest, LeavingARefusedBoxForAnotherInnerTabBringsItsTabBack)
{
    ScriptedDialogs dialogs;
    showActive();
    auto* announce = control<QLineEdit>("AnnounceTimer_2");
    auto* tabs = control<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(1);
    announce->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(announce)) << "announce";
    announce->setText("3601");
    tabs->setCurrentIndex(3);
    control<QLineEdit>("FanTimer")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Port 2: TailMessage Timer");
    EXPECT_TRUE(EditorTests::GetsFocus(announce)) << "announce";
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// Two boxes appear in all, the field's message then APPLY FAIL, so the value is reported once
// rather than by both the leave check and Apply's recheck. Focus returns to the box and the store
// keeps "500".
TEST_F(TimersWindowTest, ClickingApplyWithARefusedValueShowsItsMessageOnce)
{
    ScriptedDialogs dialogs;
    showActive();
    auto* kerchunk = control<QLineEdit>("KerchunkTimer_1");
    kerchunk->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(kerchunk)) << "kerchunk";
    kerchunk->setText("32001");
    QTest::mouseClick(control<QPushButton>("Apply"), Qt::LeftButton);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Port 1: Kerchunk Timer");
    EXPECT_EQ(boxes[1].title, "APPLY FAIL");
    EXPECT_TRUE(EditorTests::GetsFocus(kerchunk)) << "kerchunk";
    EXPECT_EQ(store.KerchunkTime[1], "500");
}

// Runs without showing the window. Inactive time "0" disables the macro list, and unchecking the
// fan marks it "back". Cancel with Yes restores the text, enables the list, rechecks the box and
// clears its mark. Applying row 8 stores "09" and clears the list's mark.
TEST_F(TimersWindowTest, ApplyAndCancelRedrawTheControls)
{
    ScriptedDialogs dialogs;
    auto* macro = control<QComboBox>("InActivityMacroSet_2");
    auto* inactive = control<QLineEdit>("InactiveTimer_2");
    auto* fan = control<QCheckBox>("FanSelect");
    EXPECT_EQ(macro->currentText(), "5");
    inactive->setText("0");
    EXPECT_FALSE(macro->isEnabled());
    fan->setChecked(false);
    EXPECT_EQ(fan->property("changeMark").toString(), "back");

    dialogs.answer(Dialogs::Yes);
    window->CancelChanges_Click();
    EXPECT_EQ(inactive->text(), "30");
    EXPECT_TRUE(macro->isEnabled());
    EXPECT_TRUE(fan->isChecked());
    EXPECT_EQ(fan->property("changeMark").toString(), "");

    macro->setCurrentIndex(8);
    EXPECT_TRUE(window->DoApply());
    EXPECT_EQ(store.InActivityMacro[2], "09");
    EXPECT_EQ(macro->property("changeMark").toString(), "");
}

// Each control the model names must exist, and every one except a check box needs a label whose
// buddy it is, or an accessible name. There are four inner tabs, Port 1 first and Global last,
// with the first in front.
TEST_F(TimersWindowTest, EveryControlHasItsNameAndACaptionTiedToIt)
{
    const auto& m = window->model();
    auto labels = window->findChildren<QLabel*>();
    for (int f = 0; f < m.FieldCount(); ++f) {
        for (int i = 1; i <= m.Count(f); ++i) {
            const std::string name = m.ControlName(f, i);
            QWidget* w = window->findChild<QWidget*>(QString::fromStdString(name));
            ASSERT_NE(w, nullptr) << name;
            if (qobject_cast<QCheckBox*>(w))
                continue; // captioned by its own text
            const bool tied = std::any_of(labels.begin(), labels.end(), [w](QLabel* l) { return l->buddy() == w; })
                || !w->accessibleName().isEmpty();
            EXPECT_TRUE(tied) << name;
        }
    }
    auto* tabs = control<QTabWidget>("SSTab1");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "Port 1");
    EXPECT_EQ(tabs->tabText(3), "Global");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_NE(window->findChild<QLabel*>("TailCounterLabel_2"), nullptr);
    EXPECT_NE(window->findChild<QLabel*>("Label77_3"), nullptr);
}

// Statistics boxes reject edits: text set into them goes back to the statistics, and no edit state
// is recorded. The statistics arrays are emptied at the end so no later test sees them.
TEST_F(TimersWindowTest, StatisticsBoxesAlwaysShowTheStatistics)
{
    Declarations::TXTotalTime[2] = "12";
    Declarations::TXKeyupCount[2] = "7";
    store.TxKeySelect = "1";
    window->ShowStatistics();
    auto* time = control<QLineEdit>("TotalTimeText_2");
    auto* keyups = control<QLineEdit>("TotalKeyupText_2");
    EXPECT_EQ(time->text(), "12");
    EXPECT_EQ(control<QLabel>("MinHours_2")->text(), "Hours");
    time->setText("99");
    keyups->setText("");
    EXPECT_EQ(time->text(), "12");
    EXPECT_EQ(keyups->text(), "7");
    EXPECT_EQ(store.TimersEditState, -1);
    Declarations::TXTotalTime.fill("");
    Declarations::TXKeyupCount.fill("");
}

} // namespace
