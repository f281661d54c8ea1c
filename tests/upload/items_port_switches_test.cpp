// The port switch and port setting items: store values in, exact serial
// lines and DTMF keys out, the per-port tail-message flag and the framing of
// a port's pass.
#include "item_cases.h"
#include "upload/items.h"

using namespace Upload;
using namespace item_cases;

namespace {

using V = std::vector<std::string>;

// K turns a space-separated key string into the Keys list, and check runs one row the same way as
// the other item tables.
const Case cases[] = {
    {"receive enable of port 2 leads with 1", false,
     [](auto& s) {
         // The receive enable leads with "1" whatever the port, so port 2 gives "12101". Transmit
         // enable leads with the port number instead: "22110".
         s.RxEnable[2] = "1";
         s.RxEnableChanged[2] = -1;
     },
     "RxEnable(2)", V{"12101"}, K("2 10 1 D")},
    {"transmit enable of port 2 leads with the port", false,
     [](auto& s) {
         s.TxEnable[2] = "0";
         s.TxEnableChanged[2] = -1;
     },
     "TxEnable(2)", V{"22110"}, K("2 11 0 D")},
    {"full duplex and tone access lead with 1", true, [](auto& s) { s.FDup[3] = "1"; }, "FDup(3)", V{"13141"},
     K("3 14 1 D")},
    {"tone access", true, [](auto& s) { s.PLAccess[1] = "0"; }, "PLAccess(1)", V{"11120"}, K("1 12 0 D")},
    {"the other switches", true, [](auto& s) { s.COSClose[3] = "1"; }, "COSClose(3)", V{"33221"}, K("3 22 1 D")},
    {"speech override", true, [](auto& s) { s.SpeechOverride[1] = "1"; }, "SpeechOverride(1)", V{"11201"},
     K("1 20 1 D")},
    {"tone-encode courtesy tone", true, [](auto& s) { s.CTCSSCT[1] = "1"; }, "CTCSSCT(1)", V{"1*20881"},
     K("*2088 1 D")},
    {"tail-message selection", true, [](auto& s) { s.TailMessageNum[2] = "3"; }, "TailMessageNum(2)", V{"2*21113"},
     K("*2111 3 D")},
    {"tail counter key by key", true, [](auto& s) { s.TailCounter[1] = "12"; }, "TailCounter(1)", V{"1*211212"},
     K("*2112 12 D")},
    {"tone-encode polarity", true, [](auto& s) { s.PLEncodePolarity[3] = "0"; }, "PLEncodePolarity(3)", V{"3*10210"},
     K("*1021 0 D")},
    {"ID start select", true, [](auto& s) { s.IDStartSelect[2] = "1"; }, "IDStartSelect(2)", V{"2*21211"},
     K("*2121 1 D")},
    {"tail-message macros of port 3, the third slot twice", false,
     [](auto& s) {
         // Port 3 sends one line per slot, "3*2110" + slot + value, and its third slot twice. Port
         // 1's slot 3 is not sent.
         s.P3MessageNum[1] = "10";
         s.P3MessageNum[2] = "20";
         s.P3MessageNum[3] = "105";
         s.P1MessageNum[3] = "1"; // another port's slot: not sent
         s.MessageNumChanged[3] = -1;
     },
     "MessageNum(3)", V{"3*2110110", "3*2110220", "3*21103105", "3*21103105"},
     K("*2110 1 10 D *2110 2 20 D *2110 3 105 D *2110 3 105 D")},
    {"signal-strength thresholds: other codes over the air", false,
     [](auto& s) {
         // On the serial line the low and high thresholds use "*21301" and "*21302". The keys use
         // "*27281" and "*27282".
         s.RSSILow[2] = "50";
         s.RSSIHigh[2] = "200";
         s.RSSIChanged[2] = -1;
     },
     "RSSI(2)", V{"2*2130150", "2*21302200"}, K("*27281 50 D *27282 200 D")},
    {"speech with the terminator", true, [](auto& s) { s.AllowTerminatorSpeech = "1"; }, "AllowTerminatorSpeech",
     V{"1*20911"}, K("*2091 1 D")},
    {"transmitter key select", true, [](auto& s) { s.TxKeySelect = "0"; }, "TxKeySelect", V{"1*21250"}, K("*2125 0 D")},
};

TEST(PortSwitchItems, StoreValuesGiveTheirLinesAndKeys)
{
    // check applies the row's edits, builds the plan, and compares the item's lines and keys
    // against the row.
    for (const Case& c : cases)
        check(c);
}

TEST(PortSwitchItems, AChangedTailMessageSlotSendsItsOwnPortOnly)
{
    Declarations::Store s;
    // Only port 2's slot flag is set in a selective upload, and it must select MessageNum(2)
    // alone.
    s.MessageNumChanged[2] = -1;
    const auto plan = buildPlan(Context{s, false, ""});
    EXPECT_EQ(selected(plan), V{"MessageNum(2)"});
    // The item's flags point at the store's own flag field, so sending it can clear that exact
    // flag.
    EXPECT_EQ(find(plan, "MessageNum(2)")->flags, std::vector<int*>{&s.MessageNumChanged[2]});
}

TEST(PortSwitchItems, EachPassInItsPortsUnlockTheThresholdsInPortOnes)
{
    Declarations::Store s;
    const auto plan = buildPlan(Context{s, true, ""});
    // Group 23 is the port pass group. It builds framing strings such as "(2)2 " or "(2)1L ": the
    // item's port suffix, the port it unlocks, and L when it locks after.
    const Group& g = *group(plan, 23);
    std::string framing;
    for (const Item& item : g.items) {
        if (item.name.starts_with("KerchunkTime"))
            continue; // the kerchunk timers open the pass; not items of this file
        framing +=
            item.name.substr(item.name.find('(')) + std::to_string(item.unlockPort) + (item.lockAfter ? "L " : " ");
    }
    std::string expected;
    for (int p = 1; p <= 3; ++p) {
        const std::string port = "(" + std::to_string(p) + ")";
        for (int i = 0; i < 19; ++i)
            expected += port + std::to_string(p) + " ";
        // Each port pass has 19 items unlocked in its own port, then one that locks after it. The
        // last item is unlocked in port 1 and also locks after it.
        expected += port + std::to_string(p) + "L " + port + "1L ";
    }
    EXPECT_EQ(framing, expected);
    // Twenty steps a pass here; the two kerchunk timers make the 22.
    int steps = 0;
    for (const Item& item : g.items)
        if (!item.name.starts_with("KerchunkTime"))
            steps += item.steps;
    // Three passes of twenty steps give the 60.
    EXPECT_EQ(steps, 60);
}

} // namespace
