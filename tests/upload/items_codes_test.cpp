// The access-code, regeneration, autopatch and special-code items: store
// values in, exact serial lines and DTMF keys out.
#include "temp_folder.h"
#include "upload/items.h"
#include "upload/upload_plan.h"

#include "store/settings_file.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include <functional>

using namespace Upload;

namespace {

// Every case starts from this store, so its values show up in the expected output. It has
// terminator "D", lock "99", and current unlock codes "123", "223" and "323" for ports 1 to 3.
// That is why, for example, the resent port-3 code reads "3*9000323" and most key lists close with
// "D".
Declarations::Store baseStore()
{
    Declarations::Store s;
    s.Terminator = "D";
    s.Lock = "99";
    for (int p = 1; p <= 3; ++p)
        s.CurrentPortUnlock[p] = std::to_string(p) + "23";
    return s;
}

// Scans every group's items and returns the first whose name matches exactly, or nullptr when none
// does. Tests use nullptr to show an item was left out. The pointer goes into the plan, so the
// plan must outlive it.
const Item* find(const std::vector<Group>& plan, const std::string& name)
{
    for (const Group& g : plan)
        for (const Item& item : g.items)
            if (item.name == name)
                return &item;
    return nullptr;
}

// Keeps only each line's text, in order, so a case can compare the serial output without the wait
// and pause fields.
std::vector<std::string> texts(const Item& item)
{
    std::vector<std::string> out;
    for (const Line& l : item.lines)
        out.push_back(l.text);
    return out;
}

// One table row: the label, whether the upload is complete, the store edits to apply, the item to
// look up, and the exact lines and keys it must give.
struct Case {
    const char* label;
    // The rows with false are selective uploads, and each of them marks its item changed by
    // setting the item's flag to -1 so the item is selected.
    bool complete;
    std::function<void(Declarations::Store&)> set;
    const char* item;
    std::vector<std::string> lines;
    Keys keys;
};

using V = std::vector<std::string>;

// The first two rows differ only in the pending terminator. With none pending, "1*9020" is
// followed by the current "D". With "#" pending, the line and the second-last key carry "#", but
// the last key is still the old "D".
const Case cases[] = {
    {"terminator kept when none pending", true, [](auto&) {}, "NewTerminator", V{"", "", "", "1*9020D"},
     Keys{"11", "9", "0", "2", "0", "D", "D"}},
    {"pending terminator, old one closes", true, [](auto& s) { s.NewTerminator = "#"; }, "NewTerminator",
     V{"", "", "", "1*9020#"}, Keys{"11", "9", "0", "2", "0", "#", "D"}},
    {"unlock code of port 2", true, [](auto& s) { s.NewPortUnlock[2] = "7777"; }, "NewPortUnlock(2)", V{"2*90007777"},
     Keys{"11", "9", "0", "0", "0", "7", "7", "7", "7", "D"}},
    {"unlock code of port 3 resent", true, [](auto&) {}, "NewPortUnlock(3)", V{"3*9000323"},
     Keys{"11", "9", "0", "0", "0", "3", "2", "3", "D"}},
    {"pending lock code", true, [](auto& s) { s.NewLock = "4a"; }, "NewLock", V{"1*90104a"},
     Keys{"11", "9", "0", "1", "0", "4", "A", "D"}},
    {"regeneration of port 2, three lines", false,
     [](auto& s) {
         // The regeneration item sends three lines, each built from "1*21" plus a code, port "2"
         // and a value. With prefix "A5", port "13" and speech "1", they are "1*21042A5",
         // "1*2117213" and "1*211821".
         s.DTMFRegenChanged[2] = -1;
         s.DTMFRegenPrefix[2] = "A5";
         s.DTMFPort[2] = "13";
         s.DTMFSpeech[2] = "1";
     },
     "DTMFRegen(2)", V{"1*21042A5", "1*2117213", "1*211821"},
     Keys{"11", "2", "1", "0", "4", "2",  "A", "5", "D", "11", "2", "1", "1",
          "7",  "2", "1", "3", "D", "11", "2", "1", "1", "8",  "2", "1", "D"}},
    {"autodial slot 7 empty sends 0", true, [](auto& s) { s.HasZE7 = true; }, "AutoDial(7)", V{"1*21150070"},
     Keys{"11", "2", "1", "1", "5", "0", "0", "7", "0", "D"}},
    {"autodial blanks: serial as stored, tones 0", true,
     [](auto& s) {
         // HasZE7 must be on, otherwise the autodial item is not in the plan. The blank slot value
         // "  " goes out unchanged on the serial line, "1*2115200  ", while the keys carry a
         // single "0" after the slot digits.
         s.HasZE7 = true;
         s.AutoDial[200] = "  ";
     },
     "AutoDial(200)", V{"1*2115200  "}, Keys{"11", "2", "1", "1", "5", "2", "0", "0", "0", "D"}},
    {"toll restrict slot 100", false,
     [](auto& s) {
         // The toll-restrict line is "1*2056" plus the three-digit slot "100" plus the value
         // "976".
         s.HasZE7 = true;
         s.TollRestrict[100] = "976";
         s.TollRestrictChanged[100] = -1;
     },
     "TollRestrict(100)", V{"1*2056100976"}, Keys{"11", "2", "0", "5", "6", "1", "0", "0", "9", "7", "6", "D"}},
    {"answer code", true,
     [](auto& s) {
         s.HasZE7 = true;
         s.AnswerCode = "NONE";
     },
     "AnswerCode", V{"1*2057NONE"}, Keys{"11", "2", "0", "5", "7", "N", "O", "N", "E", "D"}},
    {"patch mute has no star", false,
     [](auto& s) {
         // The patch-mute line has no star: it is "1", then "270", then the value "1", giving
         // "12701".
         s.PatchMute = "1";
         s.PatchMuteChanged = -1;
     },
     "PatchMute", V{"12701"}, Keys{"2", "7", "0", "1", "D"}},
    {"wind direction: serial 2123, tones 2124", false,
     [](auto& s) {
         // This row and the next show that the serial code and the key code are swapped between
         // the two items. Wind direction sends 2123 on the line and 2124 in keys; DR1 select sends
         // 2124 and 2123.
         s.WindDirectionSelect = "2";
         s.WindDirectionSelectChanged = -1;
     },
     "WindDirectionSelect", V{"1*21232"}, Keys{"11", "2", "1", "2", "4", "2", "D"}},
    {"DR1 select: serial 2124, tones 2123", false,
     [](auto& s) {
         s.DR1Select = "1";
         s.DR1SelectChanged = -1;
     },
     "DR1Select", V{"1*21241"}, Keys{"11", "2", "1", "2", "3", "1", "D"}},
    {"terminator of another key", false,
     [](auto& s) {
         // With the store's terminator switched to "#", the item closes its keys with "#". The
         // closing key therefore follows the current terminator, not a fixed "D".
         s.Terminator = "#";
         s.VoiceResponse = "0";
         s.VoiceResponseChanged = -1;
     },
     "VoiceResponse", V{"1*21350"}, Keys{"11", "2", "1", "3", "5", "0", "#"}},
    {"empty value sent as it is", true, [](auto&) {}, "ISDSelect", V{"1*7007"}, Keys{"11", "7", "0", "0", "7", "D"}},
};

} // namespace

