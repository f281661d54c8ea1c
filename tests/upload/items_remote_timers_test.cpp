// Remote-base memories and setup, port, auxiliary, general and kerchunk
// timers: store values in, exact lines and keys out.
#include "item_table.h"

using namespace Upload;
using namespace item_table;

namespace {

// Fills memory m with prefix "A1", frequency "1465201", tone "12", tone mode "1" and radio mode
// "2".
void memory(Declarations::Store& s, int m)
{
    s.RemoteBasePrefix = "A1";
    s.FreqString[m] = "1465201";
    s.CTCSS[m] = "12";
    s.CTCSSMode[m] = "1";
    s.RadioMode[m] = "2";
}

} // namespace

TEST(RemoteTimerItems, StoreValuesGiveTheirLinesAndKeys)
{
    // clang-format off
    run({
        {"memory in use: four rows, the prefix before each tone row", false,
         [](auto& s) {
             // Each row is "1**222" plus the row digit plus its value, and the last line stores
             // the memory as "1*2086" + "5". In keys, the prefix "A 1" comes before each row, and
             // each row's keys are its row digit and value.
             memory(s, 5);
             changed(s.RemoteMemoryChanged[5]);
         },
         "RemoteMemory(5)", 1, {"1**22211465201", "1**2222121", "1**22232", "1*20865"},
         "A 1 1 1 4 6 5 2 0 1 D A 1 2 1 2 1 D A 1 3 2 D 11 2 0 8 6 5 D"},
        {"memory 40 of the RTC board", true,
         [](auto& s) {
             // Memory 40 needs the RTC board. With an empty prefix, each row's keys start straight
             // at the row digit.
             s.HasRTC = true;
             memory(s, 40);
             s.RemoteBasePrefix = "";
         },
         "RemoteMemory(40)", 1, {"1**22211465201", "1**2222121", "1**22232", "1*208640"},
         "1 1 4 6 5 2 0 1 D 2 1 2 1 D 3 2 D 11 2 0 8 6 4 0 D"},
        {"a field NONE: selected, nothing sent, flag cleared", false,
         [](auto& s) {
             // A field holding "NONE" leaves the item selected but with no lines and no keys.
             memory(s, 3);
             s.CTCSS[3] = "NONE";
             changed(s.RemoteMemoryChanged[3]);
         },
         "RemoteMemory(3)", 1, {}, ""},
        {"hang time 1 of port 2, no port key", false, [](auto& s) {
             // The port appears only on the serial line, "2*1000" + "1" + "50". The keys carry no
             // port digit.
             s.HangTime1[2] = "50";
             changed(s.HangTime1Changed[2]);
         },
         "HangTime1(2)", 3, {"2*1000150"}, "11 1 0 0 0 1 5 0 D"},
        {"hang time 3 of port 3", true, [](auto& s) { s.HangTime3[3] = "600"; }, "HangTime3(3)", 3,
         {"3*10003600"}, "11 1 0 0 0 3 6 0 0 D"},
        {"empty time-out goes out empty", true, [](auto&) {}, "TimeOut(1)", 3, {"1*1001"}, "11 1 0 0 1 D"},
        {"TOT reset", true, [](auto& s) { s.TOTReset[2] = "1"; }, "TOTReset(2)", 3, {"2*21221"},
         "11 2 1 2 2 1 D"},
        {"inactivity macro", true, [](auto& s) { s.InActivityMacro[1] = "105"; }, "InActivityMacro(1)", 3,
         {"1*2114105"}, "11 2 1 1 4 1 0 5 D"},
        {"announcement timer, last of the pass", true, [](auto& s) { s.AnnounceTime[3] = "NONE"; },
         "AnnounceTime(3)", 3, {"3*1020NONE"}, "11 1 0 2 0 N O N E D"},
        {"auxiliary timer 2: code 1014", false,
         [](auto& s) {
             s.AuxTime[2] = "50";
             changed(s.AuxTimeChanged[2]);
         },
         "AuxTime(2)", 4, {"1*101450"}, "11 1 0 1 4 5 0 D"},
        {"general timer 3 with its macro: one flag, two lines", false,
         [](auto& s) {
             // One flag selects both lines: the timer "1*1017" + "3" + "120" and its macro
             // "1*2092" + "3" + "90".
             s.GeneralTimer[3] = "120";
             s.GeneralTimerMacro[3] = "90";
             changed(s.GeneralTimerChanged[3]);
         },
         "GeneralTimer(3)", 5, {"1*10173120", "1*2092390"}, "11 1 0 1 7 3 1 2 0 D 11 2 0 9 2 3 9 0 D"},
        {"fan time", true, [](auto& s) { s.FanTime = "30"; }, "FanTime", 5, {"1*100430"}, "11 1 0 0 4 3 0 D"},
        {"fan select", true, [](auto& s) { s.FanSelect = "2"; }, "FanSelect", 5, {"1*21192"}, "11 2 1 1 9 2 D"},
        {"transmit delay", true, [](auto& s) { s.XmtDelay = "5"; }, "XmtDelay", 5, {"1*10225"}, "11 1 0 2 2 5 D"},
        {"time-out link", true, [](auto& s) { s.TimeoutLink = "0"; }, "TimeoutLink", 5, {"1*20510"},
         "11 2 0 5 1 0 D"},
        {"Yaesu type 4 is played as 2, sent as 4", false,
         [](auto& s) {
             // Yaesu type "4" goes out as "4" on the line but "2" in keys. The next row shows
             // types at 2 and below sent as stored in both.
             s.RadioType = "3";
             s.YaesuType = "4";
             changed(s.RemoteSetupChanged);
         },
         "RemoteSetup", 12, {"1*20833", "1*20844"}, "11 2 0 8 3 3 D 11 2 0 8 4 2 D"},
        {"Yaesu type 2 and below as stored", true,
         [](auto& s) {
             s.RadioType = "1";
             s.YaesuType = "1";
         },
         "RemoteSetup", 12, {"1*20831", "1*20841"}, "11 2 0 8 3 1 D 11 2 0 8 4 1 D"},
        {"prefix: serial as stored, tones trimmed", false,
         [](auto& s) {
             // The prefix line keeps " 12 " with its blanks, but the keys drop them.
             s.RemoteBasePrefix = " 12 ";
             changed(s.RemoteBasePrefixChanged);
         },
         "RemoteBasePrefix", 12, {"1*2060 12 "}, "11 2 0 6 0 1 2 D"},
        {"kerchunk timer of port 3", true, [](auto& s) { s.KerchunkTime[3] = "10"; }, "KerchunkTime(3)", 23,
         {"3*101810"}, "11 1 0 1 8 1 0 D"},
        {"kerchunk time-out of port 1", true, [](auto& s) { s.KerchunkTimeout[1] = "250"; },
         "KerchunkTimeout(1)", 23, {"1*1008250"}, "11 1 0 0 8 2 5 0 D"},
    });
    // clang-format on
}

