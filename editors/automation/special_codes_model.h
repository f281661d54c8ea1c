#pragma once
// The Special Codes/Autopatch editor without widgets: the DTMF regenerate
// rows of the three ports, the pad test, pre-access and pre-command codes,
// the macro subset and the switches, and the autopatch board's settings with
// its 200 autodial memories and the toll-restriction list. One field table
// on the editor frame plus the rules of its own: the pre-access and
// pre-command boxes read "NONE" as "0", the macro subset is checked whole at
// Apply, the autopatch fields are off without the board, and the toll list
// is edited by Add and Delete rather than through a box.
#include "editors/edit_model.h"
#include "store/item_counts.h"

#include <array>
#include <optional>
#include <vector>

namespace SpecialCodes {

// Edit codes of the fields Apply re-checks; every other field sets 0.
enum Code : int {
    RegenPrefixCode = 4,
    HangUpPrefixCode = 5,
    OffHookPrefixCode = 51,
    AutoDialPrefixCode = 52,
    TimerExtendPrefixCode = 53,
    AnswerCodeCode = 6,
    RingsCode = 7,
    TimeOutCode = 8,
    PadTestCode = 9,
    PreAccessCode = 10,
    PreProgramCode = 11,
};

constexpr int AutoDialSlots = Declarations::Counts::AutoDials;
constexpr int TollSlots = Declarations::Counts::TollRestricts;

class SpecialCodesModel : public Editors::EditModel {
public:
    explicit SpecialCodesModel(Declarations::Store& store);

    // Without the autopatch board its fields take no input.
    bool Enabled(int f, int i) const override;
    bool HasBoard() const { return store().HasZE7; }

    // The boxes of this window put no value into an empty box when left:
    // the check sees the working value as the change left it.
    std::optional<Editors::Refusal> LeaveCheck(int f, int i) override;

    // Autodial memories: one box edits the slot chosen in the slot list.
    int CurrentSlot() const { return currentSlot_; }
    void ChooseSlot(int slot);
    // The box of the current slot was typed into.
    void TypeNumber(const std::string& text);

    // Toll-restriction list: rows in list order, each a slot number 1..100.
    const std::vector<int>& TollRows() const { return tollRows_; }
    // "007 | 1900" for a row.
    std::string TollRowText(int row) const;
    // Adds a typed entry to the first free slot; a refusal leaves the text
    // to the caller's box. An entry of blanks only does nothing.
    std::optional<Editors::Refusal> TollAdd(const std::string& text);
    // Deletes the row at position row (-1: none selected).
    std::optional<Editors::Refusal> TollDelete(int row);
    // The "Toll Restrict" frame's caption shows a change.
    bool TollMarked() const { return tollMarked_; }

protected:
    // Without the board the autopatch items stay as the file left them
    // (empty): a check box or list showing them must not turn them into
    // "0" and flag them.
    bool TakesEdit(int f, int i) const override;
    void Edited(int f, int i) override;
    std::optional<Editors::Refusal> ApplyCheck() override;
    void AfterStore() override;
    void Shown() override;

private:
    int subsetStart_, subsetEnd_, subset_, autoDial_, toll_, firstAutopatch_, lastAutopatch_;
    // The halves of the stored macro subset, which the two subset lists
    // compare with.
    std::array<std::string, 2> storedHalves_;
    int unusedFlag_ = 0;
    int currentSlot_ = 1;
    std::vector<int> tollRows_;
    bool tollMarked_ = false;
    bool listsChanged_ = false; // an autodial or toll entry is being applied

    friend std::vector<Editors::Field> Fields(SpecialCodesModel&, const Declarations::Store&);
};

} // namespace SpecialCodes