TEST(CodeItems, StoreValuesGiveTheirLinesAndKeys)
{
    for (const Case& c : cases) {
        // Labels any failure with the row it came from. Each row also builds on a fresh copy of
        // the base store, so one row's edits cannot reach the next.
        SCOPED_TRACE(c.label);
        Declarations::Store s = baseStore();
        c.set(s);
        const auto plan = buildPlan(Context{s, c.complete});
        const Item* item = find(plan, c.item);
        // ASSERT ends this test at the first missing item instead of dereferencing null below.
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->selected);
        EXPECT_EQ(texts(*item), c.lines);
        EXPECT_EQ(item->keys, c.keys);
    }
}

TEST(CodeItems, WaitsAndPauses)
{
    Declarations::Store s = baseStore();
    // HasZE7 is set so that the toll-restrict and autodial items exist to be checked.
    s.HasZE7 = true;
    const auto plan = buildPlan(Context{s, true});
    const Item& terminator = *find(plan, "NewTerminator");
    // The terminator item has four lines. The first three wait for nothing, the third pauses 200
    // ms after it, and only the fourth waits for an acknowledgement.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(terminator.lines[size_t(i)].wait, Wait::None);
    EXPECT_EQ(terminator.lines[2].pauseAfterMs, 200);
    EXPECT_EQ(terminator.lines[3].wait, Wait::Ack);
    EXPECT_FALSE(terminator.interruptTest);
    EXPECT_EQ(find(plan, "TollRestrict(1)")->lines[0].pauseAfterMs, 100);
    EXPECT_EQ(find(plan, "AutoDial(1)")->lines[0].pauseAfterMs, 0);
}

