/*
 * Builds the macros editor's field table and adds what the generic edit model lacks: slot
 * counting, normalizing and checking of function boxes, default access codes and insertion from
 * the function list. Fields 0, 2 and 4 are the function boxes of full, short and extended macros,
 * and 1, 3 and 5 are their code boxes, so IsFunctionBox, IsCodeBox and KindOf work from the field
 * index alone; field 3, for example, is a code box of kind 3/2 = 1, Short. For function boxes,
 * TakeText, Edited, GotFocus and LeaveCheck refresh counter_ from fMacroSlotCount. GotFocus
 * records the kind and index that InsertFunction later writes into, and Apply and CancelChanges
 * re-arm the macro 1 warning.
 */
#include "editors/automation/macros_model.h"

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "tables/init_ids.h"
#include "tables/init_macros.h"
#include "tables/input_checks.h"
#include "tables/option_table.h"

#include <sstream>

namespace Macros {

using namespace Editors;
using Declarations::Items;

namespace {

// Empty-macro text: GotFocus turns it into an empty box, and LeaveCheck turns an empty box back
// into it.
const char* const NoneStored = "NONE STORED";

struct KindNames {
    const char* functions;
    const char* codes;
};
// Indexed by the MacroKind value, so the rows must stay in the enum's order: Full, Short,
// Extended.
constexpr KindNames Names[] = {
    {"MacroSet", "MacroCodeSet"},
    {"ShortMacroSet", "ShortMacroCodeSet"},
    {"ExtendedMacroSet", "ExtendedMacroCodeSet"},
};

// A function box is trimmed and upper-cased, with NoneStored as its empty value.
Field FunctionBox(MacroKind kind, int count, ItemRef item, FlagRef flag, int code)
{
    Field f = TextBoxField(Names[static_cast<int>(kind)].functions, count, std::move(item), std::move(flag), Kind::Text,
                           code);
    f.blanks = Blanks::TrimUpper;
    f.emptyValue = NoneStored;
    return f;
}

// A code box takes 1 to 8 DTMF keys, and its title names the macro number, so short index 2 is
// titled "Macro Code 42".
Field CodeBox(MacroKind kind, int count, ItemRef item, FlagRef flag, int code, std::string message)
{
    Field f = TextBoxField(Names[static_cast<int>(kind)].codes, count, std::move(item), std::move(flag), Kind::Text,
                           code, DTMFKeys(1, 8), Fixed(std::move(message)),
                           [kind](int i) { return "Macro Code " + std::to_string(MacrosModel::MacroNumber(kind, i)); });
    f.blanks = Blanks::TrimUpper;
    return f;
}

// The lists count as edits of the full macros.
Field List(const char* control, int count, ItemRef item, FlagRef flag, Fill fill)
{
    Field f =
        ListField(control, count, std::move(item), std::move(flag), std::move(fill), Form::Plain, Mark::TextColour);
    f.editCode = FullCode;
    return f;
}

// The order of the pushes fixes the field indexes the model relies on: 0 to 5 alternate function
// and code boxes for 40 full, 50 short and 15 extended macros, then 6 holds the port restriction
// of all 105 macros and 7 and 8 the receiver macros of the 3 ports.
std::vector<Field> MacrosFields(Declarations::Store& store)
{
    const std::string shortMessage = "Macro Code must be 1 to 8 characters DTMF characters";
    std::vector<Field> f;
    f.push_back(FunctionBox(MacroKind::Full, 40, ItemOf(&Items::Macro), FlagOf(&Items::MacroChanged), FullCode));
    f.push_back(CodeBox(MacroKind::Full, 40, ItemOf(&Items::MacroCode), FlagOf(&Items::MacroCodeChanged), FullCodeCode,
                        "Macro Code must be 1 to 8 DTMF characters"));
    f.push_back(
        FunctionBox(MacroKind::Short, 50, ItemOf(&Items::ShortMacro), FlagOf(&Items::ShortMacroChanged), ShortCode));
    f.push_back(CodeBox(MacroKind::Short, 50, ItemOf(&Items::ShortMacroCode), FlagOf(&Items::ShortMacroCodeChanged),
                        ShortCodeCode, shortMessage));
    f.push_back(FunctionBox(MacroKind::Extended, 15, ItemOf(&Items::ExtendedMacro),
                            FlagOf(&Items::ExtendedMacroChanged), ExtendedCode));
    f.push_back(CodeBox(MacroKind::Extended, 15, ItemOf(&Items::ExtendedMacroCode),
                        FlagOf(&Items::ExtendedMacroCodeChanged), ExtendedCodeCode, shortMessage));
    f.push_back(List("PortToAllow", 105, ItemOf(&Items::PortToAllow), FlagOf(&Items::PortToAllowChanged),
                     [](Tables::ListTarget& l) { Init_Macros::FillPortSelectionCombo(l, 1); }));
    // The EEPROM setting is copied into the lambda when the table is built.
    const bool eeprom = store.HasEEPROM;
    auto macros = [eeprom](Tables::ListTarget& l) { Init_Macros::FillMacroNumCombo(l, eeprom); };
    f.push_back(
        List("RcvMacroActiveSet", 3, ItemOf(&Items::RcvMacroActive), FlagOf(&Items::RcvMacroActiveChanged), macros));
    f.push_back(List("RcvMacroInactiveSet", 3, ItemOf(&Items::RcvMacroInactive),
                     FlagOf(&Items::RcvMacroInactiveChanged), macros));
    return f;
}

} // namespace

// Splits on whitespace, then joins the tokens with single blanks and drops trailing tokens until
// fMacroSlotCount fits the limit. With limit 6, a text counting 8 slots whose last token removed
// leaves 5 returns that shorter text. Returns an empty string for blank input or when even the
// first token alone is over the limit.
std::string CutToSlots(const std::string& text, int limit)
{
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        tokens.push_back(t);
    std::string kept;
    while (!tokens.empty()) {
        kept.clear();
        for (const auto& t : tokens)
            kept += (kept.empty() ? "" : " ") + t;
        if (Init_Macros::fMacroSlotCount(kept) <= limit)
            return kept;
        tokens.pop_back();
    }
    return "";
}

// The function rows follow the EEPROM setting at construction, and InsertFunction indexes them by
// row.
MacrosModel::MacrosModel(Declarations::Store& store)
    : EditModel(store, store.MacrosEditState, MacrosFields(store),
                {"This will cancel all Macro changes made since your last Macro 'Apply' or Macro 'Cancel'",
                 "MACRO CANCEL CHANGES"})
{
    RowList list;
    Init_Macros::FillFunctionList(list, store.HasEEPROM);
    functions_ = list.rows();
}

int MacrosModel::SlotLimit(MacroKind kind) { return kind == MacroKind::Full ? 15 : kind == MacroKind::Short ? 6 : 20; }

// Macro numbers run on across the kinds: full index i is macro i, short is 40 + i, extended is 90
// + i, so extended index 15 is macro 105, the top of SetCurrentMacro's range.
int MacrosModel::MacroNumber(MacroKind kind, int index)
{
    return kind == MacroKind::Full ? index : kind == MacroKind::Short ? 40 + index : 90 + index;
}

// These three helpers depend on the field order of MacrosFields.
bool MacrosModel::IsFunctionBox(int f) const { return f >= 0 && f <= 4 && f % 2 == 0; }
bool MacrosModel::IsCodeBox(int f) const { return f >= 1 && f <= 5 && f % 2 == 1; }
MacroKind MacrosModel::KindOf(int f) const { return static_cast<MacroKind>(f / 2); }
int MacrosModel::FunctionBox(MacroKind kind) const { return static_cast<int>(kind) * 2; }

// Code boxes and other fields accept any text here. A function box over its kind's limit gets a
// box, is cut back to whole functions, and returns false; counter_ keeps the count of the text as
// typed, before the cut.
bool MacrosModel::TakeText(int f, int i, std::string& value)
{
    if (!IsFunctionBox(f))
        return true;
    const MacroKind kind = KindOf(f);
    const int limit = SlotLimit(kind);
    counter_ = Init_Macros::fMacroSlotCount(value);
    if (counter_ <= limit)
        return true;
    Dialogs::MsgBox("Macro is using more than " + std::to_string(limit) + " slots",
                    Dialogs::OKOnly | Dialogs::Exclamation, "Macro " + std::to_string(MacroNumber(kind, i)));
    // Whole functions only: a number cut in two would become another function.
    value = CutToSlots(value, limit);
    return false;
}

// Keeps the counter in step with each accepted edit of a function box.
void MacrosModel::Edited(int f, int i)
{
    if (IsFunctionBox(f))
        counter_ = Init_Macros::fMacroSlotCount(Working(f, i));
}

void MacrosModel::GotFocus(int f, int i)
{
    // Other fields leave the insert target and the counter unchanged.
    if (!IsFunctionBox(f) && !IsCodeBox(f))
        return;
    lastKind_ = KindOf(f);
    lastEntered_ = i;
    if (IsFunctionBox(f)) {
        if (Working(f, i) == NoneStored)
            Type(f, i, "");
        counter_ = Init_Macros::fMacroSlotCount(Working(f, i));
        // Only full macro 1 warns, and only once until Apply or CancelChanges clears
        // macro1Warned_.
        if (lastKind_ == MacroKind::Full && i == 1 && !macro1Warned_) {
            Dialogs::MsgBox("Macro 1 is a special case and is run whenever the VU40 starts up. Plan accordingly");
            macro1Warned_ = true;
        }
    }
    // When set, onChanged hears of each function or code box that got the focus.
    if (onChanged)
        onChanged(f, i);
}

// Code boxes get a default before the base check. A function box skips the base check: it is
// rewritten to NoneStored or its normalized text, then refused for invalid functions or too many
// slots, both judged on the rewritten text.
std::optional<Refusal> MacrosModel::LeaveCheck(int f, int i)
{
    if (IsCodeBox(f)) {
        const MacroKind kind = KindOf(f);
        const std::string code = Working(f, i);
        // An empty code becomes "1090" followed by the macro number, so short index 3 gets
        // "109043".
        Type(f, i, code.empty() ? "1090" + std::to_string(MacroNumber(kind, i)) : code);
        return EditModel::LeaveCheck(f, i);
    }
    if (!IsFunctionBox(f))
        return EditModel::LeaveCheck(f, i);
    const MacroKind kind = KindOf(f);
    const std::string working = Working(f, i);
    Type(f, i, working.empty() ? std::string(NoneStored) : Init_Macros::fNormalizeMacro(working));
    counter_ = Init_Macros::fMacroSlotCount(Working(f, i));
    const std::string title = "Macro " + std::to_string(MacroNumber(kind, i));
    if (Init_Macros::fCheckMacroFunctions(Working(f, i)) != 0)
        return Refusal{"Macro contains invalid macro functions", title};
    if (counter_ > SlotLimit(kind))
        return Refusal{"Macro is using more than " + std::to_string(SlotLimit(kind)) + " slots", title};
    return std::nullopt;
}

namespace {

// The function box a pick list writes into, caret and selection included.
class BoxTarget : public Tables::TextTarget {
public:
    // Lets InsertFunctionAtCaret read and write one function box; the caret and selection live
    // only in this object, and SetText goes through Type, as typing does.
    BoxTarget(MacrosModel& m, int f, int i, int caret, int length) : m_(m), f_(f), i_(i), start_(caret), length_(length)
    {
    }
    std::string Text() const override { return m_.Text(f_, i_); }
    void SetText(const std::string& text) override { m_.Type(f_, i_, text); }
    int SelStart() const override { return start_; }
    void SetSelStart(int start) override { start_ = start; }
    int SelLength() const override { return length_; }
    void SetSelLength(int length) override { length_ = length; }

private:
    MacrosModel& m_;
    int f_;
    int i_;
    int start_;
    int length_;
};

} // namespace

// Separator rows (data 0) and out-of-range rows are refused. Otherwise the row's data number goes
// as text into the function box of lastKind_ at lastEntered_; before any box has had the focus,
// that is full macro 1.
bool MacrosModel::InsertFunction(int row, int caret, int selLength)
{
    if (row < 0 || row >= static_cast<int>(functions_.size()) || functions_[static_cast<size_t>(row)].data == 0)
        return false;
    const int f = FunctionBox(lastKind_);
    BoxTarget box(*this, f, lastEntered_, caret, selLength);
    Init_Macros::InsertFunctionAtCaret(box, std::to_string(functions_[static_cast<size_t>(row)].data));
    return true;
}

void MacrosModel::SetCurrentMacro(int macro)
{
    // An out-of-range value is ignored and the previous choice stays; SetCurrentPort does the same
    // for 1..3.
    if (macro >= 1 && macro <= 105)
        currentMacro_ = macro;
}

void MacrosModel::SetCurrentPort(int port)
{
    if (port >= 1 && port <= 3)
        currentPort_ = port;
}

// With EEPROM, tabs 7 and 8 show 20. Otherwise tabs up to 3 show 15 and later tabs show 6, so tab
// 7 without EEPROM shows 6.
std::string MacrosModel::SlotLimitLabel(int tab) const
{
    if ((tab == 7 || tab == 8) && store().HasEEPROM)
        return "  20 Max";
    return tab <= 3 ? "  15 Max" : "    6 Max";
}

void MacrosModel::TabChosen(int tab)
{
    // Only the restrictions tab without EEPROM checks. It reads the store, not the working values,
    // and may show up to six boxes, one per port and list.
    if (tab != RestrictionsTab || store().HasEEPROM)
        return;
    const std::string tail = " You need to change this so it falls within the range of 1 - 90";
    for (int p = 1; p <= 3; ++p) {
        if (Numbers::Val(store().RcvMacroInactive[p]) > 90)
            Dialogs::MsgBox("One of your RCV Inactive Macros is using a Macro above #90 yet you do not have the "
                            "EEPROM installed."
                                + tail,
                            Dialogs::OKOnly, "ERROR");
        if (Numbers::Val(store().RcvMacroActive[p]) > 90)
            Dialogs::MsgBox("One of your RCV Active Macros is using a Macro above #90 yet you do not have the "
                            "EEPROM installed."
                                + tail,
                            Dialogs::OKOnly, "ERROR");
    }
}

bool MacrosModel::Enabled(int f, int) const
{
    // Goes by control name, so every index of both extended fields follows the EEPROM setting.
    if (f >= 0 && (field(f).control == "ExtendedMacroSet" || field(f).control == "ExtendedMacroCodeSet"))
        return store().HasEEPROM;
    return true;
}

bool MacrosModel::Apply()
{
    // Re-armed before the base call, so macro 1 warns again on its next focus; CancelChanges does
    // the same.
    macro1Warned_ = false;
    return EditModel::Apply();
}

bool MacrosModel::CancelChanges()
{
    macro1Warned_ = false;
    return EditModel::CancelChanges();
}

} // namespace Macros
