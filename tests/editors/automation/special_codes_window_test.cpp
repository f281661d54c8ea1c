// What only the Special Codes window does: the one autodial box showing the
// chosen slot, the toll list and its entry box's keys, the frames without
// the autopatch board, and the button that opens the unlock codes dialog.
#include "editors/automation/ui/special_codes_window.h"
#include "scripted_dialogs.h"
#include "special_codes_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using Declarations::store;

namespace {

using SpecialCodesWindowTest = SpecialCodesFixture;

TEST_F(SpecialCodesWindowTest, AutodialBoxTollListAndUnlockButton)
{
    // The window's first slot (index 0) shows AutoDial[1], so the box shows this number when index
    // 1 is chosen, and Apply writes index 1 back to AutoDial[2].
    store.AutoDial[2] = "5551212";
    // A stored toll entry shows in the list as its slot number padded to three digits, a bar, then
    // the digits.
    store.TollRestrict[3] = "1900";
    QWidget* opened = nullptr;
    // The window does not open the unlock codes dialog itself: it calls this function with itself
    // as the parent, and the test keeps that parent for the final check.
    SpecialCodesWindow window(nullptr, [&opened](QWidget* parent) { opened = parent; });
    // The fixture stores PreAccessPrefix as "0", and the box shows it as "NONE".
    EXPECT_EQ(window.findChild<QLineEdit*>("PreAccessSet")->text(), "NONE");

    auto* slotList = window.findChild<QComboBox*>("AutoDialSlotSet");
    auto* number = window.findChild<QLineEdit*>("AutoDialNumberSet");
    ASSERT_TRUE(slotList && number);
    EXPECT_EQ(slotList->count(), 200);
    window.AutoDialSlotSet_Click(1);
    EXPECT_EQ(number->text(), "5551212");
    window.AutoDialSlotSet_Click(2);
    // AutoDial[3] is still empty, so the same digits count as a change in this slot.
    number->setText("5551212");
    EXPECT_EQ(number->property("changeMark").toString(), "text");
    // Slot 2 shows the same text, unchanged from the store: the mark follows the slot.
    window.AutoDialSlotSet_Click(1);
    EXPECT_EQ(number->text(), "5551212");
    // Returning to slot index 1 clears the mark, because the text now matches AutoDial[2] in the
    // store.
    EXPECT_EQ(number->property("changeMark").toString(), "");
    number->setText("1*");
    EXPECT_EQ(number->property("changeMark").toString(), "text");

    auto* entry = window.findChild<QLineEdit*>("TollRestrictSet");
    auto* list = window.findChild<QListWidget*>("TollRestrictList");
    ASSERT_TRUE(entry && list);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "003 | 1900");
    {
        ScriptedDialogs dialogs;
        // The keys '|' and 'e' are refused, each with one beep, and the other keys reach the box.
        QTest::keyClicks(entry, "9|7e6");
        EXPECT_EQ(entry->text(), "976");
        EXPECT_EQ(dialogs.beeps(), 2);
    }
    // Add empties the entry box and appends a row for TollRestrict slot 1. The frame, not the box,
    // carries the change mark.
    window.findChild<QPushButton*>("TollAdd")->click();
    EXPECT_EQ(entry->text(), "");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "001 | 976");
    EXPECT_EQ(window.findChild<QGroupBox*>("TollRestrictFrame")->property("changeMark").toString(), "text");

    // Apply stores the number typed for each slot and reloads the list with slot 1 first. It also
    // empties the number box and resets the slot list to its first row.
    ASSERT_TRUE(window.ApplyPressed());
    EXPECT_EQ(store.AutoDial[2], "1*");
    EXPECT_EQ(store.AutoDial[3], "5551212");
    EXPECT_EQ(list->item(0)->text(), "001 | 976");
    EXPECT_EQ(number->text(), "");
    EXPECT_EQ(slotList->currentIndex(), 0);

    window.findChild<QPushButton*>("cmdUnlock")->click();
    EXPECT_EQ(opened, &window);
}

// Without the autopatch board, the autopatch and toll frames are retitled, and their boxes, the
// toll Add button and EnablePatchSet are disabled.
TEST_F(SpecialCodesWindowTest, WithoutTheBoardTheAutopatchFrameIsOff)
{
    store.HasZE7 = false;
    SpecialCodesWindow window(nullptr, [](QWidget*) {});
    EXPECT_EQ(window.findChild<QGroupBox*>("AutopatchFrame")->title(), "Autopatch Not Installed");
    EXPECT_EQ(window.findChild<QGroupBox*>("TollRestrictFrame")->title(), "");
    for (const char* name : {"APHangUpPrefixSet", "RingNumberSet", "AutoDialNumberSet", "TollRestrictSet"})
        EXPECT_FALSE(window.findChild<QLineEdit*>(name)->isEnabled()) << name;
    EXPECT_FALSE(window.findChild<QPushButton*>("TollAdd")->isEnabled());
    EXPECT_FALSE(window.findChild<QComboBox*>("EnablePatchSet")->isEnabled());
    // The DTMF test prefix is not part of the autopatch, so it stays enabled.
    EXPECT_TRUE(window.findChild<QLineEdit*>("DTMFTestPrefixSet")->isEnabled());
}

} // namespace
