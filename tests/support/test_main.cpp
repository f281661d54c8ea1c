// Every test program runs with a real QApplication on the offscreen platform,
// in a home and program folder of its own.
// A box shown while no ScriptedDialogs is installed fails the test.
#include "platform/dialogs.h"
#include "private_session.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>

namespace {
class NoBoxesExpected : public Dialogs::Provider {
public:
    int messageBox(const std::string& text, int, const std::string& title) override
    {
        ADD_FAILURE() << "unexpected box \"" << title << "\": " << text;
        return Dialogs::Cancel;
    }
    Dialogs::InputResult inputBox(const std::string& prompt, const std::string&, const std::string&) override
    {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return {};
    }
    std::optional<std::string> openFile(const std::string& t, const std::string&, const std::string&) override
    {
        ADD_FAILURE() << "unexpected open dialog: " << t;
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const std::string& t, const std::string&, const std::string&,
                                        const std::string&) override
    {
        ADD_FAILURE() << "unexpected save dialog: " << t;
        return std::nullopt;
    }
    void beep() override { ADD_FAILURE() << "unexpected beep"; }
};
} // namespace

int main(int argc, char** argv)
{
    const PrivateSession session;
    // The offscreen platform, with the options a test program was given
    // (the small-screen tests' screen size).
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dialogs::setDefault(std::make_unique<NoBoxesExpected>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
