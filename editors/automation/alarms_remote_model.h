#pragma once
// The Logic Alarms/Remote Base editor without widgets: the five logic alarms
// (enabled, and the macro run on each transition), the remote-base setup
// (radio type, Yaesu type, prefix) and the remote-base memories. Each
// memory's stored FreqString is kept as two fields, the frequency digits and
// the offset digit, and joined again when Apply stores them. A stored prefix
// of "0" shows as "No Prefix" and that text stands for "0" again.
#include "editors/edit_model.h"

#include <array>
#include <string>

namespace Alarms_Remote {

// Edit codes of the boxes (lists, checks and options leave 0).
enum Code : int { PrefixCode = 1, FrequencyCode = 2, CTCSSCode = 3 };

// Memories shown and applied: 40 with the clock board, 10 without.
int MemoryCount(const Declarations::Store& store);

class AlarmsRemoteModel : public Editors::EditModel {
public:
    explicit AlarmsRemoteModel(Declarations::Store& store);

    int Memories() const { return memories_; }

    void LoadWorkingCopy() override;
    void ShowWorkingCopy() override;
    // The Yaesu type only while the radio type is a Yaesu.
    bool Enabled(int f, int i) const override;
    // The prefix, frequency and CTCSS boxes rewrite what they show and may
    // warn without refusing.
    std::optional<Editors::Refusal> LeaveCheck(int f, int i) override;

protected:
    void Edited(int f, int i) override;
    // A Yaesu without its type, a frequency without an offset, and the
    // warning about half-filled memories.
    std::optional<Editors::Refusal> ApplyCheck() override;
    // Joins frequency and offset back into FreqString.
    void AfterStore() override;

private:
    std::optional<Editors::Refusal> leavePrefix();
    std::optional<Editors::Refusal> leaveFrequency(int m);
    std::optional<Editors::Refusal> leaveCTCSS(int m);
    void warnInconsistent() const;

    int memories_;
    // The applied frequency digits and offset digit of each memory, split
    // from FreqString; the frequency and offset fields edit these.
    std::array<std::string, 41> frequency_;
    std::array<std::string, 41> offset_;
    int enabled_, low_, high_, yaesu_, radio_, prefix_, freq_, offsetField_, ctcss_, ctcssMode_, radioMode_;
};

} // namespace Alarms_Remote
