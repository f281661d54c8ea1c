// The desktop viewer: the path reaches the opener as one argument, and an
// opener that fails after it started is noticed and reported.
#include "store/ui/desktop_viewer.h"
#include "store/viewer.h"

#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

class DesktopViewerTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::function<bool(const std::string&)> saved = Declarations::ViewerHook;

    ~DesktopViewerTest() override { Declarations::ViewerHook = saved; }

    // An opener that notes its arguments, one a line, and ends with code.
    QString opener(int code) const
    {
        const std::string path = dir.file("opener-" + std::to_string(code));
        dir.write("opener-" + std::to_string(code),
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + dir.file("args") + "\"\nexit " + std::to_string(code)
                      + "\n");
        ::chmod(path.c_str(), 0755);
        return QString::fromStdString(path);
    }

    // Until every opener this program started has ended and been looked at.
    static void waitForOpeners()
    {
        QDeadlineTimer guard(60000); // only so a hung opener cannot hang the test
        for (;;) {
            bool running = false;
            for (QProcess* p : QCoreApplication::instance()->findChildren<QProcess*>())
                running = running || p->state() != QProcess::NotRunning;
            if (!running || guard.hasExpired())
                return;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
};

TEST_F(DesktopViewerTest, TheOpenerGetsThePathAsOneArgumentAndItsFailureIsReported)
{
    const std::string log = dir.file("it's a \"log\" $HOME; `x`.log");
    struct Case {
        const char* name;
        std::string path;
        int code;
        const char* install; // "" when no box is expected
    } cases[] = {
        {"the viewer showed the log", log, 0, ""},
        {"no program for text files", log, 3, "gedit, mousepad or kate"},
        {"no program for the help file", dir.file("Verivi Help.chm"), 4, "xchm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        std::filesystem::remove(dir.file("args"));
        Declarations::InstallDesktopViewer(opener(c.code));
        // Started: the command goes on at once, whatever the opener does later.
        EXPECT_TRUE(Declarations::OpenInViewer(c.path));
        EXPECT_TRUE(dialogs.shown().empty());
        waitForOpeners();
        EXPECT_EQ(dir.read("args"), "1\n" + c.path + "\n");
        if (*c.install == '\0') {
            EXPECT_TRUE(dialogs.shown().empty());
            continue;
        }
        const auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "View File");
        EXPECT_EQ(Dialogs::iconOf(boxes[0].style), Dialogs::Exclamation);
        EXPECT_EQ(boxes[0].text.rfind("The file could not be opened in a viewer:\r\n\r\n" + c.path + "\r\n\r\n", 0), 0u)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("(it ended with code " + std::to_string(c.code) + ")"), std::string::npos);
        EXPECT_NE(boxes[0].text.find(c.install), std::string::npos) << boxes[0].text;
    }
}

TEST_F(DesktopViewerTest, AnOpenerThatCannotStartIsReportedAtOnce)
{
    ScriptedDialogs dialogs;
    Declarations::InstallDesktopViewer(QString::fromStdString(dir.file("no-such-opener")));
    const std::string log = dir.file("error.log");
    EXPECT_FALSE(Declarations::OpenInViewer(log));
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("The file could not be opened in a viewer:\r\n\r\n" + log + "\r\n\r\n", 0), 0u);
    EXPECT_NE(boxes[0].text.find("xdg-utils"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("text editor"), std::string::npos) << boxes[0].text;
}

} // namespace