TEST(RemoteTimerItems, RtcBoardMemoriesWaitAndPauseAsTheBoardAsks)
{
    Declarations::Store s = baseStore();
    s.HasRTC = true;
    memory(s, 5);
    memory(s, 25);
    struct {
        const char* firmware;
        bool complete;
        int m;
        Wait wait;
        // Columns: the wait on every line, the pause after each of the three rows, the pause
        // before and after the storing line, and the pause after the whole item.
        int rowAfter, storeBefore, storeAfter, itemAfter;
    } cases[] = {
        {"5.1", true, 5, Wait::Ack, 0, 0, 10, 100}, // main-board memory: the usual wait
        {"5.1", true, 25, Wait::Rtc, 100, 500, 210, 300},
        {"5.0", true, 25, Wait::Ack, 0, 500, 10, 300}, // older board firmware: the usual wait
        {"5.1", false, 25, Wait::Rtc, 100, 500, 210, 0}, // the pause after a memory is the complete upload's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " memory " + std::to_string(c.m));
        // Flags the memory so it is selected even in the selective row.
        s.RemoteMemoryChanged[c.m] = Declarations::Changed;
        const auto plan = buildPlan(Context{s, c.complete, c.firmware});
        const Item* item = find(plan, "RemoteMemory(" + std::to_string(c.m) + ")");
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->lines.size(), 4u);
        for (size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(item->lines[r].wait, c.wait);
            EXPECT_EQ(item->lines[r].pauseAfterMs, c.rowAfter);
            EXPECT_EQ(item->lines[r].pauseBeforeMs, 0);
        }
        EXPECT_EQ(item->lines[3].wait, c.wait);
        EXPECT_EQ(item->lines[3].pauseBeforeMs, c.storeBefore);
        EXPECT_EQ(item->lines[3].pauseAfterMs, c.storeAfter);
        EXPECT_EQ(item->pauseAfterMs, c.itemAfter);
    }
}

