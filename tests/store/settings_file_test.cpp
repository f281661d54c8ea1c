/*
 * Tests the INI-style settings calls on files in a temporary folder: ReadSetting, WriteSetting and
 * DeleteSetting, and also fGetFileName. Section and key names match in any letter case. Values are
 * trimmed, and a file that is missing or cannot be written gives an empty read or a false result.
 */
#include "store/settings_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace Declarations;

TEST(ReadSetting, MissingDefaultAndBlanksReadAsEmpty)
{
    TempFolder dir;
    std::string f = dir.file("v.ini");
    dir.write("v.ini", "[Main]\r\nA=Default\r\nB=default\r\nC=  padded  \r\nD=\r\nE=   \r\nF= Default \r\n");
    struct Case {
        const char* key;
        const char* expected;
    };
    // "Default" in exactly that case, even padded, reads as empty, while "default" is kept; blanks
    // and a missing key also read empty.
    for (Case c : {Case{"A", ""},
                   {"B", "default"},
                   {"C", "padded"},
                   {"D", ""},
                   {"E", ""},
                   {"F", ""},
                   {"missing", ""},
                   {"a", ""},
                   {"c", "padded"}})
        EXPECT_EQ(ReadSetting("main", c.key, f), c.expected) << c.key;
    EXPECT_EQ(ReadSetting("Nope", "A", f), "");
    EXPECT_EQ(ReadSetting("Main", "A", dir.file("absent.ini")), "");
    // Reading a missing file leaves it missing.
    EXPECT_FALSE(dir.exists("absent.ini"));
}

TEST(WriteSetting, CreatesReplacesAndDeletes)
{
    TempFolder dir;
    std::string f = dir.file("w.ini");
    EXPECT_TRUE(WriteSetting("Main", "ComPort", "2", f));
    EXPECT_TRUE(WriteSetting("Update", "X", "1", f));
    EXPECT_TRUE(WriteSetting("main", "WhichSend", "1", f));
    // A key written again in another case replaces its line in place and takes the new spelling,
    // and "main" reaches the existing [Main].
    EXPECT_TRUE(WriteSetting("Main", "COMPORT", "3", f));
    EXPECT_EQ(dir.read("w.ini"), "[Main]\r\nCOMPORT=3\r\nWhichSend=1\r\n[Update]\r\nX=1\r\n");
    EXPECT_TRUE(DeleteSetting("Main", "comport", f));
    EXPECT_EQ(ReadSetting("Main", "ComPort", f), "");
    EXPECT_EQ(dir.read("w.ini"), "[Main]\r\nWhichSend=1\r\n[Update]\r\nX=1\r\n");
}

TEST(WriteSetting, ReportsAFileThatCannotBeWritten)
{
    TempFolder dir;
    dir.write("f", "");
    // The path runs through a regular file, so nothing can be written and the call returns false.
    EXPECT_FALSE(WriteSetting("Main", "k", "v", dir.file("f/inside.ini")));
}

TEST(GetFileName, TakesThePartAfterTheLastSeparator)
{
    EXPECT_EQ(fGetFileName("/home/op/configs/repeater.dat"), "repeater.dat");
    EXPECT_EQ(fGetFileName("repeater.dat"), "repeater.dat");
    // A path ending in a separator has nothing after it, so the name is empty.
    EXPECT_EQ(fGetFileName("/home/op/"), "");
}
