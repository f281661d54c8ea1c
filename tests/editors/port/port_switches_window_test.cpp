// What only the Port Switches window does: the option buttons carry their
// own control names and captions, and choosing the timer unit relabels an
// open Timers editor before any Apply.
#include "editors/port/ui/port_switches_window.h"
#include "editors/port/ui/timers_window.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

// Stores values whose shown form the tests check. CTCSSCT "0" selects PLCOS, RSSIHigh "90" fills
// the High boxes, and TxKeySelect "1" is Hours.
class PortSwitchesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        for (int p = 1; p <= 3; ++p) {
            store.CTCSSCT[p] = "0";
            store.PLAccess[p] = "0";
            store.RSSILow[p] = "10";
            store.RSSIHigh[p] = "90";
        }
        store.TxKeySelect = "1";
    }
    void TearDown() override { Declarations::ClearData(); }
};

TEST_F(PortSwitchesWindowTest, OptionButtonsAndBoxesCarryTheirNamesAndCaptions)
{
    PortSwitchesWindow window;
    // Port buttons end in their port number, while the two unit buttons have none. Their names
    // differ in case, "TxKey" against "TXKey", so each must be looked up exactly as written.
    for (const char* name : {"PLCOS_2", "PLCT_2", "PLLow_3", "PLHigh_3", "COSCloseSet_1", "PLCloseSet_1",
                             "IDCOSSelect_2", "IDPTTSelect_2", "TxKeyHoursSelect", "TXKeyMinutesSelect"})
        EXPECT_NE(window.findChild<QRadioButton*>(name), nullptr) << name;
    auto* minutes = window.findChild<QRadioButton*>("TXKeyMinutesSelect");
    ASSERT_NE(minutes, nullptr);
    EXPECT_EQ(minutes->text(), "Minutes");
    // CTCSSCT "0" from SetUp shows as the PLCOS button checked.
    EXPECT_TRUE(window.findChild<QRadioButton*>("PLCOS_2")->isChecked());

    auto* high = window.findChild<QLineEdit*>("RSSIHighSet_3");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->text(), "90");
    // The High caption has no control name, so it is found as the label whose buddy is the box.
    bool captioned = false;
    for (QLabel* label : window.findChildren<QLabel*>())
        captioned = captioned || (label->buddy() == high && label->text() == "High");
    EXPECT_TRUE(captioned);

    // A clicked option button is marked; Apply stores it.
    window.findChild<QRadioButton*>("PLCT_2")->click();
    // A clicked option button carries "back" as its changeMark property. Text boxes use "text"
    // instead.
    EXPECT_EQ(window.findChild<QRadioButton*>("PLCT_2")->property("changeMark").toString(), "back");
    EXPECT_TRUE(window.DoApply());
    EXPECT_EQ(store.CTCSSCT[2], "1");
    // DoApply stores the PLCT choice as "1" and sets port 2's flag to -1.
    EXPECT_EQ(store.CTCSSCTChanged[2], -1);
}

TEST_F(PortSwitchesWindowTest, ChoosingMinutesRelabelsAnOpenTimersEditorAtOnce)
{
    ScriptedDialogs dialogs;
    // Both windows share one parent. This shows that the switches window reaches an open Timers
    // editor without any Apply.
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    auto* timers = new TimersWindow;
    auto* switches = new PortSwitchesWindow;
    layout->addWidget(timers);
    layout->addWidget(switches);
    // Each port's unit label is named MinHours_ followed by the port number.
    auto label = [&](int p) { return timers->findChild<QLabel*>(QString("MinHours_%1").arg(p))->text(); };
    EXPECT_EQ(label(1), "Hours");

    switches->findChild<QRadioButton*>("TXKeyMinutesSelect")->click();
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(label(p), "Minutes");
    // Relabelling happens before Apply, so the stored unit is still "1", Hours.
    EXPECT_EQ(store.TxKeySelect, "1");

    dialogs.answer(Dialogs::Yes);
    // A confirmed cancel restores the stored Hours, and the Timers labels follow it back.
    switches->CancelChanges_Click();
    EXPECT_EQ(label(2), "Hours");
}

} // namespace
