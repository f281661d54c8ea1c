// The fills and caret operations on real Qt list, combo and text boxes.
#include "table_fakes.h"

#include "tables/init_dtmf.h"
#include "tables/init_ids.h"
#include "tables/init_macros.h"
#include "tables/ui/qt_targets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <algorithm>
#include <set>

namespace {

class QtTargets : public TablesTest {};

// ComboBoxTarget stores each code as the Qt::UserRole data. Selecting by data 11 picks index 11.
// Data 12 matches no row and leaves index 11 selected, while NONE moves the selection to index 0.
TEST_F(QtTargets, ComboFillCarriesItemDataAndSelectsByIt)
{
    QComboBox combo;
    Tables::ComboBoxTarget target(&combo);
    Init_IDs::FillIDExtrasCombo(target);
    ASSERT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.itemText(11), "Random Rotation");
    EXPECT_EQ(combo.itemData(11, Qt::UserRole).toInt(), 11);
    Init_IDs::SelectComboByItemData(target, "11");
    EXPECT_EQ(combo.currentIndex(), 11);
    Init_IDs::SelectComboByItemData(target, "12");
    EXPECT_EQ(combo.currentIndex(), 11);
    Init_IDs::SelectComboByItemData(target, "NONE");
    EXPECT_EQ(combo.currentIndex(), 0);
}

// With sorting on, the widget reorders rows as they are added, so the target must attach each
// number to the item it just added rather than to a row position.
TEST_F(QtTargets, SortedListReportsWhereEachItemWent)
{
    QListWidget list;
    list.setSortingEnabled(true);
    Tables::ListWidgetTarget target(&list);
    Init_DTMF::FillDTMFList(target);
    ASSERT_EQ(list.count(), 16);
    // Each key keeps its own number wherever sorting put it, and every key is there once.
    QStringList shown;
    std::set<int> numbers;
    for (int i = 0; i < list.count(); ++i) {
        shown << list.item(i)->text();
        const int number = list.item(i)->data(Qt::UserRole).toInt();
        // Each item's data must equal the DTMF code of its own text.
        EXPECT_EQ(number, Init_DTMF::fDTMFDigitCode(list.item(i)->text().toStdString())) << i;
        numbers.insert(number);
    }
    std::set<int> everyKey;
    for (int n = 1; n <= 16; ++n)
        everyKey.insert(n);
    EXPECT_EQ(numbers, everyKey);
    // In the desktop's collation order ("#" first in C, "*" under Turkish),
    // which no collation makes the fill order: that has "9" before "0".
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    })) << shown.join(' ').toStdString();
}

// In a QListWidget the function list keeps its separators as empty rows with data 0, and the last
// of its 955 rows carries 990.
TEST_F(QtTargets, FunctionListInAListWidget)
{
    QListWidget list;
    Tables::ListWidgetTarget target(&list);
    Init_Macros::FillFunctionList(target, false);
    ASSERT_EQ(list.count(), 955);
    EXPECT_EQ(list.item(6)->text(), "");
    EXPECT_EQ(list.item(6)->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(list.item(954)->data(Qt::UserRole).toInt(), 990);
}

// Replacing the selected 1 in 1 2 gives 45  2, with the caret at 3 and no selection left. A word
// at caret 1 then goes in with a blank on each side, giving 4 7 5  2 with the caret at 1 + 3 = 4.
TEST_F(QtTargets, LineEditInsertOverSelection)
{
    QLineEdit box;
    box.setText("1 2");
    box.setSelection(0, 1);
    Tables::LineEditTarget target(&box);
    Init_Macros::InsertFunctionAtCaret(target, "45");
    EXPECT_EQ(box.text(), "45  2");
    EXPECT_EQ(box.cursorPosition(), 3);
    EXPECT_FALSE(box.hasSelectedText());

    box.setCursorPosition(1);
    Init_IDs::InsertWordAtCaret(target, "7");
    EXPECT_EQ(box.text(), "4 7 5  2");
    EXPECT_EQ(box.cursorPosition(), 4);
}

TEST_F(QtTargets, NumberReplacesAnEmptyMacroWordInOneChange)
{
    QLineEdit box;
    box.setText("NONE STORED");
    box.setCursorPosition(4);
    int changes = 0;
    // Counting textChanged shows the empty macro word is replaced in one text change, not a
    // removal followed by an insertion.
    QObject::connect(&box, &QLineEdit::textChanged, [&] { ++changes; });
    Tables::LineEditTarget target(&box);
    Init_Macros::InsertFunctionAtCaret(target, "901");
    EXPECT_EQ(box.text(), "901 ");
    EXPECT_EQ(box.cursorPosition(), 4);
    EXPECT_EQ(changes, 1);
}

TEST_F(QtTargets, LineEditSelectionMadeBackwards)
{
    QLineEdit box;
    box.setText("A B C");
    box.setCursorPosition(5);
    box.cursorBackward(true, 3); // selects "B C" from the end
    Tables::LineEditTarget target(&box);
    // SelStart reports the lower end, 2, whichever direction the selection was made in.
    EXPECT_EQ(target.SelStart(), 2);
    EXPECT_EQ(target.SelLength(), 3);
    Init_IDs::InsertWordAtCaret(target, "HELLO");
    EXPECT_EQ(box.text(), "A  HELLO ");
}

TEST_F(QtTargets, PlainTextEditInsertAtCaret)
{
    QPlainTextEdit box;
    box.setPlainText("HELLO THIS");
    Tables::PlainTextEditTarget target(&box);
    // With the caret at 5 in HELLO THIS, WORLD goes in between blanks, giving HELLO WORLD  THIS,
    // and the caret ends at 5 + 7 = 12.
    target.SetSelStart(5);
    target.SetSelLength(0);
    Init_IDs::InsertWordAtCaret(target, "WORLD");
    EXPECT_EQ(box.toPlainText(), "HELLO WORLD  THIS");
    EXPECT_EQ(target.SelStart(), 12);
    EXPECT_EQ(target.SelLength(), 0);
}

TEST_F(QtTargets, Latin1TextPassesUnchanged)
{
    QLineEdit box;
    Tables::LineEditTarget target(&box);
    // The target takes and gives Latin-1 bytes. Byte E9 shows in the widget as é, UTF-8 C3 A9, and
    // Text() returns the single byte again.
    target.SetText("caf\xe9");
    EXPECT_EQ(box.text(), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(target.Text(), "caf\xe9");
}

} // namespace
