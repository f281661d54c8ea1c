#pragma once
// What one upload item sends, as plain data built from the store: its serial
// command lines, its DTMF keys, the change flags it clears and the progress
// steps it takes. Items send nothing themselves; the engine walks them
// through a channel (serial or DTMF), so every item is testable by looking
// at the data it returns.
//
// How an item file adds items
// ---------------------------
// Each family of items has one function per group segment, declared in
// upload/items.h and defined in its own upload/items_*.cpp. The plan
// (upload/upload_plan.cpp) calls those functions in the fixed group order and
// takes care of the DTMF framing (which port's unlock code opens an item, where
// the lock code closes a pass); a segment function only returns its items in
// order. A per-port segment is called once per port p = 1, 2, 3.
//
//   std::vector<Upload::Item> Upload::Items::auxTimers(const Context& ctx)
//   {
//       std::vector<Item> items;
//       for (int i = 1; i <= 3; ++i) {
//           const std::string digit = std::to_string(i + 2);
//           const std::string& v = ctx.store.AuxTime[i];
//           items.push_back(Item::single("AuxTime(" + std::to_string(i) + ")",
//               ctx.selected(ctx.store.AuxTimeChanged[i]),
//               "1*101" + digit + v,
//               ctx.keys("*101" + digit, v),
//               ctx.store.AuxTimeChanged[i]));
//       }
//       return items;
//   }
//
// Items that need more (several lines, pauses, the RTC-board wait, more than
// one flag, a step count other than 1, an action after a successful send)
// fill the fields below directly. upload/items_codes.cpp holds worked
// examples of each.
#include "store/store.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Upload {

// How a serial line is acknowledged.
enum class Wait {
    Ack, // the controller's "+" (the acknowledgement wait)
    Rtc, // the RTC board's "+" or "G", "B" refusing (the RTC-board wait)
    None, // nothing awaited (bare carriage returns, the restart line)
};

// One serial command line. The channel sends text followed by CR and hands
// the very same text to the wait, so a resend repeats exactly what was sent.
struct Line {
    std::string text;
    Wait wait = Wait::Ack;
    int pauseBeforeMs = 0; // before the line goes out
    int pauseAfterMs = 0; // after the wait
    int pauseBeforeWaitMs = 0; // after the line went out, before the wait
};

// DTMF keys, each exactly as handed to PlayDTMFDigit: "11" for the star key,
// digits and letters one per entry, the terminator as the store's whole text.
using Keys = std::vector<std::string>;

// A code's value as each form sends it.
struct CodeValue {
    std::string serial; // in the command line
    std::string tones; // played key by key
    // A code change becomes current once sent, and the DAT file must load it
    // again: the most keys its kind holds (0: no limit), and whether its
    // pending code leaves the lock code equal to the terminator.
    size_t maxKeys = 0;
    bool lockIsTerminator = false;
};

// A month the tone form cannot play ("NONE" or empty has no key).
enum class NoToneForm {
    None,
    SetpointMonth, // the setpoint would run every month
    DstMonth, // the week would take the month's place
};

struct Item {
    // Names the item in the plan printout and in the box about a value that
    // may not go out: the store name with its index, "HangTime1(2)".
    std::string name;
    // Complete upload, or its change flag(s) -1, and any option condition.
    bool selected = false;
    std::vector<Line> lines; // serial form, in sending order
    Keys keys; // DTMF form (without unlock and lock codes)
    // Voice-recorder tables have no tone form: skipped in DTMF mode.
    bool dtmfForm = true;
    // Set to 0 once every line was acknowledged (DTMF: once the keys played).
    std::vector<int*> flags;
    // Progress steps, taken whether or not the item is selected.
    int steps = 1;
    // False for items that know no Interrupt test (the code changes).
    bool interruptTest = true;
    // Before and after the item (selected only), in both modes.
    int pauseBeforeMs = 0;
    int pauseAfterMs = 0;
    // Runs after a fully acknowledged send (DTMF: after the keys and any own
    // framing): the code changes make their codes current here. A non-empty
    // result says why that could not be recorded in the DAT file; the engine
    // tells the user once the run has ended.
    std::function<std::string()> onSent;
    // Runs in serial mode only, when the item is selected, before its first
    // line goes out whatever the answer (a scheduler month "0" is stored as
    // the "00" its line carries).
    std::function<void()> beforeSerial;
    // Set for a code (unlock, lock or terminator, an autodial or toll entry):
    // the controller takes DTMF keys only there.
    std::optional<CodeValue> code;
    // The tone form cannot carry the value (a month without a key).
    NoToneForm noToneForm = NoToneForm::None;

    // DTMF framing, filled in by the plan, not by item files.
    int unlockPort = 1; // whose unlock code opens the item when none is open; 0 none
    bool lockAfter = false; // close with the lock code after it (end of a pass)
    bool ownFraming = false; // unlock, keys and lock code of its own

    // The common case: one line acknowledged by "+", one key list, one flag.
    static Item single(std::string name, bool selected, std::string line, Keys keys, int& flag);
    // Takes only progress steps (a loop's closing step); sends nothing.
    static Item stepsOnly(std::string name, int steps);
};

// What item builders read: the store and the run's kind.
struct Context {
    Context(Declarations::Store& s, bool completeRun = false, std::string rtcFirmware = {})
        : store(s), complete(completeRun), rtcFirmwareVersion(std::move(rtcFirmware))
    {
    }

    Declarations::Store& store;
    bool complete;
    // The controller's RTC-board firmware as read before the upload; "5.1"
    // makes the RTC-board items use the RTC-board wait.
    std::string rtcFirmwareVersion;

    // Complete upload, or the flag says changed.
    bool selected(int flag) const { return complete || flag == Declarations::Changed; }
    // The star key and the fixed digits of a command, key by key ("*" as "11").
    static Keys command(std::string_view fixed);
    // A value played key by key, each character upper-cased, as SendDigits.
    static Keys digits(std::string_view value);
    // The terminator as one key: the store's current Terminator, whole.
    std::string terminator() const { return store.Terminator; }
    // The usual sender: command keys, the value key by key, the terminator.
    Keys keys(std::string_view fixed, std::string_view value) const;
    Keys keys(std::string_view fixed, std::string_view index, std::string_view value) const;
};

// A pause inside a key list (the daylight-saving hours wait between their
// two commands): an entry "~" followed by milliseconds plays no key and
// waits that long instead.
Keys pause(int ms);
// The milliseconds of a pause entry; -1 for a key.
int pauseOf(std::string_view key);

// Appends b's keys to a.
void append(Keys& a, const Keys& b);

// True when every byte is printable ASCII (blank to "~").
bool isPrintableAscii(std::string_view text);
// True when the text holds DTMF keys only: 0-9, *, # and A-D.
bool isDtmfKeys(std::string_view text);

} // namespace Upload
