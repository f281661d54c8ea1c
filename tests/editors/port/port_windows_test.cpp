// What only the Courtesy, DTMF and ID windows do: the boxes that follow the
// chosen tone, the key and word lists that insert at the caret without
// checking the box, the focus rules of memory and word boxes, and the box
// a preview without a sound device brings.
#include "capture_sink.h"
#include "desktop_language.h"
#include "editors/port/ui/courtesy_window.h"
#include "editors/port/ui/dtmf_window.h"
#include "editors/port/ui/id_window.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/window_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

class PortWindows : public ::testing::Test {
protected:
    // Each courtesy tone t stores t in every one of its boxes. The text shown therefore says which
    // tone is chosen: row 2 is tone 3 and shows "3".
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        auto& s = store;
        for (int t = 1; t <= 10; ++t)
            for (auto* item :
                 {&s.P1Delay1, &s.P1Delay2, &s.P1Delay3, &s.P1Delay4, &s.P1Dur1, &s.P1Dur2, &s.P1Dur3, &s.P1Dur4,
                  &s.P1Tone1, &s.P1Tone2, &s.P1Tone3, &s.P1Tone4, &s.P1Tone5, &s.P1Tone6, &s.P1Tone7, &s.P1Tone8})
                (*item)[t] = std::to_string(t);
        // Every DTMF memory reads "NONE STORED" except memory 3, which holds "1 2" for the caret
        // test.
        for (int n = 1; n <= 50; ++n)
            s.DTMF[n] = "NONE STORED";
        s.DTMF[3] = "1 2";
        s.DTMFDur = "100";
        s.DTMFDelay = "100";
        s.Terminator = "D";
        for (int p = 1; p <= 3; ++p) {
            for (auto* id : {&s.InitialID1, &s.InitialID2, &s.InitialID3, &s.PendingID1, &s.PendingID2, &s.PendingID3})
                (*id)[p] = "HELLO";
            s.CWID1[p] = "A";
            s.CWID2[p] = "B";
            s.CWSpeed[p] = "20";
            s.CWTone1[p] = "800";
            s.CWTone2[p] = "0";
            s.SpeechEnable[p] = "1";
            s.ConstantID[p] = "0";
            s.ID1Extras[p] = s.ID2Extras[p] = s.ID3Extras[p] = "0";
        }
    }
    void TearDown() override { Declarations::ClearData(); }

    // Focus reaches a widget only in the active window. Tests that depend on GetsFocus call this
    // first and stop if activation does not happen.
    static void showActive(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Uses EXPECT rather than ASSERT, so a missing control is reported by name. The lookup's
    // result is returned either way.
    template <typename T> static T* control(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(PortWindows, CourtesyBoxesFollowTheChosenToneAndKeepEachTonesEdits)
{
    ScriptedDialogs dialogs;
    CourtesyWindow window;
    auto* select = control<QComboBox>(window, "CTSet_1");
    auto* dur2 = control<QLineEdit>(window, "Dur2Set_1");
    EXPECT_EQ(dur2->text(), "1");
    // An edit in the box marks it with "text".
    dur2->setText("250");
    EXPECT_EQ(dur2->property("changeMark").toString(), "text");
    // Switching to tone 3 refills the box with that tone's "3", unmarked. Tone 1's edit is kept
    // aside rather than lost.
    select->setCurrentIndex(2);
    EXPECT_EQ(dur2->text(), "3");
    EXPECT_EQ(dur2->property("changeMark").toString(), "");
    EXPECT_EQ(store.CourtesyEditState, 6);
    select->setCurrentIndex(0);
    // Going back to tone 1 restores the typed "250" together with its mark.
    EXPECT_EQ(dur2->text(), "250");
    EXPECT_EQ(dur2->property("changeMark").toString(), "text");

    // A refused Apply brings back the tone and box that were refused.
    control<QLineEdit>(window, "Tone4Set_1")->setText("4000");
    // The refused value belongs to tone 1, but tone 6 is on show when Apply runs.
    select->setCurrentIndex(5);
    EXPECT_FALSE(window.ApplyPressed());
    // The refusal switches the list back to tone 1, the one holding the bad "4000", and leaves
    // that text in the box.
    EXPECT_EQ(select->currentIndex(), 0);
    EXPECT_EQ(control<QLineEdit>(window, "Tone4Set_1")->text(), "4000");
    EXPECT_EQ(dialogs.messages().back().title, "APPLY FAIL");
    EXPECT_FALSE(window.findChild<QTabWidget*>("SSTab1")->isTabEnabled(1));
}

TEST_F(PortWindows, CourtesyPreviewWithoutASoundDeviceSaysSoAndGoesOn)
{
    ScriptedDialogs dialogs;
    CaptureSink sink;
    // The sink fails every attempt with this text, standing in for a missing sound device.
    sink.failWith("no audio device");
    CourtesyWindow window;
    control<QPushButton>(window, "Preview")->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Sound Output Error");
    EXPECT_NE(dialogs.messages()[0].text.find("no audio device"), std::string::npos);
    // The preview tries the sink once, shows the failure text in a Sound Output Error box and
    // carries on.
    EXPECT_EQ(sink.attempts(), 1);
    EXPECT_EQ(store.CourtesyEditState, -1);
}

TEST_F(PortWindows, DtmfListInsertsAtTheCaretOfTheCurrentMemoryWithoutCheckingIt)
{
    ScriptedDialogs dialogs;
    DTMFWindow window;
    showActive(window);
    auto* memory = control<QLineEdit>(window, "DTMFSet_3");
    auto* list = control<QListWidget>(window, "DTMFList");
    auto* counter = control<QLineEdit>(window, "DigitCounter");
    memory->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(memory)) << "memory";
    // Giving memory 3 the focus makes it the current memory, which the list inserts into.
    EXPECT_EQ(window.dtmf().CurrentMemory(), 3);
    memory->setCursorPosition(1); // right after the 1 of "1 2"
    list->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(list)) << "list";
    // The window's handler is called directly with the "#" item. value(0) yields a null item if
    // the list has no exact match.
    window.DTMFList_DblClick(list->findItems("#", Qt::MatchExactly).value(0));
    // "#" goes in at the caret after "1" with blanks around it. The existing blank stays, so two
    // blanks remain until the box is left.
    EXPECT_EQ(memory->text(), "1 #  2");
    EXPECT_EQ(counter->text(), "3");
    // Inserting does not check the memory, so no dialog appears.
    EXPECT_TRUE(dialogs.messages().empty());

    // Leaving for another box puts the blanks right.
    control<QLineEdit>(window, "DTMFDurSet")->setFocus(Qt::TabFocusReason);
    // Leaving the memory runs its check, which collapses the doubled blank to "1 # 2".
    EXPECT_EQ(memory->text(), "1 # 2");
    EXPECT_FALSE(window.findChild<QTabWidget*>("SSTab1")->isTabEnabled(1));
}

