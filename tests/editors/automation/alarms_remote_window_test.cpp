// What only the Logic Alarms/Remote Base window does: the alarm and memory
// number lists bring another alarm's or memory's controls to the front
// without an edit, the memory list takes no keys, and the option buttons
// carry their own names.
#include "editors/automation/ui/alarms_remote_window.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

// Sets the alarms off and fills each memory with frequency 1465201, whose offset digit 1 shows as
// the Minus button, and radio mode 4, shown as FM.
class AlarmsRemoteWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        for (int a = 1; a <= 5; ++a) {
            store.Alarm[a] = "0";
            store.AlarmLowMacroNum[a] = "05";
            store.AlarmHighMacroNum[a] = "06";
        }
        store.RadioType = "1";
        store.YaesuType = "0";
        store.RemoteBasePrefix = "A7";
        for (int m = 1; m <= 40; ++m) {
            store.FreqString[m] = "1465201";
            store.CTCSS[m] = "12";
            store.CTCSSMode[m] = "0";
            store.RadioMode[m] = "4";
        }
    }
    void TearDown() override { Declarations::ClearData(); }
};

TEST_F(AlarmsRemoteWindowTest, ChoosingAnAlarmOrMemoryShowsItsControlsWithoutAnEdit)
{
    AlarmsRemoteWindow w;
    auto* alarmNum = w.findChild<QComboBox*>("AlarmNumSet");
    auto* memoryNum = w.findChild<QComboBox*>("OtherMemoryNum");
    ASSERT_TRUE(alarmNum && memoryNum);
    EXPECT_EQ(memoryNum->count(), 10);

    auto* freq3 = w.findChild<QLineEdit*>("OtherFreqStringSet_3");
    ASSERT_TRUE(freq3);
    freq3->setText("147");
    // Typing into a box sets the editor's edit state to the frequency code.
    EXPECT_EQ(store.Alarms_RemoteEditState, Alarms_Remote::FrequencyCode);

    alarmNum->setCurrentIndex(3);
    memoryNum->setCurrentIndex(6);
    // The current alarm and memory are the chosen row plus one.
    EXPECT_EQ(w.CurrentAlarm(), 4);
    EXPECT_EQ(w.CurrentMemory(), 7);
    // Bringing other controls forward keeps both the edit state and the typed working value of
    // memory 3.
    EXPECT_EQ(store.Alarms_RemoteEditState, Alarms_Remote::FrequencyCode);
    EXPECT_EQ(w.alarms().Working(w.alarms().Find("OtherFreqStringSet"), 3), "147");

    // Keys typed into the memory list change nothing.
    memoryNum->setFocus();
    // The list already has the focus, so these keys would move its row if it took them.
    QTest::keyClick(memoryNum, Qt::Key_Down);
    QTest::keyClick(memoryNum, Qt::Key_1);
    EXPECT_EQ(memoryNum->currentIndex(), 6);
}

TEST_F(AlarmsRemoteWindowTest, OptionButtonsAndCaptionsCarryTheirNames)
{
    store.CTCSSMode[3] = "NONE";
    AlarmsRemoteWindow w;
    // "NONE" sets no button of its group.
    for (const char* name : {"OtherNoPL_3", "OtherEncode_3", "OtherDecode_3"})
        EXPECT_FALSE(w.findChild<QRadioButton*>(name)->isChecked()) << name;
    EXPECT_EQ(w.windowTitle(), "Alarms");
    for (const char* name : {"OtherMinus_2", "OtherSimplex_2", "OtherPlus_2", "OtherNoPL_2", "OtherEncode_2",
                             "OtherDecode_2", "LSBSet_2", "USBSet_2", "CWSet_2", "FMSet_2", "AMSet_2"})
        EXPECT_TRUE(w.findChild<QRadioButton*>(name)) << name;
    EXPECT_TRUE(w.findChild<QRadioButton*>("OtherMinus_1")->isChecked());
    EXPECT_TRUE(w.findChild<QRadioButton*>("FMSet_1")->isChecked());

    auto* encode = w.findChild<QRadioButton*>("OtherEncode_1");
    // Checking Encode sets the memory's working CTCSS mode to 1.
    encode->setChecked(true);
    EXPECT_EQ(w.alarms().Working(w.alarms().Find("OtherCTCSSMode"), 1), "1");

    auto* prefix = w.findChild<QLineEdit*>("RemoteBasePrefixSet");
    ASSERT_TRUE(prefix);
    bool captioned = false;
    // The caption is found as the label whose buddy is the prefix box and whose text matches.
    for (auto* label : w.findChildren<QLabel*>())
        if (label->buddy() == prefix && label->text() == "Remote Base Prefix")
            captioned = true;
    EXPECT_TRUE(captioned);
}

} // namespace
