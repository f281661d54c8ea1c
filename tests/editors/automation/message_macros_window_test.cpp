// What only the Message Macros window does: the vocabulary list inserts a
// word at the caret of the box last entered, the blank row inserts nothing,
// and the tabs beyond forty messages are off without the clock board.
#include "editors/automation/ui/message_macros_window.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/store.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

using Declarations::store;

namespace {

class MessageMacrosWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        store.HasRTC = false;
        for (int n = 1; n <= 70; ++n)
            store.MessageMacro[n] = "NONE STORED";
        store.MessageMacro[2] = "HELLO HELP";
    }
    void TearDown() override { Declarations::ClearData(); }

    static QListWidgetItem* Row(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
};

TEST_F(MessageMacrosWindowTest, VocabularyWordGoesToTheCaretOfTheCurrentBox)
{
    MessageMacrosWindow w;
    EXPECT_FALSE(w.SSTab1()->isTabEnabled(4));
    EXPECT_TRUE(w.SSTab1()->isTabEnabled(3));
    EXPECT_FALSE(w.findChild<QLineEdit*>("MessageSet_41"));

    auto* box = w.findChild<QLineEdit*>("MessageSet_2");
    auto* vocab = w.findChild<QListWidget*>("VocabList");
    ASSERT_TRUE(box && vocab);
    w.messages().GotFocus(2);
    box->setCursorPosition(6); // before HELP
    ScriptedDialogs dialogs;
    w.VocabList_DblClick(Row(vocab, "GOOD"));
    EXPECT_EQ(w.findChild<QLineEdit*>("CharCounter")->text(), "3");
    EXPECT_FALSE(w.messages().Leave(0, 2));
    EXPECT_EQ(box->text(), "HELLO GOOD HELP");

    // The blank row inserts nothing.
    QListWidgetItem* blank = Row(vocab, " ");
    ASSERT_TRUE(blank);
    ASSERT_LT(blank->data(Qt::UserRole).toInt(), 0);
    w.VocabList_DblClick(blank);
    EXPECT_EQ(box->text(), "HELLO GOOD HELP");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MessageMacrosWindowTest, TrackListChoosesTheTrackToRecord)
{
    MessageMacrosWindow w;
    auto* track = w.findChild<QComboBox*>("DVRTrackSet");
    ASSERT_TRUE(track);
    EXPECT_EQ(track->count(), 19);
    EXPECT_EQ(w.tracks().Track(), 1);
    track->setCurrentIndex(11);
    EXPECT_EQ(w.tracks().Track(), 12);
    EXPECT_TRUE(w.findChild<QWidget*>("UploadingWav")->isHidden());
}

} // namespace
