// The real message box: Enter answers with the button the style makes the
// default, so a box that erases data answers No to a hasty Enter.
#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(QtMessageBox, EnterAnswersWithTheDefaultButtonOfTheStyle)
{
    const auto provider = Dialogs::makeQtProvider();
    struct Case {
        const char* name;
        int style;
        int enterAnswers;
    } cases[] = {
        {"first button by default", Dialogs::YesNo | Dialogs::Critical, Dialogs::Yes},
        {"second button chosen", Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2, Dialogs::No},
        {"third button chosen", Dialogs::YesNoCancel | Dialogs::Question | Dialogs::DefaultButton3, Dialogs::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Presses Enter once the box is up.
        QTimer enter;
        QObject::connect(&enter, &QTimer::timeout, [&enter] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                enter.stop();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        enter.start(0);
        EXPECT_EQ(provider->messageBox("This will IMMEDIATELY erase", c.style, "ERASING"), c.enterAnswers);
    }
}

} // namespace
