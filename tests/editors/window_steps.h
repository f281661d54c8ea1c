#pragma once
// Steps of the editor window tests that act as a user does.
#include <QStackedWidget>
#include <QTabWidget>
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

} // namespace EditorTests
