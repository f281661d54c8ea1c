// Where the program keeps verivi.ini, error.log and its downloads.
#include "platform/program_folder.h"

#include "temp_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class ProgramFolderChoice : public ::testing::Test {
protected:
    TempFolder dir;
    const std::string exe = dir.file("build");
    const std::string data = dir.file("home/.local/share/verivi");

    void SetUp() override { std::filesystem::create_directory(exe); }
};

TEST_F(ProgramFolderChoice, TheExecutablesFolderOnlyWhenItAlreadyHoldsTheSettings)
{
    // A build folder without settings: the user's data folder, made on the way.
    EXPECT_EQ(ProgramFolder::choose(exe, data), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));

    // A portable set-up: the settings lie beside the executable.
    dir.write("build/verivi.ini", "[Main]\r\n");
    EXPECT_EQ(ProgramFolder::choose(exe, data), exe);

    // A folder named like the settings file is no settings file.
    std::filesystem::remove(exe + "/verivi.ini");
    std::filesystem::create_directory(exe + "/verivi.ini");
    EXPECT_EQ(ProgramFolder::choose(exe, data), data);
}

TEST_F(ProgramFolderChoice, AFolderThatCannotBeWrittenIsNotUsed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write to any folder";
    dir.write("build/verivi.ini", "[Main]\r\n");
    std::filesystem::permissions(exe, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(ProgramFolder::choose(exe, data), data);
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
}

// A test's own program folder gives way to the one before it, never to the
// user's.
TEST(ProgramFolderOverride, AnOverrideThatEndsBringsBackTheOneBeforeIt)
{
    const std::string before = ProgramFolder::path();
    {
        TempFolder outer;
        {
            TempFolder inner;
            EXPECT_EQ(ProgramFolder::path(), inner.path());
        }
        EXPECT_EQ(ProgramFolder::path(), outer.path());
    }
    EXPECT_EQ(ProgramFolder::path(), before);
}

// Every test program runs in a folder of its own under the temporary folder
// (support/private_session.h): the program folder and everything Qt or a
// library would keep in the home lie there, not in the user's.
TEST(TestProgram, HasAHomeAndProgramFolderOfItsOwn)
{
    namespace fs = std::filesystem;
    const fs::path home = QDir::homePath().toStdString();
    const fs::path own = home.parent_path();
    EXPECT_TRUE(fs::equivalent(own.parent_path(), fs::temp_directory_path())) << own;
    EXPECT_TRUE(fs::equivalent(fs::path(ProgramFolder::path()).parent_path(), own)) << ProgramFolder::path();
    for (const auto location : {QStandardPaths::HomeLocation, QStandardPaths::GenericConfigLocation,
                                QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation}) {
        const std::string path = QStandardPaths::writableLocation(location).toStdString();
        EXPECT_EQ(path.rfind(home.string(), 0), 0u) << path;
    }
}

} // namespace
