// The fixed group order, the DTMF framing the plan gives each group, the
// progress steps counted from the groups, and the printed plan.
#include "upload/upload_plan.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Upload;

namespace {

// Gives every code item a valid DTMF value: terminator D, unlock codes 123, 223 and 323 for ports
// 1 to 3, and lock 99. Only the change a case makes can then be refused.
Declarations::Store freshStore()
{
    Declarations::Store s;
    s.Terminator = "D";
    for (int p = 1; p <= 3; ++p)
        s.CurrentPortUnlock[p] = std::to_string(p) + "23";
    s.Lock = "99";
    return s;
}

// Group numbers start at 1; at() throws on a number outside the plan instead of reading past it.
const Group& group(const std::vector<Group>& plan, int number) { return plan.at(size_t(number - 1)); }

} // namespace

TEST(UploadPlan, TheTwentySixGroupsInTheirOrderWithTheirClosing)
{
    // Holds exactly 26 entries, numbered 1 to 26 in sending order.
    const auto& groups = order();
    ASSERT_EQ(groups.size(), 26u);
    for (size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i].number, int(i) + 1);
    EXPECT_STREQ(groups[0].name, "Remote-base memories");
    EXPECT_STREQ(groups[25].name, "CW identifiers");
    // Any group not listed here closes with the lock code.
    const std::map<int, Closing> special = {{2, Closing::OwnFraming},  {12, Closing::ForgetUnlock},
                                            {18, Closing::OwnFraming}, {19, Closing::OwnFraming},
                                            {24, Closing::LeftOpen},   {25, Closing::LeftOpen}};
    for (const GroupEntry& g : groups) {
        const auto it = special.find(g.number);
        // Streaming the number names the failing group.
        EXPECT_EQ(g.closing, it == special.end() ? Closing::LockCode : it->second) << g.number;
    }
}

TEST(UploadPlan, CodeChangesFrameThemselvesUnderTheirPortsUnlockCode)
{
    Declarations::Store s = freshStore();
    // true means a complete upload, which is needed here for the code-change groups to hold items.
    const auto plan = buildPlan(Context{s, true});
    // Group 18 holds one item per port; each item frames itself under its own port's unlock code.
    const Group& unlocks = group(plan, 18);
    ASSERT_EQ(unlocks.items.size(), 3u);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(unlocks.items[size_t(p - 1)].unlockPort, p);
        EXPECT_TRUE(unlocks.items[size_t(p - 1)].ownFraming);
    }
    EXPECT_TRUE(group(plan, 2).items.at(0).ownFraming);
    // The lock-code change in group 19 is sent under port 1's unlock.
    EXPECT_EQ(group(plan, 19).items.at(0).unlockPort, 1);
    // An ordinary group takes port 1's unlock and is closed at its end.
    for (const Item& item : group(plan, 22).items) {
        EXPECT_EQ(item.unlockPort, 1);
        // Neither frames itself nor locks after itself; the group's closing does that.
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
    // The board adds 307 steps. Group 22 alone goes from 12 to 319, so none of the steps land
    // elsewhere.
    EXPECT_EQ(with - without, 307);
    EXPECT_EQ(totalSteps({group(buildPlan(Context{s, true}), 22)}), 12 + 307);
    // A selective upload takes the same steps.
    EXPECT_EQ(totalSteps(buildPlan(Context{s, false})), with);
}

