// What only the analog meters window does: a typed minus in a trip value
// becomes "A", the alarm selector brings that alarm's controls to the front
// without an edit, and the tabs and captions are the window's own.
#include "editors/automation/ui/analog_window.h"
#include "shell/startup.h"
#include "store/store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

// Alarm a points at meter 9-a and has set point 100*a, so every alarm page shows distinct values.
// For example, alarm 6 shows "600" and meter "3".
class AnalogWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        for (int a = 1; a <= 8; ++a) {
            store.MeterNum[a] = std::to_string(9 - a);
            store.MeterAlarmType[a] = "1";
            store.MeterSetPoint[a] = std::to_string(100 * a);
            store.MeterMacro[a] = "20";
            store.Meter[a] = "0";
        }
        store.Vref = "NONE";
        // The window is built only after the store is filled, and TearDown destroys it before
        // clearing the store, in the reverse order.
        window = std::make_unique<AnalogWindow>();
    }
    void TearDown() override
    {
        window.reset();
        Declarations::ClearData();
    }
    // Looks up a child by object name. A missing one is recorded as a non-fatal failure and
    // returns nullptr, so callers skip it or assert on it.
    template <typename T> T* control(const char* name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::unique_ptr<AnalogWindow> window;
};

TEST_F(AnalogWindowTest, TabsAndCaptions)
{
    QTabWidget* tabs = window->SSTab1();
    // There are nine tabs: eight channels and the reference and alarm page. CurrentTab is 1-based,
    // so tab index 8 reads as 9.
    ASSERT_EQ(tabs->count(), 9);
    EXPECT_EQ(tabs->tabText(0), "Ch 1");
    EXPECT_EQ(tabs->tabText(7), "Ch 8");
    EXPECT_EQ(tabs->tabText(8), "Reference / Meter Alarms");
    EXPECT_EQ(window->CurrentTab(), 1);
    tabs->setCurrentIndex(8);
    EXPECT_EQ(window->CurrentTab(), 9);
    // Each listed control must be the buddy of some QLabel in the window. A control that is not
    // found is skipped, because control() has already failed the test.
    for (const char* name : {"MeterType_3", "RealLowSetting_3", "MeterHighSetting_8", "VrefSetting", "MeterAlarmNumSet",
                             "MeterSetPointSet_2", "MeterMacroSet_8"}) {
        QWidget* w = control<QWidget>(name);
        if (!w)
            continue;
        bool captioned = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            captioned = captioned || label->buddy() == w;
        EXPECT_TRUE(captioned) << name;
    }
}

TEST_F(AnalogWindowTest, AlarmSelectorShowsThatAlarmWithoutAnEdit)
{
    auto* selector = control<QComboBox>("MeterAlarmNumSet");
    auto* pages = control<QStackedWidget>("MeterAlarms");
    ASSERT_TRUE(selector && pages);
    EXPECT_EQ(window->analog().CurrentAlarm(), 1);
    EXPECT_EQ(pages->currentWidget()->objectName(), "MeterAlarm_1");
    // setText makes a VREF edit. The checks below show that switching alarms leaves that edit
    // state in place.
    control<QLineEdit>("VrefSetting")->setText("12");
    selector->setCurrentIndex(5);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the signal is
    // emitted by hand. Index 5 is alarm 6.
    emit selector->activated(5);
    EXPECT_EQ(window->analog().CurrentAlarm(), 6);
    EXPECT_EQ(pages->currentWidget()->objectName(), "MeterAlarm_6");
    // Alarm 6 shows the fixture's 100*6 = "600" and meter 9-6 = "3".
    EXPECT_EQ(control<QLineEdit>("MeterSetPointSet_6")->text(), "600");
    EXPECT_EQ(control<QComboBox>("MeterNumSet_6")->currentText(), "3");
    EXPECT_EQ(store.AnalogEditState, Analog::VrefCode);
}

TEST_F(AnalogWindowTest, MinusInTripValueBecomesA)
{
    // The reference and alarms tab is brought forward and the window shown, so the typed key
    // events reach a visible box.
    window->SSTab1()->setCurrentIndex(8);
    window->show();
    auto* trip = control<QLineEdit>("MeterSetPointSet_1");
    trip->clear();
    // keyClicks sends real key events, so the window's key handling is what turns the typed '-'
    // into 'A'.
    QTest::keyClicks(trip, "-5");
    EXPECT_EQ(trip->text(), "A5");
    const int f = window->model().Find("MeterSetPointSet");
    EXPECT_EQ(window->model().Working(f, 1), "A5");
    EXPECT_FALSE(window->model().Leave(f, 1));
}

} // namespace
