#pragma once
// The macros editor without widgets: the functions and access code of the
// 40 full, 50 short and 15 extended macros, the port restriction of every
// macro and the receiver macros of each port. A function box counts its
// controller memory slots as it is typed; past the kind's limit it says so
// and the working text loses whole trailing functions until it fits. The
// function list inserts into the function box of the macro entered last.
#include "editors/edit_model.h"

namespace Macros {

enum Code : int {
    FullCode = 1,
    FullCodeCode = 2,
    ShortCode = 3,
    ShortCodeCode = 4,
    ExtendedCode = 5,
    ExtendedCodeCode = 6,
};

enum class MacroKind { Full, Short, Extended };

class MacrosModel : public Editors::EditModel {
public:
    explicit MacrosModel(Declarations::Store& store);

    // The kind of a function or code box, and the macro number of its index.
    static int SlotLimit(MacroKind kind);
    static int MacroNumber(MacroKind kind, int index);
    bool IsFunctionBox(int f) const;
    bool IsCodeBox(int f) const;
    MacroKind KindOf(int f) const;
    // The function box of a kind.
    int FunctionBox(MacroKind kind) const;

    // A function or code box received the focus: it becomes the box the
    // function list inserts into; an empty macro's box is emptied; macro 1
    // warns once until the next Apply or Cancel Changes.
    void GotFocus(int f, int i);
    MacroKind LastKind() const { return lastKind_; }
    int LastEntered() const { return lastEntered_; }
    // The slot count of the function box entered or edited last.
    int CharCounter() const { return counter_; }

    // A double-click on a row of the function list: inserts the row's
    // function into the last entered macro's function box at caret (with
    // selLength characters replaced). False for a separator row.
    bool InsertFunction(int row, int caret = 0, int selLength = 0);
    const std::vector<Editors::Row>& FunctionRows() const { return functions_; }

    // Port restriction page: the macro shown (1..105) and receiver port.
    int CurrentMacro() const { return currentMacro_; }
    void SetCurrentMacro(int macro);
    int CurrentPort() const { return currentPort_; }
    void SetCurrentPort(int port);

    // A tab chosen: the slot limit label of the tab, and on the last tab
    // without external EEPROM a box for each stored receiver macro above 90.
    static constexpr int RestrictionsTab = 8;
    std::string SlotLimitLabel(int tab) const;
    void TabChosen(int tab);

    bool Enabled(int f, int i) const override;
    std::optional<Editors::Refusal> LeaveCheck(int f, int i) override;
    bool Apply() override;
    bool CancelChanges() override;

protected:
    bool TakeText(int f, int i, std::string& value) override;
    void Edited(int f, int i) override;

private:
    std::vector<Editors::Row> functions_;
    MacroKind lastKind_ = MacroKind::Full;
    int lastEntered_ = 1;
    int counter_ = 0;
    bool macro1Warned_ = false;
    int currentMacro_ = 1;
    int currentPort_ = 1;
};

// Drops whole trailing functions until the text takes at most limit slots.
std::string CutToSlots(const std::string& text, int limit);

} // namespace Macros