TEST(UploadPlan, SelectiveUploadSelectsChangedItemsAndNeverTheCodeChanges)
{
    Declarations::Store s = freshStore();
    // Both are flagged changed, yet only DR1Select is selected; a selective upload never takes a
    // code change, even a flagged one.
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

struct RefusalCase {
    const char* name;
    int group; // the group number the plan holds
    bool complete;
    Mode mode;
    std::function<void(Declarations::Store&)> set;
    const char* item; // "" when nothing is refused
    // Cases that name an item without a reason expect NotPrintable.
    Refused why = Refused::NotPrintable;
};

TEST(UploadPlan, FirstRefusalNamesTheItemThatMayNotGoOutAndWhy)
{
    using Declarations::Changed;
    using Declarations::Store;
    const auto dtmfTest = [](std::string v) {
        return [v](Store& s) {
            s.DTMFTestPrefix = v;
            s.DTMFTestPrefixChanged = Changed;
        };
    };
    const auto month = [](std::string m) {
        return [m](Store& s) {
            s.MonthToRun[4] = m;
            s.SetPointChanged[4] = Changed;
        };
    };
    // Both weeks are valid, so only the months decide the outcome.
    const auto dst = [](std::string start, std::string stop) {
        return [start, stop](Store& s) {
            s.DSTMonthStart = start;
            s.DSTWeekStart = "2";
            s.DSTMonthStop = stop;
            s.DSTWeekStop = "1";
            s.DSTChanged = Changed;
        };
    };
    const auto autoDial = [](std::string v) {
        return [v](Store& s) {
            s.HasZE7 = true;
            s.AutoDial[7] = v;
            s.AutoDialChanged[7] = Changed;
        };
    };
    // Several cases show that only selected items are checked. PreAccessPrefix holds a control
    // byte but is unflagged; lock codes are skipped outside a complete upload; blank autodial
    // passes in tones but not on the line; a missing month is refused only in tones.
    const RefusalCase cases[] = {
        {"control character", 22, false, Mode::Serial, dtmfTest("12\n34"), "DTMFTestPrefix"},
        {"control character in tones", 22, false, Mode::Dtmf, dtmfTest("12\r"), "DTMFTestPrefix"},
        {"DEL", 22, false, Mode::Serial, dtmfTest("1\x7f"), "DTMFTestPrefix"},
        {"Latin-1 byte", 22, false, Mode::Serial, dtmfTest("1\xe9"), "DTMFTestPrefix"},
        {"Latin-1 byte in tones", 22, false, Mode::Dtmf, dtmfTest("\xa0"), "DTMFTestPrefix"},
        {"printable", 22, false, Mode::Serial, dtmfTest("1 ~#"), ""},
        {"not selected", 22, false, Mode::Serial, [](Store& s) { s.PreAccessPrefix = std::string("7\x01", 2); }, ""},
        {"pending unlock code", 18, true, Mode::Serial, [](Store& s) { s.NewPortUnlock[2] = "12E4"; },
         "NewPortUnlock(2)", Refused::NotDtmfKeys},
        {"current unlock code as sent", 18, true, Mode::Dtmf, [](Store& s) { s.CurrentPortUnlock[3] = "1 3"; },
         "NewPortUnlock(3)", Refused::NotDtmfKeys},
        {"lower-case key", 19, true, Mode::Serial, [](Store& s) { s.NewLock = "9a"; }, "NewLock", Refused::NotDtmfKeys},
        {"code changes only in a complete upload", 19, false, Mode::Serial, [](Store& s) { s.NewLock = "9a"; }, ""},
        {"terminator", 2, true, Mode::Dtmf, [](Store& s) { s.NewTerminator = "E"; }, "NewTerminator",
         Refused::NotDtmfKeys},
        {"every key", 18, true, Mode::Serial,
         [](Store& s) {
             // Every DTMF key, eight per code, is accepted; nine keys are refused as too many.
             s.NewPortUnlock[1] = "01234567";
             s.NewPortUnlock[2] = "89*#ABCD";
         },
         ""},
        // A pending code the next load would refuse once it is current.
        {"terminator of two keys", 2, true, Mode::Serial, [](Store& s) { s.NewTerminator = "99"; }, "NewTerminator",
         Refused::TooManyKeys},
        {"terminator of two keys in tones", 2, true, Mode::Dtmf, [](Store& s) { s.NewTerminator = "12"; },
         "NewTerminator", Refused::TooManyKeys},
        {"lock code of five keys", 19, true, Mode::Serial, [](Store& s) { s.NewLock = "12345"; }, "NewLock",
         Refused::TooManyKeys},
        {"lock code of four keys", 19, true, Mode::Dtmf, [](Store& s) { s.NewLock = "1234"; }, ""},
        {"unlock code of nine keys in tones", 18, true, Mode::Dtmf, [](Store& s) { s.NewPortUnlock[1] = "123456789"; },
         "NewPortUnlock(1)", Refused::TooManyKeys},
        {"unlock code of nine keys", 18, true, Mode::Serial, [](Store& s) { s.NewPortUnlock[3] = "A23456789"; },
         "NewPortUnlock(3)", Refused::TooManyKeys},
        {"too long, only in a complete upload", 19, false, Mode::Serial, [](Store& s) { s.NewLock = "12345"; }, ""},
        {"pending lock code equal to the terminator", 19, true, Mode::Serial, [](Store& s) { s.NewLock = "D"; },
         "NewLock", Refused::LockIsTerminator},
        {"pending lock code equal to the terminator in tones", 19, true, Mode::Dtmf,
         [](Store& s) {
             // In tones, a lock code equal to the current terminator is refused.
             s.Terminator = "C";
             s.NewLock = "C";
         },
         "NewLock", Refused::LockIsTerminator},
        {"pending terminator equal to the lock code", 2, true, Mode::Dtmf,
         [](Store& s) {
             // A pending terminator equal to the current lock code is refused and named as
             // NewTerminator.
             s.Lock = "9";
             s.NewTerminator = "9";
         },
         "NewTerminator", Refused::LockIsTerminator},
        {"both pending and equal", 19, true, Mode::Serial,
         [](Store& s) {
             // When both are pending and equal, group 19 names NewLock.
             s.NewTerminator = "#";
             s.NewLock = "#";
         },
         "NewLock", Refused::LockIsTerminator},
        {"lock code equal to the terminator the run replaces", 19, true, Mode::Serial,
         [](Store& s) {
             // The pending # replaces D, so a lock code of D is compared with the terminator in
             // force after the run and passes.
             s.NewTerminator = "#";
             s.NewLock = "D";
         },
         ""},
        {"current lock code equal to the current terminator, nothing pending", 19, true, Mode::Serial,
         [](Store& s) { s.Lock = "D"; }, ""},
        {"the same in the terminator's group", 2, true, Mode::Dtmf, [](Store& s) { s.Lock = "D"; }, ""},
        {"a pending lock code that parts them", 19, true, Mode::Serial,
         [](Store& s) {
             // The current codes clash, but the pending lock code 5 separates them, so nothing is
             // refused.
             s.Lock = "D";
             s.NewLock = "5";
         },
         ""},
        {"autodial", 22, false, Mode::Serial, autoDial("555-1212"), "AutoDial(7)", Refused::NotDtmfKeys},
        {"autodial of blanks on the line", 22, false, Mode::Serial, autoDial("  "), "AutoDial(7)",
         Refused::NotDtmfKeys},
        {"autodial of blanks played as 0", 22, false, Mode::Dtmf, autoDial("  "), ""},
        {"free autodial slot", 22, false, Mode::Serial, autoDial(""), ""},
        {"toll entry", 22, false, Mode::Dtmf,
         [](Store& s) {
             // X is not a DTMF key.
             s.HasZE7 = true;
             s.TollRestrict[3] = "1900X";
             s.TollRestrictChanged[3] = Changed;
         },
         "TollRestrict(3)", Refused::NotDtmfKeys},
        {"month NONE in tones", 10, false, Mode::Dtmf, month("NONE"), "SetPoint(4)", Refused::NoMonth},
        {"empty month in tones", 10, false, Mode::Dtmf, month(""), "SetPoint(4)", Refused::NoMonth},
        {"month NONE on the line", 10, false, Mode::Serial, month("NONE"), ""},
        {"every month in tones", 10, false, Mode::Dtmf, month("0"), ""},
        {"December in tones", 10, false, Mode::Dtmf, month("12"), ""},
        {"daylight-saving start month NONE in tones", 10, false, Mode::Dtmf, dst("NONE", "11"), "DSTMonths",
         Refused::NoDstMonth},
        {"daylight-saving stop month empty in tones", 10, false, Mode::Dtmf, dst("3", ""), "DSTMonths",
         Refused::NoDstMonth},
        {"daylight-saving month NONE on the line", 10, false, Mode::Serial, dst("NONE", ""), ""},
        {"daylight-saving months in tones", 10, false, Mode::Dtmf, dst("3", "11"), ""},
        {"daylight-saving rule disabled in tones", 10, false, Mode::Dtmf, dst("0", "0"), ""},
    };
    for (const RefusalCase& c : cases) {
        Declarations::Store s = freshStore();
        c.set(s);
        // Only the case's own group is built, taken from order() and given the case's upload kind.
        const std::vector<Group> plan = {buildGroup(order().at(size_t(c.group - 1)), Context{s, c.complete})};
        const auto refusal = FirstRefusal(plan, c.mode);
        if (std::string(c.item).empty()) {
            // gtest streams the message only on failure, when refusal holds a value, so the
            // dereference is reached only then.
            EXPECT_FALSE(refusal) << c.name << ": " << refusal->item->name;
            continue;
        }
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->item->name, c.item) << c.name;
        EXPECT_EQ(refusal->why, c.why) << c.name;
        const std::string text = RefusalText(*refusal);
        EXPECT_NE(text.find(std::string(" of ") + c.item + " "), std::string::npos) << text;
        // Every refusal ends with the same two closing sentences after a blank line.
        EXPECT_TRUE(text.ends_with("\r\n\r\nNothing was sent. Please correct the value and try again.")) << text;
    }
}

