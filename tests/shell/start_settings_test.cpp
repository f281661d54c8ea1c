/*
 * Checks the start settings kept in section Main of the program's initialisation file. A window
 * placement key is taken only when its whole text is a number in range; otherwise that field keeps
 * its default. Link values take a leading number rounded half to even, and read as 0 when out of
 * range or beyond a pause's limit. ApplyLinkValues then copies them into the program-wide link
 * settings.
 */
#include "link/link_settings.h"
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
    // Expected fields are width, height, top, left and state. "1.44e4" reads as 14400, while
    // "0x10", "9000twips", "inf" and "nan" are rejected. Top and left may be negative, but sizes
    // and the state may not.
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
    // Height 10800.4 is written as "10800", so the placement read back carries the rounded value.
    WindowPlacement p{15360, 10800.4, -300, 4500, 1};
    ASSERT_TRUE(WriteWindowPlacement(ini, p));
    EXPECT_EQ(Declarations::ReadSetting("Main", "Window Height", ini), "10800");
    EXPECT_EQ(ReadWindowPlacement(ini), (WindowPlacement{15360, 10800, -300, 4500, 1}));
}

TEST(LinkValues, LeadingNumberRoundedHalfToEvenAndZeroWhenOutOfRange)
{
    struct Case {
        const char* name;
        std::string main;
        LinkValues expected;
    };
    // Expected fields follow ApplyLinkValues below: DTMFDelay, TxTemp, WhichSend, ComPort,
    // DTMFComPort, SerialDelay. TxTemp 2.5 gives 2 and DTMFDelay 3.5 gives 4, while "0.5ms" keeps
    // its leading 0.5 and rounds it to 0. TxTemp's last allowed value is 10000, and the ports take
    // -32768 to 32767.
    const Case cases[] = {
        {"missing file keys", "", {}},
        {"plain",
         "DTMFDelay=80\r\nTxTemp=500\r\nWhichSend=1\r\nComPort=3\r\nDTMFComPort=2\r\nSerialDelay=1\r\n",
         {80, 500, 1, 3, 2, 1}},
        {"halves to even and units",
         "TxTemp=2.5\r\nDTMFDelay=3.5\r\nSerialDelay=0.5ms\r\nComPort=abc\r\n",
         {4, 2, 0, 0, 0, 0}},
        // A pause beyond what its menu allows would freeze the program.
        {"pauses beyond their limits read 0",
         "TxTemp=10001\r\nDTMFDelay=-1\r\nSerialDelay=2000000000\r\n",
         {0, 0, 0, 0, 0, 0}},
        {"out of range reads 0",
         "ComPort=40000\r\nDTMFComPort=-40000\r\nWhichSend=1000000\r\nTxTemp=99999999999999999999\r\nSerialDelay=-"
         "30000000000\r\n",
         {0, 0, 0, 0, 0, 0}},
        {"edges of the range",
         "ComPort=32767\r\nDTMFComPort=-32768\r\nTxTemp=10000\r\nSerialDelay=1\r\n",
         {0, 10000, 0, 32767, -32768, 1}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("verivi.ini", "[Main]\r\n" + c.main);
        EXPECT_EQ(ReadLinkValues(dir.file("verivi.ini")), c.expected) << c.name;
    }
}

TEST(LinkValues, ApplyCopiesIntoTheLinkSettings)
{
    ApplyLinkValues({11, 22, 2, 5, 6, 33});
    EXPECT_EQ(Declarations::DTMFDigitDelay, 11);
    EXPECT_EQ(Declarations::TxTemp, 22);
    EXPECT_EQ(Declarations::WhichSend, 2);
    EXPECT_EQ(Declarations::ComPort, 5);
    EXPECT_EQ(Declarations::DTMFComPort, 6);
    EXPECT_EQ(Declarations::SerialDelay, 33);
    // These settings are program-wide, so they are put back to the empty values before later tests
    // run.
    ApplyLinkValues({});
}
