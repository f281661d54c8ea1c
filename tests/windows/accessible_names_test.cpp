// What a screen reader and voice control hear of every window: a group box
// by its own title (Qt would name one nested in another after the outer
// one), a button by its caption, a list by the caption over it, an
// explanation as its description.
#include "editors/port/ui/unlock_dialog.h"
#include "link/ui/decode_progress.h"
#include "link/ui/transfer_progress.h"
#include "loaded_main_window.h"
#include "shell/ui/about.h"
#include "upload/ui/manual_windows.h"
#include "upload/ui/update_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <set>

using Shell::Tab;

namespace {

// A caption as read: the mnemonic's "&" left out, "&&" read as "&".
QString spoken(QString caption)
{
    for (qsizetype k = 0; (k = caption.indexOf('&', k)) >= 0; ++k)
        caption.remove(k, 1);
    return caption;
}

QString heard(QWidget* w, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(what) : QString();
}

// The caption a screen reader gives a control. On Linux Qt names a combo
// box by its value and reads its caption from the label tied to it.
QString caption(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return {};
    if (a->role() != QAccessible::ComboBox)
        return a->text(QAccessible::Name);
    const auto labels = a->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// Every group box of window heard by its own title, an empty one by none;
// the titles seen.
void expectGroupBoxesNamedByTitle(QWidget* window, std::set<QString>& titles)
{
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        const QString title = spoken(box->title());
        EXPECT_EQ(box->accessibleName(), title) << window->objectName().toStdString();
        EXPECT_EQ(heard(box).toStdString(), title.toStdString()) << window->objectName().toStdString();
        titles.insert(title);
    }
}

void expectButtonsNamedByCaption(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->text().isEmpty()) {
            EXPECT_EQ(heard(b), spoken(b->text()))
                << window->objectName().toStdString() << " " << b->objectName().toStdString();
        }
    }
}

class AccessibleNames : public LoadedMainWindow {};

} // namespace

TEST_F(AccessibleNames, EveryEditorsGroupBoxesAndButtonsAreHeardByTheirOwnCaptions)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // With the options on and off: without the autopatch board the special
    // codes' frames change their titles.
    for (const char* fixture : {"complete_options_on.dat", "complete_options_off.dat"}) {
        SCOPED_TRACE(fixture);
        open(fixture);
        std::set<QString> titles;
        for (const Shell::TabInfo& t : Shell::Tabs) {
            EditorWindow* editor = visit(t.tab);
            ASSERT_NE(editor, nullptr) << t.caption;
            expectGroupBoxesNamedByTitle(editor, titles);
            expectButtonsNamedByCaption(editor);
        }
        // Nested frames among them.
        for (const char* nested : {"Tone Encode Control", "RSSI Threshold"})
            EXPECT_TRUE(titles.count(nested)) << nested;
        if (Declarations::store.HasZE7) {
            EXPECT_TRUE(titles.count("Toll Restrict"));
        } else {
            EXPECT_TRUE(titles.count("Autopatch Not Installed"));
            // The autodial and toll frames inside it, left without titles.
            EXPECT_TRUE(titles.count(""));
        }
    }
}

TEST_F(AccessibleNames, ListsAndTheRestrictionBoxAreHeardByTheCaptionsTiedToThem)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    struct Case {
        Tab tab;
        const char* control;
        const char* caption;
    };
    const Case cases[] = {
        {Tab::Macros, "FunctionList", "Function List"},
        {Tab::Macros, "PortToAllow_1", "Ports Allowed To Run From"},
        {Tab::ID, "VocabList", "Vocabulary List"},
        {Tab::ID, "CwList", "CW List"},
        {Tab::MessageMacros, "VocabList", "Vocabulary List"},
        {Tab::DTMF, "DTMFList", "DTMF Digits"},
        // The heading over the list; its frame loses its title without the
        // autopatch board.
        {Tab::SpecialCodes, "TollRestrictList", "Pos  | Item"},
    };
    for (const char* fixture : {"complete_options_on.dat", "complete_options_off.dat"}) {
        SCOPED_TRACE(fixture);
        open(fixture);
        for (const Case& c : cases) {
            EditorWindow* editor = visit(c.tab);
            ASSERT_NE(editor, nullptr) << c.control;
            auto* control = editor->findChild<QWidget*>(c.control);
            ASSERT_NE(control, nullptr) << c.control;
            EXPECT_EQ(caption(control).toStdString(), c.caption) << c.control;
        }
        // The restriction box of another macro, brought to the front.
        EditorWindow* macros = visit(Tab::Macros);
        auto* macroNum = macros->findChild<QComboBox*>("MacroNum");
        auto* restrictions = macros->findChild<QStackedWidget*>("PortRestrictions");
        ASSERT_TRUE(macroNum && restrictions);
        macroNum->setCurrentIndex(6);
        emit macroNum->activated(6);
        ASSERT_EQ(restrictions->currentWidget()->objectName(), "PortToAllow_7");
        EXPECT_EQ(caption(restrictions->currentWidget()).toStdString(), "Ports Allowed To Run From");
    }
}

TEST_F(AccessibleNames, TheOtherWindowsAreHeardByTheirOwnCaptions)
{
    open("complete_options_on.dat");
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new UnlockDialog);
    windows.emplace_back(new ManualSendWindow);
    windows.emplace_back(new TouchTonePadWindow);
    windows.emplace_back(new Upload::UpdateDialog);
    windows.emplace_back(new TransferProgressWindow);
    windows.emplace_back(new DecodeProgressWindow);
    windows.emplace_back(new About);
    windows.emplace_back(new Company);
    std::set<QString> titles;
    expectButtonsNamedByCaption(w.get());
    for (const auto& window : windows) {
        window->ensurePolished();
        expectGroupBoxesNamedByTitle(window.get(), titles);
        expectButtonsNamedByCaption(window.get());
    }
}

TEST(AccessibleNamesOfThePad, TxAndRxAreHeardByTheirCaptionsAndDescribed)
{
    TempFolder dir;
    TouchTonePadWindow pad;
    struct Case {
        const char* button;
        const char* name;
        const char* description;
    };
    for (const Case& c : {Case{"TxSet", "Tx", "Key the transmitter"}, Case{"RxSet", "Rx", "Release the transmitter"}}) {
        auto* b = pad.findChild<QPushButton*>(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->text(), c.name);
        EXPECT_EQ(heard(b), c.name);
        EXPECT_EQ(heard(b, QAccessible::Description), c.description);
    }
}
