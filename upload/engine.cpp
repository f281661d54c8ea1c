/*
 * Sends the upload plan over a channel and turns the run into an Outcome. SendUpdate first builds
 * every group to check for refused values; if one is found it shows a box, sends nothing and
 * returns NotSent. Otherwise it opens the channel and rebuilds each group just before handing it
 * to Run. Run tracks the step count, whether an unlock code is in force, the first reason a code
 * was not written, and any sound error. Any stopping failure inside Run is thrown as a Stop
 * carrying its outcome, so it unwinds straight to SendUpdate. The channel is closed and the
 * reports are shown after the run, whatever happened.
 */
#include "upload/engine.h"

#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "store/code_keys.h"
#include "store/system_error.h"
#include "upload/key_player.h"
#include "upload/upload_plan.h"

#include <optional>

namespace Upload {

namespace {

// Thrown from any depth inside Run and caught only by SendUpdate, which takes the outcome from it.
struct Stop {
    Outcome outcome;
};

class Run {
public:
    Run(Channel& ch, Link::Progress& progress) : ch_(ch), progress_(progress) {}

    void group(const Group& g)
    {
        for (const Item& item : g.items)
            send(item);
        switch (g.closing) {
        case Closing::LockCode: close(); break;
        case Closing::ForgetUnlock:
            // The controller stays unlocked, yet the next group opens with
            // an unlock code of its own.
            unlocked_ = false;
            break;
        case Closing::LeftOpen:
        case Closing::OwnFraming: break;
        }
    }

    void finish() { close(); }

    // Why a code the controller took could not be recorded in the DAT file;
    // empty when every record was written.
    const std::string& notWritten() const { return notWritten_; }
    // Why the sound output failed, when it stopped the run.
    const std::optional<std::string>& soundFailure() const { return soundFailure_; }

private:
    void send(const Item& item)
    {
        // A skipped item still advances progress and still honours lockAfter, but its flags stay
        // set. A selected item that has no tone form in DTMF mode is skipped too, and the box
        // about it is shown once per run.
        if (!item.selected || (ch_.dtmf() && !item.dtmfForm)) {
            if (item.selected)
                noToneForm();
            step(item.steps);
            if (item.lockAfter)
                close();
            return;
        }
        if (item.pauseBeforeMs)
            ch_.pause(item.pauseBeforeMs);
        if (ch_.dtmf()) {
            playItem(item);
        } else {
            if (item.beforeSerial)
                item.beforeSerial();
            for (const Line& line : item.lines)
                if (const Link::Reply reply = ch_.send(line); !reply)
                    throw Stop{failure(reply)};
        }
        // Reached only when every line or tone of the item went out.
        for (int* flag : item.flags)
            *flag = 0;
        if (item.onSent)
            if (std::string why = item.onSent(); !why.empty() && notWritten_.empty())
                notWritten_ = std::move(why);
        if (item.pauseAfterMs)
            ch_.pause(item.pauseAfterMs);
        // Tested after the item is fully sent, so a cancel never splits an item.
        if (item.interruptTest && progress_.cancelRequested())
            throw Stop{Outcome::Interrupted};
        step(item.steps);
        if (item.lockAfter)
            close();
    }

    static Outcome failure(const Link::Reply& reply)
    {
        if (reply.outcome != Link::Outcome::Refused)
            return Outcome::Failed;
        // A refusal whose text starts with '$' is treated as a clock refusal. Any other refusal is
        // a plain refusal, and every non-refusal failure is Failed.
        return reply.text.starts_with('$') ? Outcome::ClockRefused : Outcome::Refused;
    }

    void step(int steps)
    {
        // done_ is the running total of steps. Items of 2 and then 3 steps report 2 and then 5,
        // and items of zero steps report nothing.
        if (steps > 0) {
            done_ += steps;
            progress_.step(done_);
        }
    }

    void playItem(const Item& item)
    {
        if (item.keys.empty())
            return;
        // Plays its own unlock and lock codes and leaves unlocked_ as it was.
        if (item.ownFraming) {
            sound(ch_.unlock(item.unlockPort) && ch_.play(item.keys) && ch_.lock());
            return;
        }
        // The unlock code is played only once until close() runs. An unlockPort of 0 plays no
        // unlock code.
        if (!unlocked_ && item.unlockPort) {
            sound(ch_.unlock(item.unlockPort));
            // Reached only if the unlock code played, because sound() throws on failure.
            unlocked_ = true;
        }
        sound(ch_.play(item.keys));
    }

    void close()
    {
        if (unlocked_) {
            // Cleared before the lock code, so a failed lock is not retried by finish().
            unlocked_ = false;
            sound(ch_.lock());
        }
    }

    void sound(bool played)
    {
        if (!played) {
            // Kept for after the channel's end, whose lock code may fail for another reason.
            soundFailure_ = Sound::lastError();
            throw Stop{Outcome::Failed};
        }
    }

    void noToneForm()
    {
        if (noted_)
            return;
        noted_ = true;
        Dialogs::MsgBox("The voice-recorder tables cannot be sent as DTMF tones and were left out of this "
                        "upload.\r\n\r\nUse the serial link to send them.",
                        Dialogs::Information, "Send To VU40");
    }

    Channel& ch_;
    Link::Progress& progress_;
    int done_ = 0;
    bool unlocked_ = false;
    bool noted_ = false;
    std::string notWritten_;
    std::optional<std::string> soundFailure_;
};

} // namespace

Outcome SendUpdate(const Context& ctx, Channel& channel, Link::Progress& progress)
{
    return SendUpdate(ctx, channel, progress, order());
}

Outcome SendUpdate(const Context& ctx, Channel& channel, Link::Progress& progress,
                   const std::vector<GroupEntry>& groups)
{
    std::vector<Group> plan;
    for (const GroupEntry& entry : groups)
        plan.push_back(buildGroup(entry, ctx));
    // Checks the whole plan before the channel is opened.
    if (const auto refusal = FirstRefusal(plan, channel.dtmf() ? Mode::Dtmf : Mode::Serial)) {
        Dialogs::MsgBox(RefusalText(*refusal), Dialogs::Exclamation, "Controller Update Error");
        // The port the upload command left open is closed as after any run.
        try {
            channel.disconnect();
        } catch (...) {
        }
        progress.clearCancel();
        return Outcome::NotSent;
    }
    // Stays Failed when open() returns false.
    Outcome outcome = Outcome::Failed;
    progress.begin("Send To VU40", ctx.complete ? "Complete" : "Changes only", totalSteps(plan));
    Run run(channel, progress);
    // A failure reported before this run must not stop it on a port that is open.
    Declarations::PortOpenFailed = 0;
    try {
        if (channel.open()) {
            for (const GroupEntry& entry : groups)
                run.group(buildGroup(entry, ctx));
            // Plays the lock code if an unlock code is still in force.
            run.finish();
            outcome = Outcome::Done;
        }
    } catch (const Stop& stop) {
        outcome = stop.outcome;
    } catch (...) {
        // Any exception other than Stop shows the system error box.
        Declarations::ShowSystemError("Update", "fSendUpdate", "", "");
        outcome = Outcome::Failed;
    }
    try {
        // Closing runs after every outcome, and its errors are swallowed.
        channel.close();
    } catch (...) {
    }
    progress.clearCancel();
    progress.end();
    // Told only now, so no box holds the transmitter keyed.
    if (run.soundFailure())
        ReportSoundFailure(*run.soundFailure());
    if (!run.notWritten().empty())
        Declarations::ReportCodesNotWritten(ctx.store, run.notWritten());
    return outcome;
}

} // namespace Upload
