// Every test program runs with a real QApplication on the offscreen platform.
// A box shown while no ScriptedDialogs is installed fails the test.
#include "platform/dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

// Without a desktop session there is no XDG_RUNTIME_DIR, and Qt makes one
// in the temporary folder and leaves it there. The tests get a private one
// instead, removed when they end.
class RuntimeFolder {
public:
    RuntimeFolder()
    {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            return;
        std::string name = (std::filesystem::temp_directory_path() / "verivi-runtime-XXXXXX").string();
        if (!mkdtemp(name.data()))
            return;
        path_ = name;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path_));
    }
    ~RuntimeFolder()
    {
        if (path_.empty())
            return;
        qunsetenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};
} // namespace

int main(int argc, char** argv)
{
    const RuntimeFolder runtime;
    // The offscreen platform, with the options a test program was given
    // (the small-screen tests' screen size).
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dialogs::setDefault(std::make_unique<NoBoxesExpected>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
