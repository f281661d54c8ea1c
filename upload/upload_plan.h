#pragma once
// The upload's fixed order of 26 groups and the plan of one run: which
// items each group holds, how the DTMF path frames them with unlock and lock
// codes, and how many progress steps they take. Building a plan sends
// nothing; a plan prints as text, one line per command line or key list, so
// a test can compare it with a golden file.
#include "upload/upload_item.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Upload {

// How a group ends in DTMF mode.
enum class Closing {
    LockCode, // the lock code when an unlock is open
    ForgetUnlock, // no lock code, but the next group unlocks again
    LeftOpen, // not closed: the next group goes on in the same unlock
    OwnFraming, // each item plays its own unlock and lock code
};

struct Group {
    int number = 0;
    std::string name;
    Closing closing = Closing::LockCode;
    std::vector<Item> items;
};

// One entry of the fixed order; its items are built when asked for, so a
// run builds each group just before sending it (a terminator changed by an
// earlier group is the one later key lists end with).
struct GroupEntry {
    int number;
    const char* name;
    Closing closing;
    std::function<std::vector<Item>(const Context&)> build;
};

// The 26 groups in sending order.
const std::vector<GroupEntry>& order();

Group buildGroup(const GroupEntry& entry, const Context& ctx);
// Every group, built from the store as it is now.
std::vector<Group> buildPlan(const Context& ctx);

// Progress steps of a plan (selected items or not).
int totalSteps(const std::vector<Group>& plan);

enum class Mode { Serial, Dtmf };

// Why a selected item may not go out.
enum class Refused {
    NotPrintable, // a byte outside printable ASCII, control characters included
    NotDtmfKeys, // a code holding anything but DTMF keys
    TooManyKeys, // a code longer than its kind holds once current
    LockIsTerminator, // a pending code that leaves the lock code equal to the terminator
    NoMonth, // in tones, a setpoint whose month cannot be played
    NoDstMonth, // in tones, a daylight-saving month that cannot be played
};

struct Refusal {
    const Item* item;
    Refused why;
};

// The first item the plan would send in the mode that must not go out, and
// why; nothing when every selected item may. Sends nothing: the upload asks
// it before its first byte.
std::optional<Refusal> FirstRefusal(const std::vector<Group>& plan, Mode mode);
// The box text for it, naming the item.
std::string RefusalText(const Refusal& refusal);
// One header line per group, then per selected item its serial lines or its
// key list, with its framing and flags; unselected items show only steps.
std::string print(const std::vector<Group>& plan, Mode mode);

} // namespace Upload