TEST_F(PortWindows, DtmfFocusOnAnEmptyMemoryEmptiesItAndLeavingShowsNoneStoredAgain)
{
    DTMFWindow window;
    showActive(window);
    auto* memory = control<QLineEdit>(window, "DTMFSet_7");
    memory->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(memory)) << "memory";
    // Focus on a memory showing "NONE STORED" empties it for typing and marks it.
    EXPECT_EQ(memory->text(), "");
    EXPECT_EQ(memory->property("changeMark").toString(), "text");
    control<QLineEdit>(window, "DTMFSet_8")->setFocus(Qt::TabFocusReason);
    // Leaving it still empty puts "NONE STORED" back and clears the mark.
    EXPECT_EQ(memory->text(), "NONE STORED");
    EXPECT_EQ(memory->property("changeMark").toString(), "");
    EXPECT_EQ(store.DTMFEditState, 1);
}

TEST_F(PortWindows, IdVocabularyInsertsIntoTheLastWordBoxAndTheListsFollowTheFocus)
{
    ScriptedDialogs dialogs;
    IDWindow window;
    showActive(window);
    auto* vocab = control<QListWidget>(window, "VocabList");
    auto* cw = control<QListWidget>(window, "CwList");
    // At the start the vocabulary list is shown and the CW list hidden.
    EXPECT_TRUE(vocab->isVisible());
    EXPECT_FALSE(cw->isVisible());

    auto* cwBox = control<QLineEdit>(window, "CWID1Set_1");
    cwBox->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(cwBox)) << "cwBox";
    // A CW box's focus swaps the lists and shows the CW character label.
    EXPECT_TRUE(cw->isVisible());
    EXPECT_FALSE(vocab->isVisible());
    EXPECT_TRUE(control<QLabel>(window, "CWCharLabel")->isVisible());

    auto* pending = control<QLineEdit>(window, "PendingID2Set_1");
    // Focusing a speech box after setting its text brings the vocabulary list back, enabled.
    pending->setText("good morning");
    pending->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(pending)) << "pending";
    EXPECT_TRUE(vocab->isVisible());
    EXPECT_TRUE(vocab->isEnabled());
    // Caret 4 lies right after "good", where "ALL" is inserted.
    pending->setCursorPosition(4); // between the two words
    vocab->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(vocab)) << "vocab";
    window.VocabList_DblClick(vocab->findItems("ALL", Qt::MatchExactly).value(0));
    // Double-clicking puts "ALL" in the last speech box to have the focus, even though the list
    // now holds it, and does not check that box.
    EXPECT_EQ(pending->text(), "good ALL  morning"); // as typed until the box is left
    EXPECT_EQ(control<QLineEdit>(window, "CharCounter")->text(), "3");
    EXPECT_TRUE(dialogs.messages().empty());

    // Passing its check switches the list off.
    control<QLineEdit>(window, "CWSpeedSet_1")->setFocus(Qt::TabFocusReason);
    // Leaving the box checks it, which upper-cases the words and collapses the doubled blank.
    EXPECT_EQ(pending->text(), "GOOD ALL MORNING");
    // The check disables the vocabulary list but leaves it shown.
    EXPECT_FALSE(vocab->isEnabled());
    EXPECT_TRUE(vocab->isVisible());
}

// Typed words are upper-cased alike under every desktop language: a Turkish
// one keeps "i" as it is in the C library.
TEST_F(PortWindows, IdBoxesUpperCaseTypedWordsUnderATurkishDesktop)
{
    // The test is skipped where this locale cannot be put in force.
    DesktopLanguage turkish("tr_TR.UTF-8");
    SKIP_UNLESS_IN_FORCE(turkish);
    // Confirms the locale is really active: the C library's upper-casing leaves 'i' unchanged
    // under it.
    ASSERT_EQ(CLibraryUpperCase('i'), 'i');
    ScriptedDialogs dialogs;
    IDWindow window;
    showActive(window);
    auto* box = control<QLineEdit>(window, "InitialID1Set_1");
    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(EditorTests::GetsFocus(box)) << "box";
    // Selecting all first makes the typed words replace the stored "HELLO".
    box->selectAll();
    QTest::keyClicks(box, "five six");
    control<QLineEdit>(window, "CWSpeedSet_1")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->text().toStdString(), "FIVE SIX");
    window.Apply_Click();
    // Apply stores the upper-cased text without any dialog.
    EXPECT_EQ(store.InitialID1[1], "FIVE SIX");
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
