/*
 * Defines the fixed order of 26 upload groups and turns it into a plan. Each entry's build
 * function collects item families from a Context and sets the DTMF framing fields (unlock port,
 * lock after, own framing) that items leave at their defaults. buildPlan builds the groups in
 * order, and totalSteps sums the items' steps for the progress bar. FirstRefusal finds the first
 * selected item whose value cannot go out in the chosen mode, RefusalText words the reason, and
 * print renders the plan as text.
 */
#include "upload/upload_plan.h"

#include "upload/items.h"

namespace Upload {

namespace {

using Items::List;
using Build = std::function<List(const Context&)>;
using PortBuild = List (*)(const Context&, int);

// Items of one run of a segment, all opened by the given port's unlock code.
List unlockedBy(List items, int port)
{
    // Overwrites whatever unlock port an item already had.
    for (Item& item : items)
        item.unlockPort = port;
    return items;
}

// Marks the end of a pass: the lock code follows its last item.
List closed(List items)
{
    // An empty pass gets no lock code, since it has no last item.
    if (!items.empty())
        items.back().lockAfter = true;
    return items;
}

List joined(std::initializer_list<List> parts)
{
    List all;
    for (const List& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A per-port group: for p = 1, 2, 3 the segments under port p's unlock
// code, the pass closed by the lock code.
Build perPort(std::initializer_list<PortBuild> segments)
{
    // Copied into a vector because the initializer_list's array does not outlive this call, while
    // the returned lambda runs later.
    std::vector<PortBuild> list(segments);
    return [list](const Context& ctx) {
        List all;
        // Ports form the outer loop: all segments for port 1, then its lock code, then port 2,
        // then port 3.
        for (int p = 1; p <= 3; ++p) {
            List pass;
            for (PortBuild segment : list) {
                List part = segment(ctx, p);
                pass.insert(pass.end(), part.begin(), part.end());
            }
            List framed = closed(unlockedBy(std::move(pass), p));
            all.insert(all.end(), framed.begin(), framed.end());
        }
        return all;
    };
}

// Items that frame themselves (the code changes).
List ownFraming(List items, int port)
{
    // Own framing also sets the port, so the plan's shared unlock and lock handling does not apply
    // to these items.
    for (Item& item : items) {
        item.unlockPort = port;
        item.ownFraming = true;
    }
    return items;
}

// Each entry's number matches its position. Closing records how the group ends in DTMF, while the
// framing fields set in the build functions decide what is actually played.
const std::vector<GroupEntry> groups = {
    {1, "Remote-base memories", Closing::LockCode, Items::remoteMemories},
    {2, "New terminator", Closing::OwnFraming, [](const Context& c) { return ownFraming(Items::newTerminator(c), 1); }},
    {3, "Port timers", Closing::LockCode, perPort({Items::portTimers})},
    {4, "Auxiliary timers", Closing::LockCode,
     [](const Context& c) {
         List items = Items::auxTimers(c);
         // Every auxiliary timer is closed by the lock code, not only the last one.
         for (Item& item : items)
             item.lockAfter = true;
         return items;
     }},
    {5, "General timers and transmitter settings", Closing::LockCode, Items::generalTimers},
    {6, "Courtesy tones", Closing::LockCode, Items::courtesyTones},
    {7, "Short macros", Closing::LockCode, Items::shortMacros},
    {8, "Extended macros", Closing::LockCode, Items::extendedMacros},
    {9, "Identifiers", Closing::LockCode, perPort({Items::identifiers})},
    {10, "Scheduler and clock options", Closing::LockCode, Items::schedulerClock},
    {11, "Analog meters and meter alarms", Closing::LockCode, Items::analogMeters},
    {12, "Remote-base setup, macros and macro port limits", Closing::ForgetUnlock,
     [](const Context& c) {
         // Nothing here sets lockAfter, so no item in this group ends with the lock code.
         return joined({Items::remoteSetup(c), Items::macros(c), Items::macroPortLimits(c)});
     }},
    {13, "Receiver macros", Closing::LockCode, perPort({Items::receiverMacros})},
    {14, "Logic alarm macros", Closing::LockCode, Items::logicAlarmMacros},
    {15, "Identifier extras and constant identifier", Closing::LockCode,
     [](const Context& c) {
         List all;
         // For each port, the identifier extras and the constant identifier are two separate
         // passes, each opened by port p's code and closed by the lock code.
         for (int p = 1; p <= 3; ++p)
             all = joined({all, closed(unlockedBy(Items::identifierExtras(c, p), p)),
                           closed(unlockedBy(Items::constantId(c, p), p))});
         return all;
     }},
    {16, "Message macros", Closing::LockCode, Items::messageMacros},
    {17, "DTMF memories and DTMF timing", Closing::LockCode, Items::dtmfMemories},
    {18, "New unlock codes", Closing::OwnFraming,
     [](const Context& c) {
         List all;
         for (int p = 1; p <= 3; ++p)
             all = joined({all, ownFraming(Items::newUnlockCode(c, p), p)});
         return all;
     }},
    {19, "New lock code", Closing::OwnFraming, [](const Context& c) { return ownFraming(Items::newLockCode(c), 1); }},
    {20, "DTMF regeneration and macro codes", Closing::LockCode,
     [](const Context& c) {
         return joined({Items::dtmfRegeneration(c), Items::macroCodes(c)});
     }},
    {21, "Extended macro codes", Closing::LockCode, Items::extendedMacroCodes},
    {22, "Autopatch and special codes", Closing::LockCode,
     [](const Context& c) {
         return joined({Items::autopatch(c), Items::macroSubset(c), Items::specialCodes(c)});
     }},
    {23, "Port settings", Closing::LockCode,
     [](const Context& c) {
         List all;
         for (int p = 1; p <= 3; ++p) {
             // Kerchunk timers and port switches open with port p's code, but the signal-strength
             // items open with port 1's code on every pass; each of the two passes is locked.
             List pass = joined({Items::kerchunkTimers(c, p), Items::portSwitches(c, p)});
             all = joined(
                 {all, closed(unlockedBy(std::move(pass), p)), closed(unlockedBy(Items::signalStrength(c, p), 1))});
         }
         return all;
     }},
    {24, "Logic alarm enables and terminator options", Closing::LeftOpen,
     [](const Context& c) {
         // No item gets lockAfter, so the unlock stays open into group 25.
         return joined({Items::logicAlarmEnables(c), Items::terminatorOptions(c)});
     }},
    // No tone form: the unlock left open by group 24 carries over to the CW
    // identifiers of port 1.
    {25, "Voice-recorder tables", Closing::LeftOpen,
     [](const Context& c) { return unlockedBy(Items::voiceRecorderTables(c), 0); }},
    {26, "CW identifiers", Closing::LockCode, perPort({Items::cwIdentifiers})},
};

// Used only by print for the printout.
const char* waitName(Wait w)
{
    switch (w) {
    case Wait::Ack: return "ack";
    case Wait::Rtc: return "rtc";
    case Wait::None: return "none";
    }
    return "";
}

const char* closingName(Closing c)
{
    switch (c) {
    case Closing::LockCode: return "lock code";
    case Closing::ForgetUnlock: return "no lock code, next group unlocks";
    case Closing::LeftOpen: return "left open";
    case Closing::OwnFraming: return "own framing";
    }
    return "";
}

} // namespace

// Returns the static table itself; each call to buildGroup runs an entry's build anew against the
// given Context.
const std::vector<GroupEntry>& order() { return groups; }

Group buildGroup(const GroupEntry& entry, const Context& ctx)
{
    return Group{entry.number, entry.name, entry.closing, entry.build(ctx)};
}

std::vector<Group> buildPlan(const Context& ctx)
{
    std::vector<Group> plan;
    for (const GroupEntry& entry : order())
        plan.push_back(buildGroup(entry, ctx));
    return plan;
}

// Counts unselected items too, because each item takes its steps whether or not it sends.
int totalSteps(const std::vector<Group>& plan)
{
    int steps = 0;
    for (const Group& g : plan)
        for (const Item& item : g.items)
            steps += item.steps;
    return steps;
}

namespace {

// Checks run in this order: keys, then length, then the lock-equals-terminator flag; maxKeys 0
// skips the length test. With maxKeys 4, "12345" gives TooManyKeys, while "12A#" passes unless
// lockIsTerminator is set, which refuses whatever the value.
std::optional<Refused> codeRefused(const CodeValue& code, const std::string& value)
{
    if (!isDtmfKeys(value))
        return Refused::NotDtmfKeys;
    if (code.maxKeys && value.size() > code.maxKeys)
        return Refused::TooManyKeys;
    if (code.lockIsTerminator)
        return Refused::LockIsTerminator;
    return std::nullopt;
}

std::optional<Refused> refusedIn(const Item& item, Mode mode)
{
    // Serial mode checks every line's text, then the code's serial form; the key list is not
    // looked at.
    if (mode == Mode::Serial) {
        for (const Line& line : item.lines)
            if (!isPrintableAscii(line.text))
                return Refused::NotPrintable;
        if (item.code)
            return codeRefused(*item.code, item.code->serial);
        return std::nullopt;
    }
    // DTMF mode checks the keys, then the code's tone form, then whether the item has a month the
    // tones cannot carry. A pause entry such as "~500" is printable, so it passes.
    for (const std::string& key : item.keys)
        if (!isPrintableAscii(key))
            return Refused::NotPrintable;
    if (item.code)
        if (const auto why = codeRefused(*item.code, item.code->tones))
            return why;
    switch (item.noToneForm) {
    case NoToneForm::None: break;
    case NoToneForm::SetpointMonth: return Refused::NoMonth;
    case NoToneForm::DstMonth: return Refused::NoDstMonth;
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> FirstRefusal(const std::vector<Group>& plan, Mode mode)
{
    // Returns a pointer into the plan, which stays valid only while that plan is alive and
    // unchanged.
    for (const Group& g : plan)
        for (const Item& item : g.items) {
            // What the run leaves out is not checked: unselected items, and
            // in tones the items that have no tone form.
            if (!item.selected || (mode == Mode::Dtmf && !item.dtmfForm))
                continue;
            if (const auto why = refusedIn(item, mode))
                return Refusal{&item, *why};
        }
    return std::nullopt;
}

std::string RefusalText(const Refusal& refusal)
{
    const std::string& name = refusal.item->name;
    std::string why;
    switch (refusal.why) {
    case Refused::NotPrintable:
        why = "The value of " + name
            + " holds a control character or a character outside printable ASCII, which would corrupt the "
              "command sent to the controller.";
        break;
    case Refused::NotDtmfKeys:
        why = "The value of " + name
            + " holds a character that is not a DTMF key (0-9, A-D, * and #), which the controller cannot take "
              "as a code.";
        break;
    case Refused::TooManyKeys:
        why = "The value of " + name + " holds " + std::to_string(refusal.item->code->serial.size())
            + " keys, more than the " + std::to_string(refusal.item->code->maxKeys)
            + " this code can hold. Made current by the upload, it would be refused the next time the DAT file "
              "is loaded.";
        break;
    case Refused::LockIsTerminator:
        why = "The value of " + name + " would make the lock code and the terminator digit the same ("
            + refusal.item->code->serial + "), which is not allowed.";
        break;
    case Refused::NoMonth:
        why = "The month of " + name
            + " is not set. Sent as DTMF tones without a month, the setpoint would run every month.";
        break;
    case Refused::NoDstMonth:
        why = "The start or stop month of " + name
            + " is not set. Sent as DTMF tones without a month, the daylight-saving rule would take its week "
              "for its month.";
        break;
    }
    // Each reason ends with the same closing text, with a blank line before it.
    return why + "\r\n\r\nNothing was sent. Please correct the value and try again.";
}

// Unselected items show only their name and steps. Selected items list their flags and pauses;
// serial mode prints each line with its wait and pauses, and DTMF mode prints the framing and the
// keys.
std::string print(const std::vector<Group>& plan, Mode mode)
{
    std::string out;
    for (const Group& g : plan) {
        out += "group " + std::to_string(g.number) + " " + g.name + " | " + closingName(g.closing) + "\n";
        for (const Item& item : g.items) {
            std::string head = "  " + item.name + " | steps " + std::to_string(item.steps);
            if (!item.selected) {
                out += head + " | not selected\n";
                continue;
            }
            head += " | flags " + std::to_string(item.flags.size());
            if (item.pauseBeforeMs)
                head += " | first " + std::to_string(item.pauseBeforeMs) + " ms";
            if (item.pauseAfterMs)
                head += " | then " + std::to_string(item.pauseAfterMs) + " ms";
            if (!item.interruptTest)
                head += " | no interrupt test";
            if (mode == Mode::Dtmf) {
                // A port of 0 prints as "no unlock", as for the voice-recorder tables.
                head += item.unlockPort ? " | unlock " + std::to_string(item.unlockPort) : std::string(" | no unlock");
                if (item.ownFraming)
                    head += " | own framing";
                if (item.lockAfter)
                    head += " | lock after";
            }
            out += head + "\n";
            if (mode == Mode::Serial) {
                for (const Line& line : item.lines) {
                    std::string l = "    \"" + line.text + "\" " + waitName(line.wait);
                    if (line.pauseBeforeMs)
                        l += " | before " + std::to_string(line.pauseBeforeMs) + " ms";
                    if (line.pauseBeforeWaitMs)
                        l += " | before the wait " + std::to_string(line.pauseBeforeWaitMs) + " ms";
                    if (line.pauseAfterMs)
                        l += " | after " + std::to_string(line.pauseAfterMs) + " ms";
                    out += l + "\n";
                }
            } else if (!item.dtmfForm) {
                out += "    no tone form\n";
            } else if (!item.keys.empty()) {
                std::string l = "   ";
                for (const std::string& key : item.keys)
                    l += " " + key;
                out += l + "\n";
            }
        }
    }
    return out;
}

} // namespace Upload
