// The pointer on a page larger than its window: a click acts on the control
// under it, even one the window shows only in part, and the page stays where
// it is; the keyboard still brings a control it reaches into view.
#include "loaded_main_window.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using Declarations::store;

namespace {

// The part of c its parents leave in sight, in c's own coordinates.
QRect shownPart(QWidget* c)
{
    // Starts with c's whole rect and clips it by each ancestor's rect, mapped into c's
    // coordinates, up to and including the window. For example, with c 540 px right of a 560 px
    // viewport's left edge, the viewport spans x −540..19 in c's coordinates, so 20 pixels are
    // left in sight.
    QRect shown = c->rect();
    for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
        shown &= QRect(c->mapFrom(p, QPoint(0, 0)), p->size());
    return shown;
}

// The viewport edge that cut() lets run across the control.
enum class Edge { Right, Bottom };

class SmallScreenPointer : public LoadedMainWindow {
protected:
    void SetUp() override
    {
        LoadedMainWindow::SetUp();
        // Narrower than the three port columns, shorter than one of them.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Falls back to the screen's available area less a margin when that is smaller than
        // 560x420.
        w->resize(std::min(560, screen.width() - 40), std::min(420, screen.height() - 60));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        open("complete_options_on.dat");
        editor = visit(Shell::Tab::PortSwitches);
        ASSERT_NE(editor, nullptr);
        scroll = editor->findChild<QScrollArea*>("EditorScroll");
        ASSERT_NE(scroll, nullptr);
        // Unless the page overflows both ways, cut() cannot leave a control partly shown and the
        // tests would prove nothing.
        ASSERT_GT(scroll->widget()->width(), scroll->viewport()->width()) << "the page fits: nothing to test";
        ASSERT_GT(scroll->widget()->height(), scroll->viewport()->height()) << "the page fits: nothing to test";
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return a value; callers check for
    // null themselves.
    template <class T> T* control(const char* name)
    {
        T* c = editor->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Scrolls so that the viewport's edge cuts c, leaving its first few
    // pixels (its indicator, its caption's start) in sight.
    void cut(QWidget* c, Edge edge)
    {
        // at is c's top-left in page coordinates, and scroll bar values are the page offsets of
        // the viewport's top-left.
        const QPoint at = c->mapTo(scroll->widget(), QPoint(0, 0));
        const QSize room = scroll->viewport()->size();
        if (edge == Edge::Right) {
            // The viewport's right edge lands 14 px past c's left. For example, at.x 900 and width
            // 540 give 374, so c shows x 900..913; vertically, c's top sits mid-view.
            scroll->horizontalScrollBar()->setValue(at.x() + 14 - room.width());
            scroll->verticalScrollBar()->setValue(at.y() - room.height() / 2);
        } else {
            scroll->horizontalScrollBar()->setValue(at.x() - 10);
            // The viewport's bottom lands 2 px below c's middle. For example, at.y 800, height 20
            // and room 380 give 432, so the view ends at page y 811 and 12 px of c show.
            scroll->verticalScrollBar()->setValue(at.y() + c->height() / 2 + 2 - room.height());
        }
        QApplication::processEvents();
        const QRect shown = shownPart(c);
        // The scroll bars clamp out-of-range values, so these checks confirm that the cut really
        // happened.
        ASSERT_FALSE(shown.isEmpty()) << c->objectName().toStdString() << " is out of sight";
        ASSERT_NE(shown.size(), c->size()) << c->objectName().toStdString() << " is wholly in sight";
    }

    // A press and a release where a user's pointer is, through the window.
    void clickAt(QWidget* c, QPoint local)
    {
        // The click goes to the window at the pointer's place, so Qt picks the widget under it, as
        // it would for a user, instead of delivering it to c directly.
        const QPoint inWindow = c->mapTo(w.get(), local);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        QApplication::processEvents();
    }

    QPoint scrolled() const
    {
        return {scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()};
    }

    void apply()
    {
        auto* button = editor->findChild<QPushButton*>("Apply");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    EditorWindow* editor = nullptr;
    QScrollArea* scroll = nullptr;
};

bool marked(QWidget* c) { return !c->property("changeMark").toString().isEmpty(); }

} // namespace

TEST_F(SmallScreenPointer, AClickOnAButtonInPartSightActsOnItAndTheApplyStoresIt)
{
    struct Case {
        std::vector<const char*> names; // the first not set is clicked
        Edge edge;
        std::string* stored;
        int* flag;
    };
    const Case cases[] = {
        {{"MonMix_3"}, Edge::Right, &store.MonMix[3], &store.MonMixChanged[3]},
        {{"PLCOS_3", "PLCT_3"}, Edge::Right, &store.CTCSSCT[3], &store.CTCSSCTChanged[3]},
        {{"Kerchunk_3"}, Edge::Bottom, &store.Kerchunk[3], &store.KerchunkChanged[3]},
    };
    for (const Case& c : cases) {
        QAbstractButton* button = nullptr;
        // Takes the first unchecked name. A single name is taken in any state, and when all are
        // checked the last one is taken. For example, with PLCOS_3 checked, PLCT_3 is clicked.
        for (const char* name : c.names) {
            button = control<QAbstractButton>(name);
            ASSERT_NE(button, nullptr);
            if (!button->isChecked() || c.names.size() == 1)
                break;
        }
        SCOPED_TRACE(button->objectName().toStdString());
        const bool was = button->isChecked();
        const std::string before = *c.stored;
        ASSERT_FALSE(marked(button));
        ASSERT_EQ(*c.flag, 0);
        cut(button, c.edge);
        const QPoint page = scrolled();
        // On the button's indicator.
        clickAt(button, QPoint(6, button->height() / 2));
        EXPECT_EQ(scrolled(), page) << "the page moved under the pointer";
        EXPECT_NE(button->isChecked(), was);
        EXPECT_TRUE(marked(button));
        apply();
        EXPECT_NE(*c.stored, before);
        // Apply leaves −1 in the changed flag.
        EXPECT_EQ(*c.flag, -1);
        EXPECT_FALSE(marked(button));
    }
}

TEST_F(SmallScreenPointer, AClickInATextBoxInPartSightTypesIntoItWhereItIs)
{
    auto* box = control<QLineEdit>("RSSILowSet_3");
    ASSERT_NE(box, nullptr);
    cut(box, Edge::Right);
    const QPoint page = scrolled();
    clickAt(box, QPoint(4, box->height() / 2));
    EXPECT_EQ(scrolled(), page) << "the page moved under the pointer";
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Selecting all first makes the typing replace the value instead of adding to it.
    box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "42");
    EXPECT_EQ(box->text(), "42");
    EXPECT_TRUE(marked(box));
    apply();
    EXPECT_EQ(store.RSSILow[3], "42");
    EXPECT_EQ(store.RSSIChanged[3], -1);
}

TEST_F(SmallScreenPointer, TabBringsAControlOutOfSightIntoView)
{
    auto* first = control<QAbstractButton>("TxEnable_1");
    auto* target = control<QAbstractButton>("TxEnable_3");
    ASSERT_TRUE(first && target);
    // From the page's origin the column-3 target lies beyond the narrow viewport.
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
    clickAt(first, QPoint(6, first->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), first);
    ASSERT_TRUE(shownPart(target).isEmpty()) << "the target is in sight before the keyboard reaches it";
    // Capped at 200 presses, so a focus chain that never reaches the target fails instead of
    // looping forever.
    for (int k = 0; k < 200 && QApplication::focusWidget() != target; ++k) {
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), target) << "Tab never reached it";
    EXPECT_EQ(shownPart(target).size(), target->size());
}
