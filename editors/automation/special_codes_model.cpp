/*
 * Builds the Special Codes and Autopatch field table and adds what the generic model lacks: the
 * macro subset split over two lists, autodial slots edited through one box, a toll list filled
 * into free slots, and the unsaved-file rule. The fields from APHangUpPrefixSet to TollRestrict
 * must stay together, since Enabled disables that index range when there is no board. ApplyCheck
 * validates and notes whether any autodial or toll entry changed; AfterStore turns that into
 * SpecialCodesChanged and clears DataSaved while any flag waits for an upload. Shown rebuilds the
 * toll rows from the stored slots.
 */
#include "editors/automation/special_codes_model.h"

#include "tables/init_macros.h"
#include "tables/input_checks.h"
#include "tables/option_table.h"

#include <cstdio>

namespace SpecialCodes {

using namespace Editors;
using Declarations::Items;
using Declarations::Store;

namespace {

// Empty, or DTMF keys only.
bool DTMFOrEmpty(const std::string& value)
{
    // Any length from 1 to 32767 passes, so in practice only the key set is tested.
    return value.empty() || Declarations::fCheckDTMFString(value, 1, 32767) == 0;
}

// Between("X", 1, 5) gives "X  Must be between 1 and 5 DTMF characters"; an empty tail drops the
// unit for number ranges.
std::string Between(const std::string& head, int min, int max, const std::string& tail = " DTMF characters")
{
    return head + "  Must be between " + std::to_string(min) + " and " + std::to_string(max) + tail;
}

// A single-value box of min..max DTMF keys, trimmed and upper-cased, with a fixed message and
// title.
Field DTMFBox(std::string control, ItemRef item, FlagRef flag, int code, int min, int max, std::string message,
              std::string title)
{
    Field f = TextBoxField(std::move(control), 0, std::move(item), std::move(flag), Kind::Text, code,
                           DTMFKeys(min, max), Fixed(Between(message, min, max)), Fixed(std::move(title)));
    f.blanks = Blanks::TrimUpper;
    return f;
}

// The pre-access and pre-command boxes: "NONE" or nothing means "0".
Field NoneOrDTMFBox(std::string control, std::string(Items::*item), int(Items::*flag), int code, int max,
                    std::string message, std::string title)
{
    Field f =
        DTMFBox(std::move(control), ItemOf(item), FlagOf(flag), code, 1, max, std::move(message), std::move(title));
    // Typed "NONE" or an empty box is held as "0", which shown turns back into "NONE"; any other
    // text is trimmed and upper-cased. The check passes "0" and otherwise wants 1..max DTMF keys.
    f.value = [](const std::string& text) -> std::string {
        if (text == "NONE" || text.empty())
            return "0";
        return Tables::UpperAscii(Tables::TrimBlanks(text));
    };
    f.shown = [](const std::string& working) -> std::string { return working == "0" ? "NONE" : working; };
    f.check = [max](const EditModel&, const std::string& value, int) {
        return value == "0" ? 0 : Declarations::fCheckDTMFString(value, 1, static_cast<std::int16_t>(max));
    };
    return f;
}

// Two option buttons; a working value other than the first's shows the second.
Field OptionPair(std::string control, std::string(Items::*item), int(Items::*flag), Row first, Row second)
{
    // The wind direction pair has data 1 and 0, so a working "1" shows Compass Heading and any
    // other value, such as "5", shows Degrees.
    const std::string one = std::to_string(first.data), other = std::to_string(second.data);
    Field f = OptionField(std::move(control), 0, ItemOf(item), FlagOf(flag), {first, second});
    f.shown = [one, other](const std::string& working) { return working == one ? one : other; };
    return f;
}

} // namespace

std::vector<Field> Fields(SpecialCodesModel& model, const Store& store)
{
    const bool eeprom = store.HasEEPROM;
    std::vector<Field> f;
    f.push_back(DTMFBox("DTMFRegenPrefixSet", ItemOf(&Items::DTMFRegenPrefix), FlagOf(&Items::DTMFRegenChanged),
                        RegenPrefixCode, 1, 6, "User DTMF Regenerate: User DTMF Prefix invalid.", "User DTMF Prefix"));
    // One prefix per port, matching the three DTMFPort and DTMFSpeech entries and the three
    // DTMFRegenChanged flags that AfterStore scans.
    f.back().count = 3;
    f.push_back(ListField(
        "DTMFPortSet", 3, ItemOf(&Items::DTMFPort), FlagOf(&Items::DTMFRegenChanged),
        [](Tables::ListTarget& l) { Init_Macros::FillPortSelectionCombo(l, 3); }, Form::Plain));
    f.push_back(ListField(
        "DTMFSpeechSet", 3, ItemOf(&Items::DTMFSpeech), FlagOf(&Items::DTMFRegenChanged),
        [eeprom](Tables::ListTarget& l) {
            // A "NONE" row with data 0 comes before the macro numbers.
            l.SetItemData(l.AddItem("NONE"), 0);
            Init_Macros::FillMacroNumCombo(l, eeprom);
        },
        Form::TwoDigits));
    f.push_back(DTMFBox("DTMFTestPrefixSet", ItemOf(&Items::DTMFTestPrefix), FlagOf(&Items::DTMFTestPrefixChanged),
                        PadTestCode, 1, 5, "DTMF Pad Test: Prefix invalid.", "DTMF Pad Test"));
    f.push_back(NoneOrDTMFBox("PreAccessSet", &Items::PreAccessPrefix, &Items::PreAccessPrefixChanged, PreAccessCode, 3,
                              "Pre Access Code invalid.", "Pre Access Code"));
    f.push_back(NoneOrDTMFBox("PreProgramSet", &Items::PreProgramPrefix, &Items::PreProgramPrefixChanged,
                              PreProgramCode, 4, "Pre Program Prefix invalid.", "Pre Program Prefix"));

    // The two subset lists each edit one half of MacroSubset: they compare
    // with the stored half, and the hidden MacroSubset field carries the
    // whole to the store.
    auto half = [&model](int which) {
        // Each read recomputes the half from the stored MacroSubset into storedHalves_ and returns
        // a reference to it: the first three characters for 0, the last three (or the whole, if
        // shorter) for 1. With "010090" the halves are "010" and "090".
        return [&model, which](Store& s, int) -> std::string& {
            std::string& h = model.storedHalves_[static_cast<size_t>(which)];
            const std::string& whole = s.MacroSubset;
            h = which == 0 ? whole.substr(0, 3) : whole.substr(whole.size() > 3 ? whole.size() - 3 : 0);
            return h;
        };
    };
    // Both halves write their flag into unusedFlag_, which nothing scans, so only
    // MacroSubsetChanged reaches the store's flags.
    auto unused = [&model](Store&, int) -> int& { return model.unusedFlag_; };
    auto macros = [eeprom](Tables::ListTarget& l) { Init_Macros::FillMacroNumCombo(l, eeprom); };
    f.push_back(ListField("cboMacroSubsetStart", 0, half(0), unused, macros, Form::ThreeDigits, Mark::TextColour));
    f.push_back(ListField("cboMacroSubsetEnd", 0, half(1), unused, macros, Form::ThreeDigits, Mark::TextColour));
    // Edit code 0 and no check of its own; ApplyCheck's range test is what validates it.
    f.push_back(
        TextBoxField("MacroSubset", 0, ItemOf(&Items::MacroSubset), FlagOf(&Items::MacroSubsetChanged), Kind::Text, 0));
    f.push_back(CheckBoxField("MacroSubsetEnable", 0, ItemOf(&Items::MacroSubsetEnable),
                              FlagOf(&Items::MacroSubsetEnableChanged)));
    f.push_back(OptionPair("DTMFMuteSelect", &Items::DTMFMuteDigitSelect, &Items::DTMFMuteDigitSelectChanged,
                           {"1st Digit", 1}, {"2nd Digit", 2}));
    f.push_back(OptionPair("WindDirectionSelect", &Items::WindDirectionSelect, &Items::WindDirectionSelectChanged,
                           {"Compass Heading", 1}, {"Degrees", 0}));
    f.push_back(CheckBoxField("DR1ModeSelect", 0, ItemOf(&Items::DR1Select), FlagOf(&Items::DR1SelectChanged)));
    f.push_back(
        CheckBoxField("VoiceResponseSet", 0, ItemOf(&Items::VoiceResponse), FlagOf(&Items::VoiceResponseChanged)));

    // The autopatch board, from APHangUpPrefixSet to TollRestrict.
    const std::string prefix = "Autopatch: Prefix invalid.";
    f.push_back(DTMFBox("APHangUpPrefixSet", ItemOf(&Items::APHangUpPrefix), FlagOf(&Items::APHangUpPrefixChanged),
                        HangUpPrefixCode, 1, 5, prefix, "Autopatch Prefix"));
    f.push_back(DTMFBox("APOffHookPrefixSet", ItemOf(&Items::APOffHookPrefix), FlagOf(&Items::APOffHookPrefixChanged),
                        OffHookPrefixCode, 1, 5, prefix, "Autopatch Prefix"));
    f.push_back(DTMFBox("APAutoDialPrefixSet", ItemOf(&Items::APAutoDialPrefix),
                        FlagOf(&Items::APAutoDialPrefixChanged), AutoDialPrefixCode, 1, 5, prefix, "Autopatch Prefix"));
    f.push_back(DTMFBox("APTimerExtendPrefixSet", ItemOf(&Items::APTimerExtendPrefix),
                        FlagOf(&Items::APTimerExtendPrefixChanged), TimerExtendPrefixCode, 1, 5, prefix,
                        "Autopatch Prefix"));
    f.push_back(DTMFBox("AnswerCodeSet", ItemOf(&Items::AnswerCode), FlagOf(&Items::AnswerCodeChanged), AnswerCodeCode,
                        1, 15, "Autopatch: Answer Code invalid.", "Answer Code"));
    f.push_back(TextBoxField("RingNumberSet", 0, ItemOf(&Items::RingNumber), FlagOf(&Items::RingNumberChanged),
                             Kind::Text, RingsCode, NumberOrNone(1, 8),
                             Fixed(Between("Autopatch: Number Of Rings To Answer invalid.", 1, 8, "")),
                             Fixed("Ring Numbers")));
    f.push_back(TextBoxField("APTimeOutSet", 0, ItemOf(&Items::APTimeOut), FlagOf(&Items::APTimeOutChanged), Kind::Text,
                             TimeOutCode, NumberOrNone(1, 32767),
                             Fixed(Between("Autopatch: Timeout invalid.", 1, 32767, "")), Fixed("AP Timeout")));
    f.push_back(ListField(
        "EnablePatchSet", 0, ItemOf(&Items::EnablePatch), FlagOf(&Items::EnablePatchChanged),
        [](Tables::ListTarget& l) { Init_Macros::FillPortSelectionCombo(l, 2); }, Form::Plain));
    f.push_back(CheckBoxField("PatchMuteSet", 0, ItemOf(&Items::PatchMute), FlagOf(&Items::PatchMuteChanged)));
    // One field of AutoDialSlots entries, shown one slot at a time through ChooseSlot and
    // TypeNumber; it has no check, so ApplyCheck tests the changed slots.
    Field autoDial = TextBoxField("AutoDialNumberSet", AutoDialSlots, ItemOf(&Items::AutoDial),
                                  FlagOf(&Items::AutoDialChanged), Kind::Text, 0);
    autoDial.blanks = Blanks::TrimUpper;
    f.push_back(autoDial);
    // Toll entries have no field check; TollAdd tests each entry before typing it.
    f.push_back(TextBoxField("TollRestrict", TollSlots, ItemOf(&Items::TollRestrict),
                             FlagOf(&Items::TollRestrictChanged), Kind::Text, 0));
    return f;
}

// Fields only stores *this in lambdas that run later. The indexes found after the base is built
// fix the autopatch range and the boxes that Edited and the toll and autodial methods address.
SpecialCodesModel::SpecialCodesModel(Store& store)
    : EditModel(store, store.SpecialCodesEditState, Fields(*this, store),
                {"This will cancel all Special Codes/Autopatch changes made since your last Special Codes/Autopatch "
                 "'Apply' or Special Codes/Autopatch 'Cancel Changes'",
                 "SPECIAL CODES/AUTOPATCH CANCEL CHANGES"}),
      subsetStart_(Find("cboMacroSubsetStart")), subsetEnd_(Find("cboMacroSubsetEnd")), subset_(Find("MacroSubset")),
      autoDial_(Find("AutoDialNumberSet")), toll_(Find("TollRestrict")), firstAutopatch_(Find("APHangUpPrefixSet")),
      lastAutopatch_(Find("TollRestrict"))
{
}

// Outside the autopatch range every field is enabled; inside it, only with the board.
bool SpecialCodesModel::Enabled(int f, int) const { return HasBoard() || f < firstAutopatch_ || f > lastAutopatch_; }

// A disabled field takes no edits.
bool SpecialCodesModel::TakesEdit(int f, int i) const { return Enabled(f, i); }

// Runs only the field's own check, on the working text as it stands, with no rewriting; a field
// without a check always passes.
std::optional<Refusal> SpecialCodesModel::LeaveCheck(int f, int i)
{
    const Field& fd = field(f);
    if (!fd.check || fd.check(*this, Working(f, i), i) == 0)
        return std::nullopt;
    return Refusal{fd.message(i), fd.title(i)};
}

void SpecialCodesModel::Edited(int f, int)
{
    // Either list's edit rewrites the hidden MacroSubset from both working halves, so "010" and
    // "090" give "010090".
    if (f == subsetStart_ || f == subsetEnd_)
        Type(subset_, 1, Working(subsetStart_, 1) + Working(subsetEnd_, 1));
}

void SpecialCodesModel::ChooseSlot(int slot)
{
    if (slot < 1 || slot > AutoDialSlots)
        return;
    // The one box shows the slot's text without blanks; choosing a slot is
    // no edit of it.
    currentSlot_ = slot;
    ShowOnly showing(*this);
    Type(autoDial_, slot, std::string(Tables::TrimBlanks(Working(autoDial_, slot))));
}

// Typing goes into the slot chosen last, which is slot 1 after Shown.
void SpecialCodesModel::TypeNumber(const std::string& text) { Type(autoDial_, currentSlot_, text); }

// Zero-pads the slot number before the working entry, so slot 7 holding "5551" reads "007 | 5551";
// an out-of-range row throws from at().
std::string SpecialCodesModel::TollRowText(int row) const
{
    const int slot = tollRows_.at(static_cast<size_t>(row));
    char number[8];
    std::snprintf(number, sizeof number, "%03d", slot);
    return std::string(number) + " | " + Working(toll_, slot);
}

// Blank input adds nothing and is not an error. A DTMF-only entry goes into the first slot whose
// working value is empty, so slots freed by TollDelete are reused; the frame is marked only when
// the entry differs from what that slot stores.
std::optional<Refusal> SpecialCodesModel::TollAdd(const std::string& text)
{
    const std::string entry(Tables::TrimBlanks(text));
    if (entry.empty())
        return std::nullopt;
    if (!DTMFOrEmpty(entry))
        return Refusal{"Toll Restrict entries may hold DTMF characters only (0-9, A-D, * and #)\r\n\r\n"
                       "Toll restriction was NOT added",
                       "Toll Restrict"};
    for (int slot = 1; slot <= TollSlots; ++slot) {
        if (!Working(toll_, slot).empty())
            continue;
        // The list and the frame's mark first: the change handling shows them.
        tollRows_.push_back(slot);
        tollMarked_ = entry != Stored(toll_, slot);
        Type(toll_, slot, entry);
        return std::nullopt;
    }
    return Refusal{"You have used all " + std::to_string(TollSlots)
                       + " of your Toll Restrictions (Blacklist).  You cannot enter additional restrictions until you "
                         "delete one or more existing restrictions\r\n\r\nToll restriction was NOT added",
                   "Toll Restrict"};
}

// Empties the row's slot instead of shifting later entries, so every other slot keeps its number;
// the mark is set whatever the slot held in the store.
std::optional<Refusal> SpecialCodesModel::TollDelete(int row)
{
    if (row < 0 || row >= static_cast<int>(tollRows_.size()))
        return Refusal{"Nothing was selected for delete", "Toll Restrict"};
    const int slot = tollRows_[static_cast<size_t>(row)];
    tollRows_.erase(tollRows_.begin() + row);
    tollMarked_ = true;
    Type(toll_, slot, "");
    return std::nullopt;
}

// Refuses first for a changed autodial slot holding non-DTMF text, then for an invalid subset
// range. Only when both pass does it record, for AfterStore, whether any autodial or toll slot
// differs from the store.
std::optional<Refusal> SpecialCodesModel::ApplyCheck()
{
    // Autodial and toll entries hold DTMF keys only; entries the file
    // brought in unchanged are left as they are.
    for (int slot = 1; slot <= AutoDialSlots; ++slot)
        if (Working(autoDial_, slot) != Stored(autoDial_, slot) && !DTMFOrEmpty(Working(autoDial_, slot)))
            return Refusal{"Autopatch: AutoDial Slot " + std::to_string(slot)
                               + " invalid.  A Phone Number may hold DTMF characters only (0-9, A-D, * and #)",
                           "AutoDial"};
    if (Init_Macros::fCheckMacroSubsetRange(Working(subset_, 1)) != 0)
        return Refusal{"Start and End must be valid macro numbers and Start must be less than or equal to End",
                       "Macro Subset", false};
    listsChanged_ = false;
    for (int slot = 1; slot <= AutoDialSlots; ++slot)
        listsChanged_ = listsChanged_ || Working(autoDial_, slot) != Stored(autoDial_, slot);
    for (int slot = 1; slot <= TollSlots; ++slot)
        listsChanged_ = listsChanged_ || Working(toll_, slot) != Stored(toll_, slot);
    return std::nullopt;
}

void SpecialCodesModel::AfterStore()
{
    // Runs after the working values reach the store; listsChanged_ from ApplyCheck raises
    // SpecialCodesChanged on behalf of the two slot lists.
    Store& s = store();
    if (listsChanged_)
        s.SpecialCodesChanged = Declarations::Changed;
    // A flag still waiting for the upload keeps the file unsaved.
    bool pending = s.SpecialCodesChanged == Declarations::Changed;
    // Regeneration flags are per port, 1 to 3.
    for (int p = 1; p <= 3; ++p)
        pending = pending || s.DTMFRegenChanged[p] == Declarations::Changed;
    for (int* flag :
         {&s.APHangUpPrefixChanged, &s.APOffHookPrefixChanged, &s.APAutoDialPrefixChanged,
          &s.APTimerExtendPrefixChanged, &s.AnswerCodeChanged, &s.RingNumberChanged, &s.APTimeOutChanged,
          &s.EnablePatchChanged, &s.PatchMuteChanged, &s.DTMFTestPrefixChanged, &s.PreAccessPrefixChanged,
          &s.PreProgramPrefixChanged, &s.MacroSubsetChanged, &s.MacroSubsetEnableChanged, &s.DTMFMuteDigitSelectChanged,
          &s.WindDirectionSelectChanged, &s.ISDSelectChanged, &s.DR1SelectChanged, &s.VoiceResponseChanged})
        pending = pending || *flag == Declarations::Changed;
    if (pending)
        s.DataSaved = false;
}

void SpecialCodesModel::Shown()
{
    // The list in slot order again, and autodial slot 1 in the box.
    tollRows_.clear();
    // Rebuilt from stored values in slot order, skipping slots that are blank after trimming, so
    // toll entries that were never applied drop out of the list.
    for (int slot = 1; slot <= TollSlots; ++slot)
        if (!Tables::TrimBlanks(Stored(toll_, slot)).empty())
            tollRows_.push_back(slot);
    tollMarked_ = false;
    currentSlot_ = 1;
}

} // namespace SpecialCodes
