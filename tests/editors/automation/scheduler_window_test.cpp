// What only the scheduler window does: the setpoint selector brings that
// setpoint's controls to the front without an edit, and the Set Clock
// button runs the controller clock command against the controller while
// the editor's working copy, store and edit state stay as they were.
#include "editors/automation/ui/scheduler_window.h"
#include "fake_controller.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link_reset.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "temp_folder.h"
#include "upload/controller_clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace Declarations;
using FC = FakeController;

namespace {

// A fixed time handed to the clock command, so the lines sent to the controller are the same on
// every run.
const QDateTime Morning(QDate(2025, 2, 8), QTime(9, 7, 1));

// Setpoints get differing days of the week from i % 10, so a page switch shows a distinct value
// (setpoint 13 stores "3"). DST months are "0", and the link settings are reset before each test.
class SchedulerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        ClearData();
        for (int i = 1; i <= 40; ++i) {
            store.DOW[i] = std::to_string(i % 10);
            store.MonthToRun[i] = "0";
            store.Monthly[i] = "0";
            store.Week[i] = "1";
            store.Hours[i] = "25";
            store.Minutes[i] = "15";
            store.MacroToRun[i] = "02";
        }
        store.DSTMonthStart = "0";
        store.DSTMonthStop = "0";
        store.ClockCorrection = "0";
        store.DataSaved = true;
        ResetLinkSettings();
    }
    void TearDown() override
    {
        // The window is destroyed first, so it is gone before ComPort and the store it reads are
        // reset.
        window.reset();
        ComPort = 0;
        ClearData();
    }
    // Members are destroyed in reverse order, so the window, declared later, goes before this
    // folder.
    TempFolder dir; // the program folder, with the settings the link reads
    // A missing child records a failure without stopping the test. Callers ASSERT on the result
    // where they go on to use it.
    template <typename T> T* control(const char* name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::unique_ptr<SchedulerWindow> window;
};

// Every label is scanned for wording that belongs to another desktop. The date-format note must
// name the Linux desktop and the LC_TIME setting instead.
TEST_F(SchedulerWindowTest, NotesSendTheUserToLinuxSettingsNotWindowsOnes)
{
    window = std::make_unique<SchedulerWindow>();
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = label->text();
        for (const char* windowsOnly : {"Control Panel", "Regional and Language", "Windows"})
            EXPECT_FALSE(text.contains(windowsOnly)) << text.toStdString();
    }
    auto* note = control<QLabel>("DateFormatNote");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->text().contains("Linux desktop")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("LC_TIME")) << note->text().toStdString();
}

// The combo index is zero-based and setpoints are one-based, so index 12 brings setpoint 13
// forward. The A3 typed beforehand keeps the clock-correction edit state, showing that the switch
// itself is no edit.
TEST_F(SchedulerWindowTest, SetPointSelectorShowsThatSetPointWithoutAnEdit)
{
    window = std::make_unique<SchedulerWindow>();
    auto* selector = control<QComboBox>("SetPointNumSet");
    auto* pages = control<QStackedWidget>("SetPoints");
    ASSERT_TRUE(selector && pages);
    EXPECT_EQ(pages->currentWidget()->objectName(), "SetPoint_1");
    control<QLineEdit>("ClockCorrectionSet")->setText("A3");
    selector->setCurrentIndex(12);
    emit selector->activated(12);
    EXPECT_EQ(window->scheduler().CurrentSetPoint(), 13);
    EXPECT_EQ(pages->currentWidget()->objectName(), "SetPoint_13");
    EXPECT_EQ(control<QComboBox>("DOWSet_13")->currentData().toInt(), 3);
    EXPECT_EQ(store.SchedulerEditState, Scheduler::ClockCorrectionCode);
    // The week follows Monthly on the page in front.
    EXPECT_FALSE(control<QComboBox>("WeekSet_13")->isEnabled());
    EXPECT_FALSE(control<QLabel>("WOMLabel_13")->isEnabled());
    // With DSTMonthStart stored as "0" in SetUp, the end-hour list is expected to be disabled.
    EXPECT_FALSE(control<QComboBox>("DSTEndHourSet")->isEnabled());
}

TEST_F(SchedulerWindowTest, SetClockButtonSetsTheControllerClockAndChangesNoEdit)
{
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;
    ComPort = 1;
    // Two scripted exchanges, each answered with "+".
    fc.onLine("1*5101020825", {FC::say("+")});
    fc.onLine("1*5100090701", {FC::say("+")});
    // The second constructor argument replaces the Set Clock action and pins the time to Morning.
    window = std::make_unique<SchedulerWindow>(nullptr, [] { Upload::SetClock([] { return Morning; }); });
    control<QLineEdit>("ClockCorrectionSet")->setText("A7");
    control<QPushButton>("ClockSet")->click();
    // The fake records an empty line before the two commands.
    EXPECT_EQ(fc.lines(), (std::vector<std::string>{"", "1*5101020825", "1*5100090701"}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Done");
    // The typed correction stays only in the working copy: the edit state, the stored "0" and
    // DataSaved are unchanged. The port is closed afterwards.
    EXPECT_EQ(store.SchedulerEditState, Scheduler::ClockCorrectionCode);
    EXPECT_EQ(window->model().Working(window->model().Find("ClockCorrectionSet"), 1), "A7");
    EXPECT_EQ(store.ClockCorrection, "0");
    EXPECT_TRUE(store.DataSaved);
    EXPECT_FALSE(link.port().isOpen());
}

// Two controllers are tried: one that never answers, and one that answers "-" four times. Both end
// with one communications error box, the second command is never sent, and the port is left
// closed.
TEST_F(SchedulerWindowTest, SetClockOnASilentOrRefusingControllerIsNoSuccess)
{
    for (bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "refused" : "silent");
        FakeController fc{1};
        ControllerLink link{fc};
        ScriptedDialogs dialogs;
        ComPort = 1;
        if (refuses)
            fc.onLine("1*5101020825", {FC::say("-"), FC::say("-"), FC::say("-"), FC::say("-")});
        window = std::make_unique<SchedulerWindow>(nullptr, [] { Upload::SetClock([] { return Morning; }); });
        control<QPushButton>("ClockSet")->click();
        EXPECT_EQ(fc.count("1*5100090701"), 0);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "VU40 Communications Error");
        EXPECT_FALSE(link.port().isOpen());
    }
}

// No port is set by this test and no file is loaded, so Set Clock shows a single box titled "Set
// Clock".
TEST_F(SchedulerWindowTest, SetClockInDtmfModeRefusesWithoutAFile)
{
    ScriptedDialogs dialogs;
    store.FileLoaded = false;
    window = std::make_unique<SchedulerWindow>();
    control<QPushButton>("ClockSet")->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Set Clock");
}

} // namespace