TEST(CodeItems, WithoutTheAutopatchBoardOnlyTheBoardsItemsAreLeftOut)
{
    Declarations::Store s = baseStore();
    // The board's flag is absent here. Even with EnablePatch flagged changed, it is never
    // selected, while the flagged pre-access prefix is.
    s.EnablePatchChanged = -1;
    s.PreAccessPrefixChanged = -1;
    const auto plan = buildPlan(Context{s, false});
    EXPECT_EQ(find(plan, "APHangUpPrefix"), nullptr);
    EXPECT_EQ(find(plan, "AutoDial(1)"), nullptr);
    EXPECT_EQ(find(plan, "APTimeOut"), nullptr);
    // The enable-patch item stays in the order with its step, never selected.
    ASSERT_NE(find(plan, "EnablePatch"), nullptr);
    EXPECT_FALSE(find(plan, "EnablePatch")->selected);
    EXPECT_TRUE(find(plan, "PreAccessPrefix")->selected);
}

TEST(CodeItems, AcknowledgedCodeChangeMakesTheCodeCurrentAndWritesBothKeys)
{
    TempFolder dir;
    Declarations::Store s = baseStore();
    s.DatFilePath = dir.file("c.dat");
    dir.write("c.dat", "[Unlock]\r\nLock=99\r\nNewLock=55\r\n");
    s.NewLock = "55";
    s.NewLockChanged = -1;
    // Builds the lock-code item from a store that has "55" pending. at(0) throws if no item is
    // returned, which fails the test.
    const Item item = Items::newLockCode(Context{s, true}).at(0);
    // Building the item changes nothing.
    EXPECT_EQ(s.Lock, "99");
    // An empty string from onSent means the code was stored. The pending code then becomes current
    // in the store and in the dat file, and the NewLock key is emptied in both.
    EXPECT_EQ(item.onSent(), "");
    EXPECT_EQ(s.Lock, "55");
    EXPECT_EQ(s.NewLock, "");
    EXPECT_EQ(Declarations::ReadSetting("Unlock", "Lock", s.DatFilePath), "55");
    EXPECT_EQ(Declarations::ReadSetting("Unlock", "NewLock", s.DatFilePath), "");

    // Nothing pending: the current code is written back unchanged.
    Declarations::Store t = baseStore();
    t.DatFilePath = s.DatFilePath;
    // With no unlock code pending for port 2, sending keeps the current "223". It writes that
    // value back and still writes a NewPortUnlock(2) key into the file.
    Items::newUnlockCode(Context{t, true}, 2).at(0).onSent();
    EXPECT_EQ(t.CurrentPortUnlock[2], "223");
    EXPECT_EQ(Declarations::ReadSetting("Unlock", "CurrentPortUnlock(2)", t.DatFilePath), "223");
    EXPECT_TRUE(dir.read("c.dat").find("NewPortUnlock(2)=") != std::string::npos);
}

TEST(CodeItems, AFileThatCannotTakeTheAcknowledgedCodeSaysWhy)
{
    TempFolder dir;
    Declarations::Store s = baseStore();
    // The file sits in a subfolder that does not exist, so writing it must fail with ENOENT.
    s.DatFilePath = dir.file("gone/c.dat"); // its folder is not there
    s.NewTerminator = "C";
    const Item item = Items::newTerminator(Context{s, true}).at(0);
    // onSent reports the failure as the system's error text for ENOENT.
    EXPECT_EQ(item.onSent(), std::strerror(ENOENT));
    // The controller took it: current all the same, for the next save.
    EXPECT_EQ(s.Terminator, "C");
    EXPECT_EQ(s.NewTerminator, "");
}

TEST(CodeItems, ResetKeys)
{
    Declarations::Store s = baseStore();
    s.Terminator = "C";
    // The reset keys are a fixed "11 2 1 9 9 9" followed by the current terminator, here "C".
    EXPECT_EQ(Items::resetKeys(Context{s, true}), (Keys{"11", "2", "1", "9", "9", "9", "C"}));
}
