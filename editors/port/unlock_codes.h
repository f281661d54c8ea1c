#pragma once
// The unlock, lock and terminator codes dialog without widgets. The
// controller holds these codes itself, so a new code is sent now (Send),
// kept as pending for the next complete upload (Save), or recorded as
// already held by the controller (Record); each writes the store and the
// [Unlock] keys of the DAT file directly, with no Apply. Every check runs
// before anything is written. A sent code becomes current only once the
// controller acknowledged it (serial) or its tones were played (DTMF); a
// port or transmitter that fails records nothing and the codes stay pending.
#include "editors/edit_model.h"
#include "store/store.h"
#include "upload/channels.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Unlock {

// The input boxes: the unlock codes of ports 1 to 3, the lock code and the
// terminator.
enum Box : int { Port1 = 0, Port2, Port3, LockBox, TerminatorBox, BoxCount };

// The dialog's edit state: -1 nothing unapplied, else the kind of box typed in last.
enum Code : int { UnlockCode = 1, LockCode = 2, TerminatorCode = 3 };

class UnlockCodes {
public:
    // A channel to the controller, serial or DTMF.
    using ChannelMaker = std::function<std::unique_ptr<Upload::Channel>(bool dtmf)>;
    explicit UnlockCodes(Declarations::Store& store, ChannelMaker makeChannel = nullptr);

    // Builds the dialog afresh from the store.
    void Load();

    // A box's text changed.
    void Type(int box, const std::string& text);
    // The box's own check when it is left: an empty box is always accepted.
    std::optional<Editors::Refusal> Leave(int box);

    const std::string& Text(int box) const { return texts_[static_cast<size_t>(box)]; }
    // The working new code: the box's text trimmed and upper-cased.
    const std::string& Code(int box) const { return codes_[static_cast<size_t>(box)]; }
    bool Marked(int box) const;
    // What the "Current" column shows.
    const std::string& Current(int box) const;
    int EditState() const { return editState_; }
    // The box a refusal sent the focus back to, -1 for none.
    int FocusBox() const { return focus_; }

    // The dialog's buttons. Send and Save run the conflict checks and the
    // boxes' checks first; a refusal shows its box and stores nothing.
    void Send();
    void Save();
    void Record();
    void CancelChanges();
    // True when the dialog may close (nothing unapplied).
    bool Close();

    // Told when what the boxes show changed as a whole (load, commands).
    std::function<void()> onShown;

private:
    std::string& current(int box) const;
    std::string& pending(int box) const;
    int& sendFlag(int box) const;
    std::string currentKey(int box) const;
    std::string pendingKey(int box) const;
    // The code a check compares: a valid new code, else the current one.
    std::string effective(int box) const;
    std::optional<Editors::Refusal> check(int box) const;
    // The conflict checks and the boxes' checks, in the dialog's order.
    bool checksPass();
    void refuse(const Editors::Refusal& r, int box);
    void sendCodeChanges();
    // False when the change did not go: a serial failure has been reported,
    // a DTMF sound failure not yet.
    bool sendChange(Upload::Channel& channel, int box);

    Declarations::Store& store_;
    ChannelMaker makeChannel_;
    std::array<std::string, BoxCount> texts_;
    std::array<std::string, BoxCount> codes_;
    int editState_ = Declarations::NoEdits;
    int focus_ = -1;
};

} // namespace Unlock
