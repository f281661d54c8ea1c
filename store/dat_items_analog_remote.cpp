// Analog meter channels, reference voltage and meter alarms; remote-base
// setup and memories.
#include "store/dat_groups.h"
#include "store/dat_items.h"
#include "store/dat_load_file.h"
#include "store/error_log.h"
#include "store/item_counts.h"
#include "store/store.h"
#include "tables/init_alarms_remote.h"
#include "tables/init_analog.h"
#include "tables/input_checks.h"

#include <algorithm>

namespace Declarations::Dat {
namespace {

// Every analog channel limit uses this test. A value passes only when fCheckNumber returns 0 for
// the range 0 to 32767. The index argument is ignored.
bool level(const std::string& v, int) { return fCheckNumber(v, 0, 32767) == 0; }

// Builds one per-channel limit rule with default "0". The "{i}" in the label takes the channel
// number when the pass walks channels 1 to 8.
ItemRule channel(const char* stem, const char* what)
{
    return {.stem = stem, .check = level, .defaultText = "0", .label = what};
}

// Passes only when the text is found in Init_Analog's meter-type list, that is, when the index is
// not -1.
const ItemRule meterType{.stem = "Meter",
                         .check = [](const std::string& v, int) { return Init_Analog::fMeterTypeIndex(v) != -1; },
                         .defaultText = "0",
                         .label = "Analog: Ch {i}: Meter Type"};

// This is a single item read by the {0, 0} pass. The value is tested by fCheckNumberOrNone over 0
// to 520, and the default is "500".
const ItemRule vref{.stem = "Vref",
                    .check = [](const std::string& v, int) { return fCheckNumberOrNone(v, 0, 520) == 0; },
                    .defaultText = "500",
                    .label = "Analog: Reference / Meter Alarms: Reference Voltage"};

// An empty value is replaced by "0" before the check runs. ReadAnalogItems may later force this
// item to "0" when the alarm's raw channel is "0".
const ItemRule alarmType{.stem = "MeterAlarmType",
                         .check = [](const std::string& v, int) { return Init_Analog::fMeterAlarmTypeIndex(v) != -1; },
                         .defaultText = "0",
                         .label = "Analog: Reference / Meter Alarms: Alarm Number: {i}: Alarm Type",
                         .replace = {{{"", "0"}}}};

// The tone form plays the channel as one key: "01" is held as "1". "NONE"
// stays, as a "0" would disable the alarm on the next load.
std::string channelNumber(const std::string& v) { return v == "NONE" ? v : NumberForm(v); }

// Both an empty value and "0" become "1" before the check. The raw "0" has already been seen by
// ReadAnalogItems by then, and that step disables the alarm.
const ItemRule alarmChannel{.stem = "MeterNum",
                            .check = [](const std::string& v, int) { return fCheckNumberOrNone(v, 1, 8) == 0; },
                            .defaultText = "1",
                            .label = "Analog: Reference / Meter Alarms: Alarm Number: {i}: Meter Number",
                            .replace = {{{"", "1"}, {"0", "1"}}},
                            .normalise = channelNumber};

const ItemRule tripValue{.stem = "MeterSetPoint",
                         .check = [](const std::string& v, int) { return Init_Analog::fCheckTripValue(v) == 0; },
                         .defaultText = "0",
                         .label = "Analog: Reference / Meter Alarms: Alarm Number: {i}: Trip Value",
                         .wording = {"{label} is not valid -- DAT item: {key}", WordingB.line2, WordingB.line3},
                         .replace = {{{"", "0"}}},
                         .adjust =
                             [](std::string& v) {
                                 // Each '-' becomes 'A' before the upper-casing, so "-12" is
                                 // tested as "A12".
                                 std::replace(v.begin(), v.end(), '-', 'A');
                                 UpperCase(v);
                             }};

// The range is 1 to 105, and an empty value becomes "90". Because normaliseDefault is set, the
// default also goes through TwoDigitForm, not only a value read from the file.
const ItemRule alarmMacro{.stem = "MeterMacro",
                          .check = [](const std::string& v, int) { return fCheckNumberOrNone(v, 1, 105) == 0; },
                          .defaultText = "90",
                          .label = "Analog: Reference / Meter Alarms: Alarm Number: {i}: Macro To Call",
                          .replace = {{{"", "90"}}},
                          .normalise = TwoDigitForm,
                          .normaliseDefault = true};

// The stored value decides whether ReadRemoteItems reads the Yaesu type at all; only "3" does.
const ItemRule radioType{
    .stem = "RadioType",
    .check = [](const std::string& v, int) { return Init_Alarms_Remote::fRadioTypeIndex(v) != -1; },
    .defaultText = "2",
    .label = "Logic Alarms/R Base: Remote Base Setup: Radio Type"};

// Read only when RadioType is "3". Otherwise ReadRemoteItems stores "0" without looking at the
// file.
const ItemRule yaesuType{
    .stem = "YaesuType",
    .check = [](const std::string& v, int) { return Init_Alarms_Remote::fYaesuTypeIndex(v) != -1; },
    .defaultText = "1",
    .label = "Logic Alarms/R Base: Remote Base Setup: Yaesu Type"};

// The value is upper-cased before fCheckDTMFString tests it against the bounds 1 to 5.
const ItemRule remotePrefix{.stem = "RemoteBasePrefix",
                            .check = [](const std::string& v, int) { return fCheckDTMFString(v, 1, 5) == 0; },
                            .defaultText = "A7",
                            .label = "Logic Alarms/R Base: Remote Base Setup: Remote Base Prefix",
                            .adjust = UpperCase};

// Remote-base memory fields: a memory the user left empty holds "NONE" in
// its fields and stays empty; the upload leaves it out.
const char* const defaultFrequency = "1465202";
// The marker for an empty memory. Each memory step returns as soon as its field equals it, so the
// field stays "NONE".
const std::string none = "NONE";

// Joins the first line, the received value in quotes and the last line with CR LF. The kind
// argument sets the log level.
void entry(const std::string& first, const std::string& received, const std::string& lastLine, int kind)
{
    WriteErrorLog(first + "\r\nValue received is '" + received + "'\r\n" + lastLine, kind);
}

// Form C: the first test of a field.
void firstTestFailed(int m, const char* tag, const std::string& key, const std::string& received,
                     const std::string& def)
{
    // With m = 12 and tag ": Ram_CTCSS(" the first line reads "Logic Alarms/R Base: Memory Number
    // 12: Ram_CTCSS(12) not valid -- DAT item: " followed by the key.
    entry("Logic Alarms/R Base: Memory Number " + std::to_string(m) + tag + std::to_string(m)
              + ") not valid -- DAT item: " + key,
          received, "Value has been defaulted to " + def, Error);
}

// Form D: the field test.
void fieldTestFailed(int m, const char* what, const std::string& key, const std::string& received,
                     const std::string& def)
{
    // With m = 12 and what ": CTCSS Code" the first line reads "Logic Alarms/R Base: Remote Base
    // Memories: Memory Number 12: CTCSS Code not valid -- DAT item: " followed by the key.
    entry("Logic Alarms/R Base: Remote Base Memories: Memory Number " + std::to_string(m) + what
              + " not valid -- DAT item: " + key,
          received, "Value has been defaulted to " + def, Error);
}

// The forms the memory fields are held in; their lines join the code and
// the mode with no separator. "NONE" (an empty memory) stays as it is.
std::string twoDigitCode(const std::string& v) { return v == none ? v : TwoDigitForm(v); }
// Used for both CTCSSMode and RadioMode.
std::string modeNumber(const std::string& v) { return v == none ? v : NumberForm(v); }

// The memory fields are read by the steps below, which word their own
// entries; these rules hold what is good and its form, for those steps and
// for the editors.
const ItemRule ctcssCode{
    .stem = "CTCSS",
    .check = [](const std::string& v,
                int m) { return !v.empty() && Init_Alarms_Remote::fCheckMemoryCTCSSCode(v, m) == 0; },
    .adjust =
        [](std::string& v) {
            // Upper-cases, then left-pads to two characters, so "5" becomes "05". readCtcss does
            // the same padding itself before calling check, because it does not go through adjust.
            UpperCase(v);
            // Values of two or more characters are left as they are. Only shorter ones get leading
            // zeros.
            if (v.size() < 2)
                v.insert(0, 2 - v.size(), '0');
        },
    .normalise = twoDigitCode};
// An empty value always fails this check. readCtcssMode catches the empty case first so that it
// can log the Form C wording instead.
const ItemRule ctcssMode{
    .stem = "CTCSSMode",
    .check = [](const std::string& v,
                int m) { return !v.empty() && Init_Alarms_Remote::fCheckMemoryCTCSSMode(v, m) == 0; },
    .adjust = UpperCase,
    .normalise = modeNumber};
// A "0" is replaced by "4", the same swap that readRadioMode makes by hand before its check.
const ItemRule radioMode{
    .stem = "RadioMode",
    .check = [](const std::string& v,
                int m) { return !v.empty() && Init_Alarms_Remote::fCheckMemoryRadioMode(v, m) == 0; },
    .replace = {{{"0", "4"}}},
    .adjust = UpperCase,
    .normalise = modeNumber};

// Every memory step starts here. It reads the key stem(m) from the "Remote" group and upper-cases
// it.
std::string readUpper(const char* stem, int m)
{
    std::string v = ReadKey("Remote", Key(stem, m));
    UpperCase(v);
    return v;
}

// The tests run in order and the first failure sets the default and returns. An offset fault is
// the only one that keeps the rest of the value.
void readFrequency(int m)
{
    const std::string key = Key("FreqString", m);
    std::string& v = store.FreqString[m];
    v = readUpper("FreqString", m);
    // Spaces are dropped, so "123 4567" is tested as "1234567".
    std::erase(v, ' ');
    // An erased memory saved as "NONE STORED" stays empty.
    if (v == "NONESTORED")
        v = none;
    // An empty memory keeps "NONE" and skips every test below.
    if (v == none)
        return;
    // An empty field logs Form C only for memories above 10. For memories 1 to 10 it falls through
    // to the length test, which logs a Warning and sets the same default.
    if (v.empty() && m > 10) {
        firstTestFailed(m, ": Ram_Freqstring(", key, v, defaultFrequency);
        v = defaultFrequency;
        return;
    }
    // A short value is replaced whole by the default, not extended digit by digit, even though the
    // log says "padded".
    if (v.size() < 7) {
        WriteErrorLog("Logic Alarms/R Base: Remote Base Memories: Memory Number " + std::to_string(m)
                          + ": Frequency less than required number of digits -- DAT item: " + key
                          + "\r\nValue received is '" + v + "'\r\nValue has been padded to " + defaultFrequency,
                      Warning);
        v = defaultFrequency;
        return;
    }
    // The digits-only test is reached only once the value has at least 7 characters.
    if (Init_Alarms_Remote::fCheckDigitsOnly(v, m) != 0) {
        fieldTestFailed(m, ": Frequency", key, v, defaultFrequency);
        v = defaultFrequency;
        return;
    }
    // The last character is the offset and must pass fCheckNumberOrNone for 1 to 3. Otherwise only
    // that character becomes '2', so "1234569" is stored as "1234562".
    std::string offset = v.substr(v.size() - 1);
    if (fCheckNumberOrNone(offset, 1, 3) != 0) {
        fieldTestFailed(m, ": Offset", key, offset, "2");
        v.back() = '2';
    }
}

// Both an empty field and a bad code are set to "10". An empty field logs Form C and a bad code
// logs Form D.
void readCtcss(int m)
{
    const std::string key = Key("CTCSS", m);
    std::string& v = store.CTCSS[m];
    v = readUpper("CTCSS", m);
    if (v == none)
        return;
    if (v.empty()) {
        firstTestFailed(m, ": Ram_CTCSS(", key, v, "10");
        v = "10";
        return;
    }
    // Padding before the check lets a one-digit code such as "5" be tested as "05".
    if (v.size() < 2)
        v.insert(0, 2 - v.size(), '0');
    if (!ctcssCode.check(v, m)) {
        fieldTestFailed(m, ": CTCSS Code", key, v, "10");
        v = "10";
        return;
    }
    // Only a value that passed the check is normalised. Defaults are stored as written.
    v = ctcssCode.normalise(v);
}

// Both an empty field and a failed check default to "0". The empty case uses Form C and the failed
// check uses Form D.
void readCtcssMode(int m)
{
    const std::string key = Key("CTCSSMode", m);
    std::string& v = store.CTCSSMode[m];
    v = readUpper("CTCSSMode", m);
    if (v == none)
        return;
    if (v.empty()) {
        firstTestFailed(m, ": Ram_CTCSSMode(", key, v, "0");
        v = "0";
        return;
    }
    if (!ctcssMode.check(v, m)) {
        fieldTestFailed(m, ": CTCSS Off/En/Dec", key, v, "0");
        v = "0";
        return;
    }
    v = ctcssMode.normalise(v);
}

void readRadioMode(int m)
{
    const std::string key = Key("RadioMode", m);
    std::string& v = store.RadioMode[m];
    v = readUpper("RadioMode", m);
    if (v == none)
        return;
    // A "0" is stored as "4" before the check, so it is never logged.
    if (v == "0")
        v = "4";
    if (!radioMode.check(v, m)) {
        firstTestFailed(m, ": Ram_RadioMode(", key, v, "4");
        v = "4";
        return;
    }
    v = radioMode.normalise(v);
}

} // namespace

// Built once and shared by ReadAnalogItems and AnalogRules, so reading and the editors use the
// same rule objects. The first pass covers channels 1 to 8 with five rules each, and the second
// pass is the single Vref item.
static const std::vector<Pass>& channelPasses()
{
    static const std::vector<Pass> p = {
        {1,
         8,
         {meterType, channel("RealLow", "Analog: Ch {i}: Actual Low Value"),
          channel("MeterLow", "Analog: Ch {i}: Meter Low Value"),
          channel("RealHigh", "Analog: Ch {i}: Actual High Value"),
          channel("MeterHigh", "Analog: Ch {i}: Meter High Value")}},
        {0, 0, {vref}},
    };
    return p;
}

// Channel limits and Vref are read first, then the eight alarms. Each alarm's four items are read
// together.
void ReadAnalogItems()
{
    ReadPasses(channelPasses());
    for (int a = 1; a <= 8; ++a) {
        // The type has to be read before the raw channel test, or ReadItem would overwrite the
        // forced "0".
        ReadItem(alarmType, a);
        // Channel 0 means the alarm watches nothing: it is disabled.
        if (ReadKey("Analog", Key("MeterNum", a)) == "0")
            store.MeterAlarmType[a] = "0";
        // Here alarmChannel's replace turns "0" into "1". That is why the disable test above reads
        // the raw key from the file first.
        ReadItem(alarmChannel, a);
        ReadItem(tripValue, a);
        ReadItem(alarmMacro, a);
    }
}

void ReadRemoteItems()
{
    ReadItem(radioType, 0);
    // Only radio type "3" has a Yaesu type. Any other type stores "0" and leaves that key unread.
    if (store.RadioType == "3")
        ReadItem(yaesuType, 0);
    else
        store.YaesuType = "0";
    ReadItem(remotePrefix, 0);
    // The memory count comes from the store. A count of zero or less reads no memories.
    const int memories = Counts::RemoteMemories(store);
    for (int m = 1; m <= memories; ++m) {
        readFrequency(m);
        readCtcss(m);
        readCtcssMode(m);
        readRadioMode(m);
    }
}

// The pointers refer to namespace-scope constants and a function-local static, so they stay valid
// after this returns.
void AnalogRules(Rules& rules)
{
    AddRules(rules, channelPasses());
    for (const ItemRule* rule : {&alarmType, &alarmChannel, &tripValue, &alarmMacro})
        rules.push_back(rule);
}

// The Yaesu and memory rules are always listed for the editors, even though the reader uses them
// only conditionally or through its own steps.
void RemoteRules(Rules& rules)
{
    for (const ItemRule* rule : {&radioType, &yaesuType, &remotePrefix, &ctcssCode, &ctcssMode, &radioMode})
        rules.push_back(rule);
}

} // namespace Declarations::Dat