TEST(UploadPlan, FirstRefusalIsTheFirstInSendingOrder)
{
    Declarations::Store s = freshStore();
    // ISDSelect holds a CR, and NewLock holds X, which is not a DTMF key.
    s.ISDSelect = "1\r2"; // group 22, after the lock code
    s.ISDSelectChanged = Declarations::Changed;
    s.NewLock = "X";
    const auto completePlan = buildPlan(Context{s, true});
    const auto complete = FirstRefusal(completePlan, Mode::Serial);
    ASSERT_TRUE(complete);
    // In a complete upload, group 19 is sent before group 22, so NewLock is the first refusal.
    EXPECT_EQ(complete->item->name, "NewLock");
    const auto changesOnlyPlan = buildPlan(Context{s, false});
    const auto changesOnly = FirstRefusal(changesOnlyPlan, Mode::Serial);
    ASSERT_TRUE(changesOnly);
    // In a selective upload the lock change is not selected, so the first refusal becomes
    // ISDSelect.
    EXPECT_EQ(changesOnly->item->name, "ISDSelect");
}

TEST(UploadPlan, PrintsOneLinePerCommandLineOrKeyList)
{
    Declarations::Store s = freshStore();
    s.NewLock = "4567";
    // Indexes 18 and 21 are groups 19 and 22; the second group is built for a selective upload.
    const std::vector<Group> plan = {buildGroup(order()[18], Context{s, true}),
                                     buildGroup(order()[21], Context{s, false})};
    // On the serial line the item is one command line with an acknowledgement.
    EXPECT_EQ(print({plan[0]}, Mode::Serial),
              "group 19 New lock code | own framing\n"
              "  NewLock | steps 1 | flags 1 | no interrupt test\n"
              "    \"1*90104567\" ack\n");
    // In tones, the same item becomes a key list ending with freshStore's terminator D, and its
    // unlock port and framing are printed too.
    EXPECT_EQ(print({plan[0]}, Mode::Dtmf),
              "group 19 New lock code | own framing\n"
              "  NewLock | steps 1 | flags 1 | no interrupt test | unlock 1 | own framing\n"
              "    11 9 0 1 0 4 5 6 7 D\n");
    const std::string selective = print({plan[1]}, Mode::Serial);
    // An unflagged item in a selective upload prints only its steps and "not selected".
    EXPECT_NE(selective.find("  PatchMute | steps 1 | not selected\n"), std::string::npos) << selective;
}

// From the bare 671, EEPROM adds 30 (701) and the recorder tables add 2 (673); together they make
// 703. RTC then adds 90 (793), and the autopatch board adds 307 (1010); all four make 1100.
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
        // The flags stream as 0 or 1, which identifies the failing set.
        EXPECT_EQ(totalSteps(buildPlan(Context{s, true})), c.total) << c.rtc << c.ze7 << c.eeprom << c.dvr;
    }
}
