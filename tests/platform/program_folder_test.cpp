// Where the program keeps verivi.ini, error.log and its downloads.
#include "platform/program_folder.h"

#include "temp_folder.h"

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

} // namespace