TEST(RemoteTimerItems, OrderStepsAndTheMemoryCountOfTheRtcBoard)
{
    Declarations::Store s = baseStore();
    auto names = [&](int group) {
        std::vector<std::string> out;
        for (const Item& item : buildGroup(order()[size_t(group - 1)], Context{s, true, ""}).items)
            out.push_back(item.name);
        return out;
    };
    const std::vector<std::string> pass1 = {"HangTime1(1)",    "HangTime2(1)",       "HangTime3(1)", "TimeOut(1)",
                                            "TOTReset(1)",     "TOTResetTimer(1)",   "IIDTime(1)",   "PIDTime(1)",
                                            "InActiveTime(1)", "InActivityMacro(1)", "DTMFTime(1)",  "CTCSSTime(1)",
                                            "IDSpeakTime(1)",  "AnnounceTime(1)"};
    const auto timers = names(3);
    // Group 3 has fourteen timers per port, 42 in all, and port 2's pass starts at index 14.
    ASSERT_EQ(timers.size(), 42u);
    EXPECT_EQ(std::vector<std::string>(timers.begin(), timers.begin() + 14), pass1);
    EXPECT_EQ(timers[14], "HangTime1(2)");
    EXPECT_EQ(names(4), (std::vector<std::string>{"AuxTime(1)", "AuxTime(2)", "AuxTime(3)"}));
    EXPECT_EQ(names(5).back(), "TimeoutLink");
    EXPECT_EQ(names(1).size(), 11u);
    EXPECT_EQ(names(1)[9], "RemoteMemory(10)");

    // One interrupt test and one step for the three hang times of a pass.
    const Group timerGroup = buildGroup(order()[2], Context{s, true, ""});
    // The first two hang times of a pass take no steps and no interrupt test, and the third
    // carries both for the three.
    EXPECT_EQ(timerGroup.items[0].steps + timerGroup.items[1].steps, 0);
    EXPECT_FALSE(timerGroup.items[0].interruptTest || timerGroup.items[1].interruptTest);
    EXPECT_TRUE(timerGroup.items[2].interruptTest);

    struct {
        int group;
        int without, withRtc;
    } steps[] = {{1, 11, 41}, {3, 36, 36}, {4, 3, 3}, {5, 10, 10}};
    for (const auto& c : steps) {
        s.HasRTC = false;
        EXPECT_EQ(totalSteps({buildGroup(order()[size_t(c.group - 1)], Context{s, true, ""})}), c.without) << c.group;
        s.HasRTC = true;
        EXPECT_EQ(totalSteps({buildGroup(order()[size_t(c.group - 1)], Context{s, true, ""})}), c.withRtc) << c.group;
    }
    EXPECT_EQ(names(1)[39], "RemoteMemory(40)");
}

TEST(RemoteTimerItems, SelectiveUploadSelectsOnlyTheChangedOnes)
{
    Declarations::Store s = baseStore();
    s.KerchunkTimeChanged[2] = Declarations::Changed;
    s.RemoteMemoryChanged[7] = Declarations::Changed;
    // Memory 11 is flagged but absent without the RTC board, so only two items end up selected, in
    // plan order.
    s.RemoteMemoryChanged[11] = Declarations::Changed; // not used without the RTC board
    std::vector<std::string> selected;
    for (const Group& g : buildPlan(Context{s, false, ""}))
        for (const Item& item : g.items)
            if (item.selected)
                selected.push_back(item.name);
    EXPECT_EQ(selected, (std::vector<std::string>{"RemoteMemory(7)", "KerchunkTime(2)"}));
}
