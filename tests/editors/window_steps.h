#pragma once
// Steps of the editor window tests that act as a user does.
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace EditorTests {

// Brings the pages holding w to the front of their tab and stack widgets.
inline void BringToFront(QWidget* w)
{
    for (QWidget* page = w; page && page->parentWidget(); page = page->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) {
            stack->setCurrentWidget(page);
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
        }
    }
}

// Whether w has the focus, or takes it while events run (a refused box gets
// it back once the move away is over). Unlike QTRY_VERIFY, which returns
// quietly outside a Qt test run, a test fails when it does not.
inline bool GetsFocus(QWidget* w)
{
    return QTest::qWaitFor([w] { return w->hasFocus(); });
}

} // namespace EditorTests
