// The windows on a small screen: this program runs on a 1024x600 screen and
// on a 1600x1000 screen at scale 2 (800x500 to the program). An editor's
// page scrolls when it is larger than its room, while its buttons stay in
// sight; the main window keeps the size the user gave it; "Send To VU40"
// opens over the main window or where it was left, never off the screen.
#include "loaded_main_window.h"
#include "store/settings_file.h"
#include "upload/ui/update_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <set>

using Shell::Tab;

namespace {

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The part of c that its parents and its window leave in sight, in the
// window's coordinates.
QRect shownPart(QWidget* c)
{
    QWidget* window = c->window();
    QRect shown(c->mapTo(window, QPoint(0, 0)), c->size());
    for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
        shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return shown & window->rect();
}

// The whole widget is shown: nothing of it is cut off by its parents, and its
// window lies within the screen.
::testing::AssertionResult inSight(QWidget* c)
{
    const QString name = c->objectName();
    if (!c->isVisible())
        return ::testing::AssertionFailure() << name.toStdString() << " is hidden";
    if (shownPart(c).size() != c->size())
        return ::testing::AssertionFailure() << name.toStdString() << " is cut off";
    if (!screenArea().contains(c->window()->geometry()))
        return ::testing::AssertionFailure() << name.toStdString() << " is off the screen";
    return ::testing::AssertionSuccess();
}

// A control of the page, scrolled to, comes wholly into sight (as much of it
// as the scroll area can show).
::testing::AssertionResult reachable(QScrollArea* scroll, QWidget* c)
{
    const QPoint middle = c->mapTo(scroll->widget(), c->rect().center());
    scroll->ensureVisible(middle.x(), middle.y(), c->width() / 2 + 1, c->height() / 2 + 1);
    const QSize room = scroll->viewport()->size();
    const QSize shown = shownPart(c).size();
    if (shown.width() < std::min(c->width(), room.width()) || shown.height() < std::min(c->height(), room.height()))
        return ::testing::AssertionFailure() << c->objectName().toStdString() << " cannot be scrolled into sight";
    return ::testing::AssertionSuccess();
}

bool isControl(QWidget* c)
{
    return qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)
        || qobject_cast<QAbstractItemView*>(c);
}

class SmallScreen : public LoadedMainWindow {
protected:
    void SetUp() override
    {
        LoadedMainWindow::SetUp();
        // The screen of the program's configuration file, not the platform's
        // default 800x800.
        ASSERT_LE(screenArea().height(), 600) << "not run on the small screen";
    }
};

} // namespace

TEST_F(SmallScreen, EveryEditorKeepsItsButtonsInSightAndScrollsToEveryControl)
{
    w->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    open("complete_options_on.dat");
    std::set<QString> reached;
    for (const Shell::TabInfo& t : Shell::Tabs) {
        SCOPED_TRACE(t.caption);
        EditorWindow* editor = visit(t.tab);
        ASSERT_NE(editor, nullptr);
        auto* scroll = editor->findChild<QScrollArea*>("EditorScroll");
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(inSight(scroll->viewport()));
        QWidget* page = scroll->widget();
        // Apply, Cancel Changes and what else shares their row (Erase All
        // Macros) stay out of the page, in sight and not covered.
        auto* apply = editor->findChild<QPushButton*>("Apply");
        auto* cancel = editor->findChild<QPushButton*>("CancelChanges");
        if (!cancel)
            cancel = editor->findChild<QPushButton*>("Cancel");
        ASSERT_TRUE(apply && cancel);
        EXPECT_FALSE(page->isAncestorOf(apply));
        EXPECT_FALSE(page->isAncestorOf(cancel));
        for (auto* b : editor->findChildren<QPushButton*>())
            if (!page->isAncestorOf(b) && b->isVisibleTo(editor)) {
                EXPECT_TRUE(inSight(b));
                EXPECT_EQ(w->childAt(b->mapTo(w.get(), b->rect().center())), b) << b->objectName().toStdString();
            }

        // Every control of every inner tab.
        const QList<QTabWidget*> inner = page->findChildren<QTabWidget*>();
        auto reachAll = [&] {
            for (auto* c : page->findChildren<QWidget*>())
                if (isControl(c) && c->isVisibleTo(page)) {
                    EXPECT_TRUE(reachable(scroll, c));
                    reached.insert(c->objectName());
                }
        };
        reachAll();
        for (QTabWidget* tabs : inner)
            for (int k = 0; k < tabs->count(); ++k)
                if (tabs->isTabEnabled(k) && tabs->isVisibleTo(page)) {
                    tabs->setCurrentIndex(k);
                    reachAll();
                }
        // Browsing is not editing: leaving the tab must not ask about changes.
        EXPECT_EQ(editor->EditState(), Declarations::NoEdits) << editor->objectName().toStdString();
    }
    // Among them the last row of each page of macros.
    for (const char* last : {"MacroSet_40", "ShortMacroSet_20", "ShortMacroSet_40", "ShortMacroSet_50",
                             "ExtendedMacroSet_15", "ExtendedMacroCodeSet_15"})
        EXPECT_TRUE(reached.count(last)) << last;
}

