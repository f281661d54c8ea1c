/*
 * Checks DTMF memories and timing parameters and the DVR counters, and which memory and DVR keys
 * are read for a given piece of equipment.
 */
#include "dat_item_cases.h"

using namespace Declarations;
using namespace DatTesting;
using DatDtmfItems = DatItemTest;

namespace {
const char* const D = "DTMF";
std::string entry(const std::string& label, const std::string& key, const std::string& value, const std::string& d)
{
    return lines(label + " not valid -- DAT item: " + key, "Value received is '" + value + "'",
                 "Value has been defaulted to " + d);
}
} // namespace

TEST_F(DatDtmfItems, MemoriesAndParameters)
{
    // A memory is held as its digits joined by single blanks. Eleven digits, a lowercase b or the
    // word NONE is defaulted to NONE STORED, and the entry shows the value already spaced out, so
    // NONE appears as 'N O N E'. DVR values are kept as written, and a missing or empty one is
    // held as 0.
    run({
        item(D, "DTMF(3)", "123", {}, "1 2 3"),
        item(D, "DTMF(3)", "1  2   3 ", {}, "1 2 3"),
        item(D, "DTMF(3)", "NONE STORED", {}, "NONE STORED"),
        item(D, "DTMF(3)", std::nullopt, {}, "NONE STORED"),
        item(D, "DTMF(3)", "*#ABCD0987", {}, "* # A B C D 0 9 8 7"),
        item(D, "DTMF(3)", "12345678901", {entry("DTMF: Message 3", "DTMF(3)", "1 2 3 4 5 6 7 8 9 0 1", "NONE STORED")},
             "NONE STORED"),
        item(D, "DTMF(3)", "NONE", {entry("DTMF: Message 3", "DTMF(3)", "N O N E", "NONE STORED")}, "NONE STORED"),
        item(D, "DTMF(20)", "1b", {entry("DTMF: Message 20", "DTMF(20)", "1 b", "NONE STORED")}, "NONE STORED"),
        item(D, "DTMFDur", std::nullopt, {}, "1"),
        item(D, "DTMFDur", "0", {entry("DTMF: DTMF Parameters: Duration", "DTMFDur", "0", "100")}, "100"),
        item(D, "DTMFDur", "256", {entry("DTMF: DTMF Parameters: Duration", "DTMFDur", "256", "100")}, "100"),
        item(D, "DTMFDur", "NONE", {}, "NONE"),
        item(D, "DTMFDur", "007", {}, "007"),
        item(D, "DTMFDelay", "300", {entry("DTMF: DTMF Parameters: Delay", "DTMFDelay", "300", "100")}, "100"),
        item(D, "DTMFDelay", "255", {}, "255"),
        item("DVR", "DVRSeconds(1)", "abc", {}, "abc"),
        item("DVR", "DVRSeconds(64)", std::nullopt, {}, "0"),
        item("DVR", "DVRTracks(20)", "", {}, "0"),
        item("DVR", "DVRRowsUsed(7)", "65535", {}, "65535"),
    });
}

TEST_F(DatDtmfItems, CountsFollowTheEquipment)
{
    // Without an RTC, DTMF(21) and DTMF(50) are not read and stay empty, and DVRSeconds(65) stays
    // empty either way. The save still leaves all three keys in the file with their values.
    for (bool rtc : {false, true}) {
        SCOPED_TRACE(rtc ? "with RTC" : "without RTC");
        // Each pass starts from a reset state and writes its own file.
        ResetProgramState();
        store.DatFilePath = dir.file("test.dat");
        writeBaseline({{"Version", "HasRTC", rtc ? "1" : "0"},
                       {D, "DTMF(21)", "5"},
                       {D, "DTMF(50)", "6"},
                       {"DVR", "DVRSeconds(65)", "9"}});
        AnswerNo anyAnswer; // the larger equipment may find more items missing
        FileLoad();
        EXPECT_EQ(store.DTMF[21], rtc ? "5" : "");
        EXPECT_EQ(store.DTMF[50], rtc ? "6" : "");
        EXPECT_EQ(store.DVRSeconds[65], "");
        ASSERT_TRUE(FileWrite());
        EXPECT_EQ(fileValue(D, "DTMF(21)"), "5");
        EXPECT_EQ(fileValue("DVR", "DVRSeconds(65)"), "9");
    }
}
