// The "Send To VU40" window: its controls, its placement keys, and the main
// window's menu item and toolbar button that start the upload command.
#include "upload/ui/update_dialog.h"

#include "shell/ui/verivi_main.h"
#include "store/settings_file.h"
#include "store/store.h"

#include "link/link_settings.h"

#include "radio_doubles.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Upload;

TEST(UpdateDialogWindow, ControlsCaptionsAndHiddenProgress)
{
    TempFolder dir;
    UpdateDialog d;
    EXPECT_EQ(d.windowTitle(), "Send To VU40");
    // Each button is found by its object name; its caption keeps the "&" mnemonic, and it is
    // enabled on a new dialog.
    const std::pair<const char*, const char*> buttons[] = {{"Complete", "&Send Complete Config"},
                                                           {"Update", "&Update Changes Only"},
                                                           {"Interrupt", "&Interrupt Upload"},
                                                           {"CloseUpdate", "&Cancel"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = d.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), caption);
        EXPECT_TRUE(b->isEnabled());
    }
    // The labels are checked only after show(), because isVisible() is false for every child of a
    // window that is not shown, whether or not the child itself is hidden.
    d.show();
    for (const char* name : {"ProgressLabel", "PercentProgress", "lblReset1", "lblReset2"}) {
        auto* l = d.findChild<QLabel*>(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_FALSE(l->isVisible()) << name;
    }
    EXPECT_FALSE(d.findChild<QProgressBar*>("ProgressBar1")->isVisible());

    // With 703 steps counted and 4 taken, the maximum is 704, one more than the count, and 4/703
    // is about 0.57 percent, which rounds to 1%.
    UploadProgress p;
    p.start(703);
    for (int i = 0; i < 4; ++i)
        p.step();
    d.showProgress(true);
    d.progressChanged(p);
    EXPECT_TRUE(d.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_EQ(d.findChild<QProgressBar*>("ProgressBar1")->maximum(), 704);
    EXPECT_EQ(d.findChild<QLabel*>("PercentProgress")->text(), "1% Complete");
}

TEST(UpdateDialogWindow, PlacementKeysAreReadAndCancelWritesThemBack)
{
    TempFolder dir;
    const std::string ini = dir.file("verivi.ini");
    // The width is in twips. At 1440 twips per inch and a logical DPI of 96, 6000 twips give 6000
    // / 15 = 400 pixels. The height is left unreadable on purpose.
    Declarations::WriteSetting("Update", "Window Width", "6000", ini);
    Declarations::WriteSetting("Update", "Window Height", "bad", ini);
    {
        UpdateDialog d;
        EXPECT_EQ(d.width(), int(6000 / (1440.0 / d.logicalDpiX()))) << "width from the file";
        // Cancel writes the placement back. The keys are read only after the block ends and the
        // dialog is destroyed, and the unreadable height must come back as a real value.
        d.flow().CloseUpdate_Click();
    }
    EXPECT_FALSE(Declarations::ReadSetting("Update", "Window Height", ini).empty());
    EXPECT_NE(Declarations::ReadSetting("Update", "Window Height", ini), "bad");
    EXPECT_EQ(Declarations::ReadSetting("Update", "Window State", ini), "0");
}

TEST(UpdateDialogWindow, MenuItemAndToolbarButtonRunTheUploadCommand)
{
    TempFolder dir;
    ScriptedDialogs dialogs;
    VeriviMain w;
    // With no file loaded, the menu item and the toolbar button must each refuse with the same
    // box, giving two boxes in all.
    Declarations::store.FileLoaded = false;
    w.findChild<QAction*>("mnuVU40Upload")->trigger();
    w.toolbarButton(7)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const ShownBox& b : dialogs.messages())
        EXPECT_EQ(b.text, "You do not have a DAT file open to be loaded to the controller");
}

TEST(UpdateDialogWindow, ButtonsRunTheirRules)
{
    TempFolder dir;
    ScriptedDialogs dialogs;
    // DTMFDigitDelay and TxTemp are set to zero with these. The PTT port is made writable because
    // the upload's start sends its carriage returns through it.
    Declarations::ComPort = 0; // DTMF mode: nothing changed plays no item
    Declarations::DTMFComPort = 2; // the PTT port
    radio_doubles::PttPort ptt;
    ptt.writable = true; // the upload's start
    radio_doubles::KeyedCapture sink{&ptt};
    Declarations::DTMFDigitDelay = 0;
    Declarations::TxTemp = 0;
    // A fresh store marks nothing as changed. Lock 99 and terminator D are therefore the only keys
    // heard.
    Declarations::store = Declarations::Store();
    Declarations::store.Terminator = "D";
    Declarations::store.Lock = "99";
    UpdateDialog d;
    d.show();
    // The selective update hides the dialog, disables its Update button, shows one "Selective
    // Update" box and leaves the transmitter released.
    QTest::mouseClick(d.findChild<QPushButton*>("Update"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Selective Update");
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.findChild<QPushButton*>("Update")->isEnabled());
    EXPECT_EQ(radio_doubles::decodedKeys(sink), "99D"); // only the end steps' lock code
    EXPECT_FALSE(ptt.keyed());

    // A second dialog is used because the first is hidden with its buttons disabled. The queued No
    // answers the "Send Complete Configuration" question.
    UpdateDialog again;
    again.show();
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(again.findChild<QPushButton*>("Complete"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().back().title, "Send Complete Configuration");
    EXPECT_FALSE(again.isVisible());
    // The store and the PTT port are global, so they are put back for the tests that follow.
    Declarations::store = Declarations::Store();
    Declarations::DTMFComPort = 0;
}
