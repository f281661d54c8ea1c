/*
 * Implements the widgetless editor: each Field describes one control or control array, and per
 * index the model keeps a Control record with what is shown, the working value and the marked,
 * touched and unchecked flags. Load copies the store into the working values and shows them under
 * ShowOnly, so Type, Choose and Tick only change what is shown. Outside showing, those handlers
 * set the working value, mark it against the store, set the edit state and notify onChanged. Leave
 * runs a touched field's check; Apply re-checks, runs ApplyCheck, writes each differing value in
 * held form with its change flag, then reloads. Virtual hooks carry an editor's own rules.
 */
#include "editors/edit_model.h"

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "store/dat_items.h"
#include "tables/input_checks.h"
#include "tables/option_table.h"

#include <cstdio>

namespace Editors {

// The check ignores the model and index; fCheckNumberOrNone returning 0 accepts.
Check NumberOrNone(int min, int max)
{
    return [min, max](const EditModel&, const std::string& value, int) {
        return Declarations::fCheckNumberOrNone(value, static_cast<std::int16_t>(min), static_cast<std::int16_t>(max));
    };
}

Check DTMFKeys(int min, int max)
{
    return [min, max](const EditModel&, const std::string& value, int) {
        return Declarations::fCheckDTMFString(value, static_cast<std::int16_t>(min), static_cast<std::int16_t>(max));
    };
}

// The same text for every index.
IndexText Fixed(std::string text)
{
    return [text = std::move(text)](int) { return text; };
}

// Numbered("Port ", ": Hang Timer") gives "Port 2: Hang Timer" for index 2.
IndexText Numbered(std::string head, std::string tail)
{
    return [head = std::move(head), tail = std::move(tail)](int i) { return head + std::to_string(i) + tail; };
}

// Each row is appended, then its data set at the index AddItem returned.
Fill FillRows(std::vector<Row> rows)
{
    return [rows = std::move(rows)](Tables::ListTarget& list) {
        for (const Row& r : rows)
            list.SetItemData(list.AddItem(r.text), r.data);
    };
}

namespace {

// The part shared by every field shape; each shape adds its own kind, mark and extras.
Field Control(std::string control, int count, ItemRef item, FlagRef flag, Kind kind)
{
    Field f;
    f.control = std::move(control);
    f.count = count;
    f.item = std::move(item);
    f.flag = std::move(flag);
    f.kind = kind;
    return f;
}

} // namespace

Field TextBoxField(std::string control, int count, ItemRef item, FlagRef flag, Kind kind, int editCode, Check check,
                   IndexText message, IndexText title)
{
    Field f = Control(std::move(control), count, std::move(item), std::move(flag), kind);
    f.editCode = editCode;
    f.check = std::move(check);
    f.message = std::move(message);
    f.title = std::move(title);
    return f;
}

Field ListField(std::string control, int count, ItemRef item, FlagRef flag, Fill fill, Form form, Mark mark)
{
    Field f = Control(std::move(control), count, std::move(item), std::move(flag), Kind::List);
    f.mark = mark;
    f.fill = std::move(fill);
    f.form = form;
    return f;
}

// clearUnmatched makes a shown value that matches no button leave none selected.
Field OptionField(std::string control, int count, ItemRef item, FlagRef flag, std::vector<Row> buttons)
{
    Field f = Control(std::move(control), count, std::move(item), std::move(flag), Kind::Option);
    f.mark = Mark::Background;
    f.fill = FillRows(std::move(buttons));
    f.clearUnmatched = true;
    return f;
}

Field CheckBoxField(std::string control, int count, ItemRef item, FlagRef flag)
{
    Field f = Control(std::move(control), count, std::move(item), std::move(flag), Kind::Check);
    f.mark = Mark::Background;
    return f;
}

// A new row's data is 0 until SetItemData sets it; the return is its 0-based index.
int RowList::AddItem(const std::string& text)
{
    rows_.push_back({text, 0});
    return static_cast<int>(rows_.size()) - 1;
}

void RowList::SetItemData(int index, int value)
{
    // An index out of range is ignored here, and ItemData returns 0 for one.
    if (index >= 0 && index < ListCount())
        rows_[static_cast<size_t>(index)].data = value;
}

int RowList::ItemData(int index) const
{
    return index >= 0 && index < ListCount() ? rows_[static_cast<size_t>(index)].data : 0;
}

int RowList::ListCount() const { return static_cast<int>(rows_.size()); }

// controls_ gets Count(f) entries per field, at least one; rows are filled once here, so a field
// without fill has no rows and later option changes do not refill them.
EditModel::EditModel(Store& store, int& editState, std::vector<Field> fields, CancelQuestion cancel)
    : store_(store), editState_(editState), fields_(std::move(fields)), cancel_(std::move(cancel))
{
    rows_.resize(fields_.size());
    controls_.resize(fields_.size());
    for (size_t f = 0; f < fields_.size(); ++f) {
        controls_[f].resize(static_cast<size_t>(Count(static_cast<int>(f))));
        RowList list;
        if (fields_[f].fill)
            fields_[f].fill(list);
        rows_[f] = list.rows();
    }
}

// Linear search; the first field with that control name wins, -1 when none.
int EditModel::Find(std::string_view control) const
{
    for (int f = 0; f < FieldCount(); ++f)
        if (field(f).control == control)
            return f;
    return -1;
}

// count 0 (or less) means a single control at index 1.
int EditModel::Count(int f) const { return field(f).count > 0 ? field(f).count : 1; }

// "HangTimer1" with a count gives "HangTimer1_2" for i = 2; a single control keeps its bare name.
std::string EditModel::ControlName(int f, int i) const
{
    return field(f).count > 0 ? field(f).control + "_" + std::to_string(i) : field(f).control;
}

// Indices are 1-based; vector::at throws std::out_of_range for a bad field or index.
EditModel::Control& EditModel::at(int f, int i)
{
    auto& row = controls_.at(static_cast<size_t>(f));
    return row.at(static_cast<size_t>(i - 1));
}

const EditModel::Control& EditModel::at(int f, int i) const
{
    const auto& row = controls_.at(static_cast<size_t>(f));
    return row.at(static_cast<size_t>(i - 1));
}

const std::string& EditModel::Text(int f, int i) const { return at(f, i).text; }
int EditModel::ChosenRow(int f, int i) const { return at(f, i).row; }
bool EditModel::Checked(int f, int i) const { return at(f, i).checked; }
bool EditModel::Marked(int f, int i) const { return at(f, i).marked; }
bool EditModel::Touched(int f, int i) const { return at(f, i).touched; }
bool EditModel::Unchecked(int f, int i) const { return at(f, i).unchecked; }
const std::string& EditModel::Working(int f, int i) const { return at(f, i).working; }
// Returns a reference into the store through the field's item accessor, so Apply can write through
// it.
std::string& EditModel::Stored(int f, int i) const { return field(f).item(store_, i); }

// The defaults: every control enabled and editable, no hooks, no own Apply rule.
bool EditModel::Enabled(int, int) const { return true; }
bool EditModel::TakesEdit(int, int) const { return true; }
void EditModel::Edited(int, int) {}
bool EditModel::TakeText(int, int, std::string&) { return true; }
std::optional<Refusal> EditModel::ApplyCheck() { return std::nullopt; }
void EditModel::AfterStore() {}
void EditModel::Shown() {}
void EditModel::LeftUntouched(int, int) {}

void EditModel::changed(int f, int i)
{
    if (onChanged)
        onChanged(f, i);
}

// Touched and unchecked are cleared before showing, and ShowOnly holds for the whole show, so
// showing the store never counts as an edit.
void EditModel::showStored()
{
    ShowOnly showing(*this);
    for (auto& row : controls_)
        for (Control& c : row)
            c.touched = c.unchecked = false;
    ShowWorkingCopy();
}

// The working copy must be loaded before showing, since ShowWorkingCopy reads it; marks are
// cleared after the show.
void EditModel::Load()
{
    LoadWorkingCopy();
    showStored();
    ClearChangeMarks();
    editState_ = Declarations::NoEdits;
    changed(-1, 0);
}

void EditModel::LoadWorkingCopy()
{
    for (int f = 0; f < FieldCount(); ++f)
        for (int i = 1; i <= Count(f); ++i)
            at(f, i).working = Stored(f, i);
}

// data 7 gives "07" with TwoDigits, "007" with ThreeDigits, "7" with Plain.
std::string EditModel::formatted(int f, int data) const
{
    char buffer[16];
    switch (field(f).form) {
    case Form::TwoDigits: std::snprintf(buffer, sizeof buffer, "%02d", data); break;
    case Form::ThreeDigits: std::snprintf(buffer, sizeof buffer, "%03d", data); break;
    case Form::Plain: std::snprintf(buffer, sizeof buffer, "%d", data); break;
    }
    return buffer;
}

void EditModel::ShowWorkingCopy()
{
    for (int f = 0; f < FieldCount(); ++f) {
        const Field& fd = field(f);
        for (int i = 1; i <= Count(f); ++i) {
            // A field's shown form, when set, turns the working value into what the control
            // displays.
            const std::string value = fd.shown ? fd.shown(at(f, i).working) : at(f, i).working;
            switch (fd.kind) {
            case Kind::Text:
            case Kind::Number:
                // Shown without the blanks around it, whatever the field
                // keeps of a typed text.
                Type(f, i, std::string(Tables::TrimBlanks(value)));
                break;
            case Kind::List:
            case Kind::Option: {
                const auto& rows = Rows(f);
                // With rowByPosition a value of "3" picks row 2; otherwise the first row whose
                // data equals the number is chosen.
                const auto number = Numbers::Val(value);
                int row = -1;
                if (fd.rowByPosition) {
                    if (number >= 1 && number <= static_cast<double>(rows.size()))
                        row = static_cast<int>(number) - 1;
                } else {
                    for (size_t r = 0; r < rows.size(); ++r)
                        if (rows[r].data == number) {
                            row = static_cast<int>(r);
                            break;
                        }
                }
                // No matching row: the selection is cleared or left as it
                // was, as the field says.
                if (row >= 0)
                    Choose(f, i, row);
                else {
                    if (fd.clearUnmatched)
                        at(f, i).row = -1;
                    // onChanged is still told, so a view repaints the cleared or kept selection.
                    changed(f, i);
                }
                break;
            }
            // Any nonzero number ticks the box.
            case Kind::Check: Tick(f, i, Numbers::Val(value) != 0); break;
            }
        }
    }
    Shown();
}

void EditModel::ClearChangeMarks()
{
    for (auto& row : controls_)
        for (Control& c : row)
            c.marked = false;
    changed(-1, 0);
}

// A plain string comparison with the store: " 5" against "5" is marked.
void EditModel::markAgainstStore(int f, int i, const std::string& compared)
{
    at(f, i).marked = compared != Stored(f, i);
}

// The box's text is left as it is; only the working value and mark change.
void EditModel::SetWorking(int f, int i, std::string value)
{
    at(f, i).working = std::move(value);
    markAgainstStore(f, i, at(f, i).working);
}

// The end of every change handler: the edit state, the field edited last,
// and the editor's own bookkeeping.
void EditModel::endChange(int f, int i)
{
    // The edit state becomes this field's editCode; Apply re-checks lastField_ only while the two
    // still agree.
    editState_ = field(f).editCode;
    lastField_ = f;
    lastIndex_ = i;
    Edited(f, i);
    changed(f, i);
}

void EditModel::endShow(int f, int i)
{
    Edited(f, i);
    changed(f, i);
}

// While showing, only the text changes. Otherwise the blanks rule makes the value: "  12a "
// becomes "12A" with TrimUpper; fd.value, when set, takes the raw text instead. The control counts
// as touched even when TakesEdit refuses the edit.
void EditModel::Type(int f, int i, const std::string& text)
{
    Control& c = at(f, i);
    c.text = text;
    if (showing_) {
        endShow(f, i);
        return;
    }
    c.touched = true;
    if (TakesEdit(f, i)) {
        const Field& fd = field(f);
        std::string value = fd.blanks == Blanks::Keep ? text : std::string(Tables::TrimBlanks(text));
        if (fd.value)
            value = fd.value(text);
        else if (fd.blanks == Blanks::TrimUpper)
            value = Tables::UpperAscii(value);
        // The working value is kept and left unchecked even when TakeText stops the change; only
        // the mark and edit state are skipped.
        const bool takes = TakeText(f, i, value);
        c.working = value;
        c.unchecked = true;
        if (!takes) {
            Edited(f, i);
            changed(f, i);
            return;
        }
        // With TrimMarkRaw, " 12" stores "12" but is marked against a stored "12", since the raw
        // text is compared.
        markAgainstStore(f, i, fd.blanks == Blanks::TrimMarkRaw ? text : value);
    }
    endChange(f, i);
}

void EditModel::Choose(int f, int i, int row)
{
    Control& c = at(f, i);
    const auto& rows = Rows(f);
    // A row out of range becomes -1, which changes no working value but still sets the edit state.
    c.row = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
    if (showing_) {
        endShow(f, i);
        return;
    }
    c.touched = true;
    if (c.row >= 0 && TakesEdit(f, i)) {
        c.working = formatted(f, rows[static_cast<size_t>(c.row)].data);
        c.unchecked = true;
        markAgainstStore(f, i, c.working);
    }
    endChange(f, i);
}

void EditModel::Tick(int f, int i, bool checked)
{
    Control& c = at(f, i);
    c.checked = checked;
    if (showing_) {
        endShow(f, i);
        return;
    }
    c.touched = true;
    if (TakesEdit(f, i)) {
        // The working form of a check box is always "1" or "0".
        c.working = checked ? "1" : "0";
        c.unchecked = true;
        markAgainstStore(f, i, c.working);
    }
    endChange(f, i);
}

// An untouched control keeps its stored value: no check, just the LeftUntouched hook.
std::optional<Refusal> EditModel::Leave(int f, int i)
{
    if (!Touched(f, i)) {
        LeftUntouched(f, i);
        return std::nullopt;
    }
    std::optional<Refusal> refusal = LeaveCheck(f, i);
    // A check may rewrite the box it checks; what it accepted stays accepted.
    at(f, i).unchecked = refusal.has_value();
    return refusal;
}

std::optional<Refusal> EditModel::LeaveCheck(int f, int i)
{
    const Field& fd = field(f);
    if (!fd.check)
        return std::nullopt;
    if (fd.kind == Kind::Text || fd.kind == Kind::Number) {
        // An empty box becomes emptyValue through Type, outside showing, so the working value and
        // mark update before the check runs.
        if (Tables::TrimBlanks(Text(f, i)).empty())
            Type(f, i, fd.emptyValue);
    }
    if (fd.check(*this, Working(f, i), i) == 0)
        return std::nullopt;
    // A missing message or title gives an empty string.
    return Refusal{fd.message ? fd.message(i) : std::string(), fd.title ? fd.title(i) : std::string()};
}

// NameOf finds the store item behind this control's stored string; without a rule for it the
// working value is stored as is.
std::string EditModel::heldForm(int f, int i, const std::string& working) const
{
    const auto name = Declarations::NameOf(store_, Stored(f, i));
    const Declarations::Dat::ItemRule* rule = name ? Declarations::Dat::RuleOf(name->stem) : nullptr;
    if (!rule)
        return working;
    // A value the reader would refuse is not rewritten here: the field's own
    // check has the say.
    return Declarations::Dat::HeldForm(*rule, name->index, working).value_or(working);
}

bool EditModel::Apply()
{
    std::optional<Refusal> refused;
    refusedField_ = -1;
    // Records which control refused, for RefusedField and RefusedIndex.
    const auto recheck = [&](int f, int i) {
        refused = Leave(f, i);
        if (refused) {
            refusedField_ = f;
            refusedIndex_ = i;
        }
    };
    // The field edited last is re-checked first, as if the focus had left it, only while the edit
    // state is still its code.
    if (editState_ != Declarations::NoEdits && lastField_ >= 0 && field(lastField_).editCode == editState_)
        recheck(lastField_, lastIndex_);
    // A box the user typed into and then left by another way than the focus
    // (a list turned by the wheel) was never accepted: its refusal holds.
    for (int f = 0; f < FieldCount() && !refused; ++f)
        for (int i = 1; i <= Count(f) && !refused; ++i)
            if (at(f, i).unchecked)
                recheck(f, i);
    // The editor's own rules run only when every field passed.
    if (!refused)
        refused = ApplyCheck();
    if (refused) {
        Dialogs::MsgBox(refused->text, Dialogs::OKOnly | Dialogs::Exclamation, refused->title);
        // applyFail false leaves out the second "APPLY FAIL" box.
        if (refused->applyFail)
            Dialogs::MsgBox("Changes were NOT applied due to errors", Dialogs::OKOnly | Dialogs::Exclamation,
                            "APPLY FAIL");
        return false;
    }
    // Values equal to the store, directly or in held form, are skipped: with a held form that
    // drops leading zeros, a working "07" against a stored "7" leaves both the store and its flag
    // alone.
    for (int f = 0; f < FieldCount(); ++f) {
        for (int i = 1; i <= Count(f); ++i) {
            std::string& stored = Stored(f, i);
            if (Working(f, i) == stored)
                continue;
            std::string value = heldForm(f, i, Working(f, i));
            if (value == stored)
                continue;
            // Only items actually rewritten get the Changed flag and clear DataSaved.
            field(f).flag(store_, i) = Declarations::Changed;
            store_.DataSaved = false;
            stored = std::move(value);
        }
    }
    // The store is reloaded after writing, so working values take the held form and touched,
    // unchecked and marks are reset.
    AfterStore();
    LoadWorkingCopy();
    showStored();
    ClearChangeMarks();
    editState_ = Declarations::NoEdits;
    changed(-1, 0);
    return true;
}

bool EditModel::CancelChanges()
{
    // Anything but Yes keeps the working copy and returns false.
    if (Dialogs::MsgBox(cancel_.firstLine + "\r\n\r\nYes to proceed, No to return to editing without cancelling",
                        Dialogs::YesNo | Dialogs::Question, cancel_.title)
        != Dialogs::Yes)
        return false;
    LoadWorkingCopy();
    showStored();
    ClearChangeMarks();
    editState_ = Declarations::NoEdits;
    changed(-1, 0);
    return true;
}

} // namespace Editors
