// Port switches, RSSI thresholds, terminator speech, transmitter timer units.
#include "store/dat_checks.h"
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/store.h"
#include "tables/init_port_switches.h"

namespace Declarations::Dat {
namespace {

// Accepts v when the access-mode table gives it an index; the item number is not used.
bool accessMode(const std::string& v, int) { return Init_PortSwitches::fAccessModeIndex(v) != -1; }
// Hands each threshold rule the RSSIChanged entry of port p as its flagOnDefault target.
int* rssiChanged(int p) { return &store.RSSIChanged[p]; }

// Builds a switch rule checked with Flag. When emptyBecomes is given, an empty value read is
// replaced by it, so a blank RxEnable or DTMFCovertone reads as "1" and a blank COSClose as "0".
ItemRule portSwitch(const char* stem, const char* byDefault, const char* label, const char* emptyBecomes = nullptr)
{
    ItemRule r{.stem = stem, .check = Flag, .defaultText = byDefault, .label = label};
    if (emptyBecomes)
        r.replace = {{{"", emptyBecomes}}};
    return r;
}

// Rule for one RSSI threshold from 0 to 100 with default "50", written back through NumberForm,
// with its own three-line wording that quotes both the value received and the default.
ItemRule threshold(const char* stem)
{
    return {.stem = stem,
            .check = Range<0, 100>,
            .defaultText = "50",
            .label = "RSSI Threshold Port: {i}",
            .wording = {"{label} not valid {key}", "Value received is '{v}'", "Value has been defaulted to '{d}'"},
            .normalise = NumberForm,
            .flagOnDefault = rssiChanged};
}

const std::vector<Pass>& rssiPasses()
{
    // One pass over ports 1 to 3 holding the low and high thresholds; the static builds the list
    // once, so reading and rule listing share the same rules.
    static const std::vector<Pass> p = {{1, 3, {threshold("RSSILow"), threshold("RSSIHigh")}}};
    return p;
}

const std::vector<Pass>& switchPasses()
{
    static const std::vector<Pass> p = [] {
        // Speech override and access mode need fields changed after portSwitch builds them, so
        // they are made as locals before the list is assembled.
        ItemRule speechOverride = portSwitch("SpeechOverride", "1", "Port Switches: Port {i}: Speech Override");
        // Built without emptyBecomes, so this assignment is the whole replacement list: a stored
        // "208" reads as "1".
        speechOverride.replace = {{{"208", "1"}}};
        ItemRule access = portSwitch("PLAccess", "0", "Port Switches: Port {i}: Access Mode");
        // Access mode is not a flag, so its check is swapped for the access-mode table lookup; the
        // default stays "0".
        access.check = accessMode;
        // The first pass repeats its items for ports 1 to 3, filling {i} in each label; the pass
        // numbered 0 to 0 holds the settings whose labels carry no port.
        return std::vector<Pass>{
            {1,
             3,
             {portSwitch("TxEnable", "1", "Port Switches: Port {i}: Transmitter Enable"),
              portSwitch("RxEnable", "1", "Port Switches: Port {i}: Receiver Enable", "1"),
              portSwitch("FDup", "1", "Port Switches: Port {i}: Repeater Mode"), speechOverride,
              portSwitch("SpeechIDOverride", "1", "Port Switches: Port {i}: Speech ID Override"), access,
              portSwitch("DTMFEnable", "1", "Port Switches: Port {i}: DTMF Enable"),
              portSwitch("DTMFNeedPL", "1", "Port Switches: Port {i}: DTMF Require Tone"),
              portSwitch("DTMFMute", "1", "Port Switches: Port {i}: DTMF Mute"),
              portSwitch("DTMFCovertone", "1", "Port Switches: Port {i}: DTMF Covertone", "1"),
              portSwitch("MonMix", "1", "Port Switches: Port {i}: Monitor Mix"),
              portSwitch("Kerchunk", "1", "Port Switches: Port {i}: Kerchunk Filter"),
              portSwitch("CTCSSID", "0", "Port Switches: Port {i}: Tone Encode Control: ON During ID/Speech"),
              portSwitch("CTCSSCT", "1", "Port Switches: Port {i}: Tone Encode Control: Timer Starts After"),
              portSwitch("PLEncodePolarity", "0", "Port Switches: Tone Encode Polarity: Port {i}"),
              portSwitch("COSClose", "0", "Port Switches: DTMF Evaluate On Closure: Port {i}", "0"),
              portSwitch("IDStartSelect", "0", "Port Switches: ID Start Select:  Port {i}")}},
            {0,
             0,
             {portSwitch("AllowTerminatorSpeech", "0", "Port Switches: Allow Speech w/ Terminator"),
              portSwitch("TxKeySelect", "0", "Port Switches: Select Tx Timer")}},
        };
    }();
    return p;
}

} // namespace

// Reading and rule listing both go through the same pass list, so an item added to a pass is read
// and registered together.
void ReadRssiItems() { ReadPasses(rssiPasses()); }
void RssiRules(Rules& rules) { AddRules(rules, rssiPasses()); }

void ReadPortSwitchItems() { ReadPasses(switchPasses()); }
void PortSwitchRules(Rules& rules) { AddRules(rules, switchPasses()); }

} // namespace Declarations::Dat
