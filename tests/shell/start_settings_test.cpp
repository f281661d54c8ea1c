#include "shell/start_settings.h"
#include "store/settings_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace Shell;

TEST(WindowPlacement, TakesOnlyWhatIsWhollyANumberInRange)
{
    struct Case {
        const char* name;
        std::string main;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {"no keys", "", {}},
        {"as written at exit",
         "Window Width=15000\r\nWindow Height=9000\r\nWindow Top=600\r\nWindow Left=-1200\r\nWindow State=2\r\n",
         {15000, 9000, 600, -1200, 2}},
        {"single-precision texts", "Window Width=14400.5\r\nWindow Height=1.44e4\r\n", {14400.5, 14400, {}, {}, {}}},
        {"wrong types",
         "Window Width=wide\r\nWindow Height=9000twips\r\nWindow Top=\r\nWindow Left=0x10\r\nWindow State=max\r\n",
         {}},
        {"huge and impossible",
         "Window Width=1e300\r\nWindow Height=99999999999999999999999\r\nWindow Top=inf\r\nWindow Left=nan\r\n"
         "Window State=99999\r\n",
         {}},
        {"sizes must be positive", "Window Width=0\r\nWindow Height=-5\r\nWindow State=-1\r\n", {}},
        {"states", "Window State=1\r\n", {{}, {}, {}, {}, 1}},
        {"a state with a fraction is not one", "Window State=1.5\r\n", {}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("verivi.ini", "[Main]\r\n" + c.main);
        EXPECT_EQ(ReadWindowPlacement(dir.file("verivi.ini")), c.expected) << c.name;
    }
}

TEST(WindowPlacement, WrittenValuesReadBack)
{
    TempFolder dir;
    const std::string ini = dir.file("verivi.ini");
    WindowPlacement p{15360, 10800.4, -300, 4500, 1};
    ASSERT_TRUE(WriteWindowPlacement(ini, p));
    EXPECT_EQ(Declarations::ReadSetting("Main", "Window Height", ini), "10800");
    EXPECT_EQ(ReadWindowPlacement(ini), (WindowPlacement{15360, 10800, -300, 4500, 1}));
}