TEST_F(SmallScreen, TheMainWindowKeepsTheSizeTheUserGaveItOnEveryTab)
{
    const QSize given(std::min(760, screenArea().width() - 40), std::min(430, screenArea().height() - 60));
    w->resize(given);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    open("complete_options_on.dat");
    for (int pass = 0; pass < 2; ++pass)
        for (const Shell::TabInfo& t : Shell::Tabs) {
            ASSERT_NE(visit(t.tab), nullptr);
            EXPECT_EQ(w->size(), given) << t.caption;
        }
}

TEST_F(SmallScreen, SendToVU40OpensOverTheMainWindowWhenNoPlaceIsSaved)
{
    w->resize(screenArea().width() / 2, screenArea().height() / 2);
    w->move(screenArea().topLeft() + QPoint(40, 30));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    Upload::UpdateDialog d(w.get());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(screenArea().contains(d.frameGeometry()));
    EXPECT_GE(d.width(), d.sizeHint().width());
    EXPECT_GE(d.height(), d.sizeHint().height());
    const QPoint off = d.frameGeometry().center() - w->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 4) << "centred over the main window";
    d.hide();
}

TEST_F(SmallScreen, SendToVU40OpensWhereItWasLeftClampedToTheScreen)
{
    const QRect s = screenArea();
    const QSize dialog = Upload::UpdateDialog().minimumSizeHint() + QSize(20, 10);
    struct Case {
        const char* name;
        QRect saved;
        QRect shown;
    };
    const Case cases[] = {
        {"on the screen: where it was", {QPoint(100, 80), dialog}, {QPoint(100, 80), dialog}},
        {"off the bottom right: into the corner",
         {QPoint(3000, 2000), dialog},
         {QPoint(s.right() + 1 - dialog.width(), s.bottom() + 1 - dialog.height()), dialog}},
        {"above and left of the screen", {QPoint(-400, -300), dialog}, {s.topLeft(), dialog}},
        {"larger than the screen: the screen", {QPoint(0, 0), QSize(3000, 2000)}, s},
    };
    const double twips = 1440.0 / w->logicalDpiX();
    const std::string ini = dir.file("verivi.ini");
    auto put = [&](const char* key, int pixels) {
        Declarations::WriteSetting("Update", key, std::to_string(static_cast<int>(pixels * twips)), ini);
    };
    for (const Case& c : cases) {
        put("Window Width", c.saved.width());
        put("Window Height", c.saved.height());
        put("Window Left", c.saved.left());
        put("Window Top", c.saved.top());
        Declarations::WriteSetting("Update", "Window State", "0", ini);
        Upload::UpdateDialog d(w.get());
        EXPECT_EQ(d.geometry(), c.shown) << c.name;
        // Shown, it keeps that size (the platform may move it by its frame).
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.size(), c.shown.size()) << c.name;
        d.hide();
    }
}
