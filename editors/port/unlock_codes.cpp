/*
 * Keeps the typed text of the five code boxes beside the store's current and pending codes, checks
 * them, and moves them along one of three paths. Save writes them as pending and Record writes
 * them as current. Send flags them, transmits each over a serial or DTMF channel and makes it
 * current once it went. The private current, pending and sendFlag accessors map a box to its store
 * fields, and currentKey and pendingKey map it to the file keys. Load rebuilds the boxes from the
 * pending codes and clears the edit state; Save, Record and a confirmed Send end by calling it.
 */
#include "editors/port/unlock_codes.h"

#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "store/code_keys.h"
#include "tables/input_checks.h"
#include "tables/option_table.h"
#include "upload/key_player.h"
#include "upload/upload_item.h"

#include <optional>

namespace Unlock {

using Editors::Refusal;

namespace {

std::string TrimmedUpper(std::string_view text) { return Tables::UpperAscii(Tables::TrimBlanks(text)); }

bool IsPort(int box) { return box >= Port1 && box <= Port3; }
// Port numbers are 1-based: Port1 (box 0) is port 1 and Port3 (box 2) is port 3, and the store's
// per-port arrays and keys use this number.
int PortOf(int box) { return box - Port1 + 1; }

std::unique_ptr<Upload::Channel> MakeChannel(bool dtmf)
{
    if (dtmf)
        return std::make_unique<Upload::DtmfChannel>();
    return std::make_unique<Upload::SerialChannel>();
}

} // namespace

UnlockCodes::UnlockCodes(Declarations::Store& store, ChannelMaker makeChannel)
    : store_(store), makeChannel_(makeChannel ? std::move(makeChannel) : MakeChannel)
{
}

std::string& UnlockCodes::current(int box) const
{
    if (IsPort(box))
        return store_.CurrentPortUnlock[PortOf(box)];
    return box == LockBox ? store_.Lock : store_.Terminator;
}

std::string& UnlockCodes::pending(int box) const
{
    if (IsPort(box))
        return store_.NewPortUnlock[PortOf(box)];
    return box == LockBox ? store_.NewLock : store_.NewTerminator;
}

int& UnlockCodes::sendFlag(int box) const
{
    if (IsPort(box))
        return store_.NewPortUnlockChanged[PortOf(box)];
    return box == LockBox ? store_.NewLockChanged : store_.NewTerminatorChanged;
}

std::string UnlockCodes::currentKey(int box) const
{
    if (IsPort(box))
        return "CurrentPortUnlock(" + std::to_string(PortOf(box)) + ")";
    return box == LockBox ? "Lock" : "Terminator";
}

std::string UnlockCodes::pendingKey(int box) const
{
    if (IsPort(box))
        return "NewPortUnlock(" + std::to_string(PortOf(box)) + ")";
    return box == LockBox ? "NewLock" : "NewTerminator";
}

const std::string& UnlockCodes::Current(int box) const { return current(box); }

void UnlockCodes::Load()
{
    for (int b = 0; b < BoxCount; ++b)
        Type(b, pending(b));
    editState_ = Declarations::NoEdits;
    focus_ = -1;
    if (onShown)
        onShown();
}

void UnlockCodes::Type(int box, const std::string& text)
{
    texts_[static_cast<size_t>(box)] = text;
    codes_[static_cast<size_t>(box)] = TrimmedUpper(text);
    editState_ = IsPort(box) ? UnlockCode : box == LockBox ? LockCode : TerminatorCode;
}

bool UnlockCodes::Marked(int box) const
{
    // The lock box looks at its text as typed: a box of blanks is red.
    return box == LockBox ? !Text(box).empty() : !Code(box).empty();
}

std::optional<Refusal> UnlockCodes::check(int box) const
{
    // The check reads the trimmed, upper-cased code, and an empty code is always accepted.
    // fCheckDTMFString counts as a pass when it returns 0.
    const std::string& code = Code(box);
    if (code.empty())
        return std::nullopt;
    if (IsPort(box)) {
        if (Declarations::fCheckDTMFString(code, 1, 8) == 0)
            return std::nullopt;
        return Refusal{"Unlock invalid.  Must be between 1 and 8 DTMF characters",
                       "Unlock Code Port " + std::to_string(PortOf(box))};
    }
    if (box == LockBox) {
        if (Declarations::fCheckDTMFString(code, 1, 4) == 0)
            return std::nullopt;
        return Refusal{"Lock code invalid.  Must be between 1 and 4 DTMF characters", "Lock Code"};
    }
    if (Declarations::fCheckDTMFString(code, 1, 1) == 0)
        return std::nullopt;
    return Refusal{"Terminator Digit invalid.  Must be a single DTMF character", "Terminator Code"};
}

std::optional<Refusal> UnlockCodes::Leave(int box) { return check(box); }

std::string UnlockCodes::effective(int box) const
{
    // Otherwise the current code is compared, so an invalid new terminator does not hide a
    // conflict with the one in force.
    if (!Code(box).empty() && !check(box))
        return Code(box);
    return TrimmedUpper(current(box));
}

void UnlockCodes::refuse(const Refusal& r, int box)
{
    Dialogs::MsgBox(r.text, Dialogs::OKOnly | Dialogs::Exclamation, r.title);
    focus_ = box;
}

bool UnlockCodes::checksPass()
{
    focus_ = -1;
    const std::string terminator = effective(TerminatorBox);
    // No terminator at all (no file) is in no code.
    auto holds = [&](int box) { return !terminator.empty() && effective(box).find(terminator) != std::string::npos; };
    // Each port gets its terminator conflict check and then its own check. The lock's conflict
    // check follows, then the lock's and the terminator's own checks, and the first failure
    // refuses and stops.
    for (int b = Port1; b <= Port3; ++b) {
        // With terminator "9" in force and an empty terminator box, a port 1 box of "1290" that
        // passes its check has effective code "1290", which holds "9", so port 1 is refused before
        // ports 2 and 3 are looked at.
        if (holds(b)) {
            refuse({"Port " + std::to_string(PortOf(b)) + " Unlock Code cannot contain the Terminator Digit'"
                        + terminator + "'",
                    "Unlock Code and Terminator Conflict"},
                   b);
            return false;
        }
        if (auto r = check(b)) {
            refuse(*r, b);
            return false;
        }
    }
    if (holds(LockBox)) {
        refuse({"Lock Code cannot contain the Terminator Digit", "Lock Code and Terminator Conflict"}, LockBox);
        return false;
    }
    for (int b : {LockBox, TerminatorBox})
        if (auto r = check(b)) {
            refuse(*r, b);
            return false;
        }
    return true;
}

void UnlockCodes::Save()
{
    if (!checksPass())
        return;
    Declarations::KeyValues keys;
    for (int b = 0; b < BoxCount; ++b) {
        // An empty box keeps a code saved earlier.
        if (Code(b).empty())
            continue;
        // Only the pending code and its key change; the current code and the send flag stay as
        // they were.
        pending(b) = Code(b);
        keys.emplace_back(pendingKey(b), Code(b));
    }
    Declarations::WriteCodeKeysOrReport(store_, keys);
    Load();
}

void UnlockCodes::Record()
{
    // Record runs only the boxes' own checks; the terminator conflicts are not looked at.
    focus_ = -1;
    for (int b = 0; b < BoxCount; ++b)
        if (auto r = check(b)) {
            refuse(*r, b);
            return;
        }
    Declarations::KeyValues keys;
    for (int b = 0; b < BoxCount; ++b) {
        if (Code(b).empty())
            continue;
        current(b) = Code(b);
        pending(b).clear();
        keys.emplace_back(currentKey(b), current(b));
        keys.emplace_back(pendingKey(b), pending(b));
    }
    Declarations::WriteCodeKeysOrReport(store_, keys);
    Load();
}

void UnlockCodes::Send()
{
    // Another exchange is running on the link.
    if (Link::RefuseWhileBusy())
        return;
    if (!checksPass())
        return;
    // Each flag is set afresh: a filled box becomes pending and Changed, and an empty one is
    // unflagged, so only boxes typed in this time are sent.
    for (int b = 0; b < BoxCount; ++b) {
        if (Code(b).empty()) {
            sendFlag(b) = 0;
            continue;
        }
        pending(b) = Code(b);
        sendFlag(b) = Declarations::Changed;
    }
    const int answer = Dialogs::MsgBox(
        "Are you connected to the controller (serial mode)/ready to transmit updates (DTMF mode) at this time?\r\n"
        "\r\n"
        "YES, I am connected/ready to transmit and want to update the controller\r\n"
        "NO, I am not connected/not ready to transmit\r\n"
        "CANCEL, I do not want to update anything at this time\r\n"
        "\r\n"
        "Do not answer yes if you are not connected/not ready to transmit or you risk blocking further updates "
        "to the controller",
        Dialogs::YesNoCancel | Dialogs::Question | Dialogs::DefaultButton3, "UPDATE CONTROLLER");
    // DefaultButton3 makes Cancel the default answer; any answer but Yes sends nothing and skips
    // Load, so the boxes keep their text and Close still refuses.
    if (answer != Dialogs::Yes) {
        Dialogs::MsgBox("The controller was NOT updated", Dialogs::OKOnly | Dialogs::Information,
                        "CONTROLLER NOT UPDATED");
        return;
    }
    sendCodeChanges();
    Load();
}

bool UnlockCodes::sendChange(Upload::Channel& channel, int box)
{
    const std::string& code = pending(box);
    // Lock and terminator changes go under port 1. Over serial, port 2 with code "1234" sends the
    // line "2*90001234", and lock code "12" sends "1*901012"; the change counts only if the
    // controller answered.
    const std::string port = IsPort(box) ? std::to_string(PortOf(box)) : "1";
    const std::string fixed = IsPort(box) ? "*9000" : box == LockBox ? "*9010" : "*9020";
    if (!channel.dtmf())
        return channel.send(Upload::Line{port + fixed + code}).answered();
    // The command ends with the terminator still in force.
    const Upload::Context ctx{store_};
    return channel.unlock(IsPort(box) ? PortOf(box) : 1) && channel.play(ctx.keys(fixed, code));
}

namespace {
// Serial: one carriage return beyond the port opening's, then 100 ms. DTMF:
// on the air, then 100 ms.
Link::Opening SendOpening(bool dtmf)
{
    if (dtmf)
        return {.moves = {{"", Declarations::TxTemp}, {"", 100}}};
    return {.openIfClosed = true, .moves = {{"\r", 100}}};
}
} // namespace

void UnlockCodes::sendCodeChanges()
{
    if (Link::RefuseWhileBusy())
        return;
    Link::Operation busy;
    // A ComPort of 0 selects DTMF; any other value selects serial.
    const bool dtmf = Declarations::ComPort == 0;
    std::unique_ptr<Upload::Channel> channel = makeChannel_(dtmf);
    // A port or transmitter that fails has been reported; nothing was sent.
    if (!channel->connect(SendOpening(dtmf))) {
        // The flags and pending codes are untouched here, so every change stays pending.
        channel->disconnect();
        return;
    }
    std::string why;
    std::optional<std::string> soundFailure;
    for (int b = 0; b < BoxCount; ++b) {
        if (sendFlag(b) != Declarations::Changed)
            continue;
        if (!sendChange(*channel, b)) {
            // Kept for after the closing lock code, which may fail for another reason.
            if (dtmf)
                soundFailure = Sound::lastError();
            // It and every later flagged box keep their flag and pending code.
            break;
        }
        sendFlag(b) = 0;
        // The lock code closes each change, still with the former codes.
        if (dtmf)
            channel->lock();
        // The pending code becomes current only after its change went, so a failed change never
        // records a code the controller lacks.
        current(b) = pending(b);
        pending(b).clear();
        // The controller holds the code now: a file that cannot take it is told once.
        std::string failed;
        if (!Declarations::WriteCodeKeys(store_, {{currentKey(b), current(b)}, {pendingKey(b), pending(b)}}, failed)
            && why.empty())
            why = failed;
    }
    // DTMF: the closing lock code is the new one, ended by the new terminator.
    channel->close();
    // Told only now, so no box holds the transmitter keyed.
    if (soundFailure)
        Upload::ReportSoundFailure(*soundFailure);
    if (!why.empty())
        Declarations::ReportCodesNotWritten(store_, why);
}

void UnlockCodes::CancelChanges()
{
    if (Dialogs::MsgBox("This will cancel all changes that have not yet been sent to the controller\r\n\r\nYES to "
                        "proceed, NO to continue editing the data",
                        Dialogs::YesNo | Dialogs::Question, "CANCEL UPDATE")
        == Dialogs::Yes)
        Load();
}

bool UnlockCodes::Close()
{
    // NoEdits holds only from Load until the next Type, so any typing keeps the dialog open, even
    // typing a box back to its old text.
    if (editState_ == Declarations::NoEdits)
        return true;
    Dialogs::MsgBox("You have unapplied changes\r\n\r\nEither apply them or cancel them",
                    Dialogs::OKOnly | Dialogs::Exclamation, "Unapplied Changes");
    return false;
}

} // namespace Unlock
