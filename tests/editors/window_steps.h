#pragma once
// Steps of the editor window tests that act as a user does.
#include "editors/ui/editor_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace EditorTests {

// Makes an editor window, for a table of cases.
using MakeView = std::function<std::unique_ptr<Editors::EditorView>()>;
template <class W> MakeView Make()
{
    return [] { return std::make_unique<W>(); };
}

// A test name from a case's caption: "_" for all but letters and digits.
inline std::string TestName(std::string name)
{
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// Shows w as the active window; false when it never becomes active.
inline bool ShowActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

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

// Brings the box to the front and into the focus; false when it does not take it.
inline bool Enter(QLineEdit* box)
{
    BringToFront(box);
    box->setFocus(Qt::OtherFocusReason);
    return GetsFocus(box);
}

// Types text over all the box holds, key by key.
inline void TypeOver(QLineEdit* box, const char* text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace EditorTests
