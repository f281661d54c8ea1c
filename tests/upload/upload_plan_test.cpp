// The fixed group order, the DTMF framing the plan gives each group, the
// progress steps counted from the groups, and the printed plan.
#include "upload/upload_plan.h"

#include <gtest/gtest.h>

using namespace Upload;

namespace {

Declarations::Store freshStore()
{
    Declarations::Store s;
    s.Terminator = "D";
    for (int p = 1; p <= 3; ++p)
        s.CurrentPortUnlock[p] = std::to_string(p) + "23";
    s.Lock = "99";
    return s;
}

const Group& group(const std::vector<Group>& plan, int number) { return plan.at(size_t(number - 1)); }

} // namespace

TEST(UploadPlan, TheTwentySixGroupsInTheirOrderWithTheirClosing)
{
    const auto& groups = order();
    ASSERT_EQ(groups.size(), 26u);
    for (size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i].number, int(i) + 1);
    EXPECT_STREQ(groups[0].name, "Remote-base memories");
    EXPECT_STREQ(groups[25].name, "CW identifiers");
    const std::map<int, Closing> special = {{2, Closing::OwnFraming},  {12, Closing::ForgetUnlock},
                                            {18, Closing::OwnFraming}, {19, Closing::OwnFraming},
                                            {24, Closing::LeftOpen},   {25, Closing::LeftOpen}};
    for (const GroupEntry& g : groups) {
        const auto it = special.find(g.number);
        EXPECT_EQ(g.closing, it == special.end() ? Closing::LockCode : it->second) << g.number;
    }
}

TEST(UploadPlan, CodeChangesFrameThemselvesUnderTheirPortsUnlockCode)
{
    Declarations::Store s = freshStore();
    const auto plan = buildPlan(Context{s, true});
    const Group& unlocks = group(plan, 18);
    ASSERT_EQ(unlocks.items.size(), 3u);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(unlocks.items[size_t(p - 1)].unlockPort, p);
        EXPECT_TRUE(unlocks.items[size_t(p - 1)].ownFraming);
    }
    EXPECT_TRUE(group(plan, 2).items.at(0).ownFraming);
    EXPECT_EQ(group(plan, 19).items.at(0).unlockPort, 1);
    // An ordinary group takes port 1's unlock and is closed at its end.
    for (const Item& item : group(plan, 22).items) {
        EXPECT_EQ(item.unlockPort, 1);
        EXPECT_FALSE(item.ownFraming || item.lockAfter) << item.name;
    }
}

TEST(UploadPlan, StepsComeFromTheGroupsAndTheAutopatchBoardAddsItsItems)
{
    // The autopatch board adds its items to group 22 and nothing elsewhere.
    Declarations::Store s = freshStore();
    const int without = totalSteps(buildPlan(Context{s, true}));
    s.HasZE7 = true;
    const int with = totalSteps(buildPlan(Context{s, true}));
    EXPECT_EQ(with - without, 307);
    EXPECT_EQ(totalSteps({group(buildPlan(Context{s, true}), 22)}), 12 + 307);
    // A selective upload takes the same steps.
    EXPECT_EQ(totalSteps(buildPlan(Context{s, false})), with);
}

TEST(UploadPlan, SelectiveUploadSelectsChangedItemsAndNeverTheCodeChanges)
{
    Declarations::Store s = freshStore();
    s.DR1SelectChanged = Declarations::Changed;
    s.NewLockChanged = Declarations::Changed;
    s.NewLock = "55";
    std::vector<std::string> selected;
    for (const Group& g : buildPlan(Context{s, false}))
        for (const Item& item : g.items)
            if (item.selected)
                selected.push_back(item.name);
    EXPECT_EQ(selected, std::vector<std::string>{"DR1Select"});
}

TEST(UploadPlan, NamesTheFirstSelectedItemHoldingAControlCharacter)
{
    Declarations::Store s = freshStore();
    s.ISDSelect = "1\r2";
    s.PreAccessPrefix = std::string("7\x01", 2); // not selected: does not count
    const auto changesOnly = buildPlan(Context{s, false});
    EXPECT_EQ(itemWithControlCharacter(changesOnly), nullptr);
    s.ISDSelectChanged = Declarations::Changed;
    const auto plan = buildPlan(Context{s, false});
    const Item* bad = itemWithControlCharacter(plan);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->name, "ISDSelect");
    EXPECT_EQ(itemWithControlCharacter(buildPlan(Context{s, true}))->name, "PreAccessPrefix");
    EXPECT_TRUE(hasControlCharacter("\x7f"));
    EXPECT_FALSE(hasControlCharacter("1*2090 #ABCD"));
}

TEST(UploadPlan, PrintsOneLinePerCommandLineOrKeyList)
{
    Declarations::Store s = freshStore();
    s.NewLock = "4567";
    const std::vector<Group> plan = {buildGroup(order()[18], Context{s, true}),
                                     buildGroup(order()[21], Context{s, false})};
    EXPECT_EQ(print({plan[0]}, Mode::Serial),
              "group 19 New lock code | own framing\n"
              "  NewLock | steps 1 | flags 1 | no interrupt test\n"
              "    \"1*90104567\" ack\n");
    EXPECT_EQ(print({plan[0]}, Mode::Dtmf),
              "group 19 New lock code | own framing\n"
              "  NewLock | steps 1 | flags 1 | no interrupt test | unlock 1 | own framing\n"
              "    11 9 0 1 0 4 5 6 7 D\n");
    const std::string selective = print({plan[1]}, Mode::Serial);
    EXPECT_NE(selective.find("  PatchMute | steps 1 | not selected\n"), std::string::npos) << selective;
}

TEST(UploadPlan, CompleteUploadTotalsForEachSetOfOptions)
{
    struct Case {
        bool rtc, ze7, eeprom, dvr;
        int total;
    };
    // The dialog's four totals assume external EEPROM and the voice-recorder
    // tables; the bare controller takes 671.
    for (const Case c : {Case{false, false, true, true, 703},
                         {true, false, true, true, 793},
                         {false, true, true, true, 1010},
                         {true, true, true, true, 1100},
                         {false, false, false, false, 671},
                         {false, false, true, false, 701},
                         {false, false, false, true, 673}}) {
        Declarations::Store s = freshStore();
        s.HasRTC = c.rtc;
        s.HasZE7 = c.ze7;
        s.HasEEPROM = c.eeprom;
        s.DVRWrite = c.dvr;
        EXPECT_EQ(totalSteps(buildPlan(Context{s, true})), c.total) << c.rtc << c.ze7 << c.eeprom << c.dvr;
    }
}
