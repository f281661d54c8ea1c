// What only the macros window does: its tabs, captions and slot limit
// label, the function list inserting at the caret of the box entered last,
// the macro and port selectors that bring a restriction to the front
// without an edit, and the Erase button running Erase All Macros.
#include "editors/automation/ui/macros_window.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tables/init_macros.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

class MacrosWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        Init_Macros::CopyFunctionTable();
        for (int m = 1; m <= 40; ++m) {
            store.Macro[m] = "NONE STORED";
            store.MacroCode[m] = "1090" + std::to_string(m);
        }
        for (int s = 1; s <= 50; ++s) {
            store.ShortMacro[s] = "NONE STORED";
            store.ShortMacroCode[s] = "1090" + std::to_string(40 + s);
        }
        for (int n = 1; n <= 105; ++n)
            store.PortToAllow[n] = "123";
        // Macro 7's restriction is the only one set differently, so the selector test can tell its
        // page from the others.
        store.PortToAllow[7] = "2";
        for (int p = 1; p <= 3; ++p) {
            store.RcvMacroActive[p] = "90";
            store.RcvMacroInactive[p] = "90";
        }
        // Without the memory board, tab 7 is disabled, the macro selector lists 90 macros and the
        // function list shows 955 rows.
        store.HasEEPROM = false;
        window = std::make_unique<MacrosWindow>();
    }
    void TearDown() override
    {
        window.reset();
        Declarations::ClearData();
    }
    template <typename T> T* control(const char* name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::unique_ptr<MacrosWindow> window;
};

TEST_F(MacrosWindowTest, TabsCaptionsAndSlotLimitLabel)
{
    ScriptedDialogs dialogs;
    QTabWidget* tabs = window->SSTab1();
    ASSERT_EQ(tabs->count(), 9);
    const char* texts[] = {
        "1-10", "11-20", "21-30", "31-40", "41-60", "61-80", "81-90", "91-105", "Port Restrictions/RcvMacro"};
    for (int t = 0; t < 9; ++t)
        EXPECT_EQ(tabs->tabText(t), texts[t]);
    EXPECT_FALSE(tabs->isTabEnabled(7));
    auto* limit = control<QLabel>("NumberFunctionsLabel");
    ASSERT_TRUE(limit);
    // The slot limit label follows the current tab: 15 on the first tab and 6 on "61-80".
    EXPECT_EQ(limit->text(), "  15 Max");
    tabs->setCurrentIndex(5);
    EXPECT_EQ(limit->text(), "    6 Max");
    // Each listed control must be some QLabel's buddy. A control that is not found is skipped,
    // because control() has already failed the test.
    for (const char* name : {"MacroSet_1", "MacroCodeSet_40", "ShortMacroSet_50", "ShortMacroCodeSet_1",
                             "ExtendedMacroCodeSet_15", "FunctionList", "CharCounter", "MacroNum", "PortToAllow_1",
                             "RcvMacroPortSet", "RcvMacroActiveSet_3", "RcvMacroInactiveSet_1"}) {
        QWidget* w = control<QWidget>(name);
        if (!w)
            continue;
        bool captioned = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            captioned = captioned || label->buddy() == w;
        EXPECT_TRUE(captioned) << name;
    }
    EXPECT_FALSE(control<QLineEdit>("ExtendedMacroCodeSet_1")->isEnabled());
    EXPECT_EQ(control<QListWidget>("FunctionList")->count(), 955);
}

TEST_F(MacrosWindowTest, FunctionListInsertsIntoTheMacroOfTheCodeBoxEnteredLast)
{
    ScriptedDialogs dialogs;
    // The window is shown and events processed so that setFocus actually moves focus to the code
    // box.
    window->show();
    auto* code = control<QLineEdit>("ShortMacroCodeSet_3");
    auto* box = control<QLineEdit>("ShortMacroSet_3");
    auto* list = control<QListWidget>("FunctionList");
    ASSERT_TRUE(code && box && list);
    // Tab index 4, "41-60", holds short macro 3, which is macro 43.
    window->SSTab1()->setCurrentIndex(4);
    code->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(code->hasFocus());
    QListWidgetItem* function7 = nullptr;
    for (int r = 0; r < list->count() && !function7; ++r)
        if (list->item(r)->data(Qt::UserRole).toInt() == 7)
            function7 = list->item(r);
    ASSERT_TRUE(function7);
    // The list takes focus before the double-click, yet the insertion still goes to the box
    // entered last.
    list->setFocus();
    emit list->itemDoubleClicked(function7);
    // The box shows "7 " with a trailing space after the insertion, while the model's working
    // value is trimmed to "7".
    EXPECT_EQ(box->text(), "7 ");
    EXPECT_EQ(window->macros().Working(window->macros().Find("ShortMacroSet"), 3), "7");
    EXPECT_EQ(store.MacrosEditState, Macros::ShortCode);
    EXPECT_EQ(control<QLineEdit>("CharCounter")->text(), "1");
}

TEST_F(MacrosWindowTest, SelectorsShowTheirRestrictionWithoutAnEdit)
{
    ScriptedDialogs dialogs;
    auto* macroNum = control<QComboBox>("MacroNum");
    auto* restriction = control<QComboBox>("PortToAllow_7");
    ASSERT_TRUE(macroNum && restriction);
    EXPECT_EQ(macroNum->count(), 90);
    EXPECT_EQ(restriction->currentData().toInt(), 2);
    macroNum->setCurrentIndex(6);
    // QComboBox emits activated only on user interaction, so it is emitted by hand. Index 6 is
    // macro 7, whose restriction widget is brought to the front.
    emit macroNum->activated(6);
    EXPECT_EQ(window->macros().CurrentMacro(), 7);
    auto* restrictions = control<QStackedWidget>("PortRestrictions");
    ASSERT_TRUE(restrictions);
    EXPECT_EQ(restrictions->currentWidget(), restriction);
    // Selecting a macro or a port is not an edit, so the edit state stays -1 both times.
    EXPECT_EQ(store.MacrosEditState, -1);
    auto* port = control<QComboBox>("RcvMacroPortSet");
    ASSERT_TRUE(port);
    port->setCurrentIndex(2);
    // Port selector index 2 is port 3, whose receiver macro page becomes current.
    emit port->activated(2);
    EXPECT_EQ(window->macros().CurrentPort(), 3);
    auto* rcv = control<QStackedWidget>("RcvMacros");
    ASSERT_TRUE(rcv);
    EXPECT_EQ(rcv->currentWidget()->objectName(), "RcvMacros_3");
    EXPECT_EQ(store.MacrosEditState, -1);
}

TEST_F(MacrosWindowTest, EraseButtonAskedNoChangesNothing)
{
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::No);
    // This is set after the window was built, and answering No must leave it and its flag alone.
    // The question is the only box shown.
    store.Macro[4] = "1 2";
    auto* erase = control<QPushButton>("Erase");
    ASSERT_TRUE(erase);
    EXPECT_EQ(erase->text(), "&Erase All Macros");
    erase->click();
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ERASING ALL MACROS and PORT RESTRICTIONS");
    EXPECT_EQ(store.Macro[4], "1 2");
    EXPECT_EQ(store.MacroChanged[4], 0);
}

} // namespace
