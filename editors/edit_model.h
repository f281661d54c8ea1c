#pragma once
// The editor frame without widgets. An editor is a table of its fields plus
// the few rules that are its own; EditModel keeps the working copy of what
// the fields show, runs each change as the control's change handler would,
// marks what differs from the store, checks a field when it is left, and
// writes the store only on Apply. Windows bind their controls to it
// (editors/ui/); tests drive it directly.
//
// Showing the working copy only writes the controls: a form a field shows
// in (a list that writes two digits where the store holds one, a box that
// upper-cases) reaches the working copy only when the user edits that
// element, so Apply never stores or flags what the user did not touch.
#include "store/indexed.h"
#include "store/store.h"
#include "tables/list_target.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Editors {

using Declarations::Store;

enum class Kind {
    Text, // a text box that takes any character
    Number, // a numbers-only text box
    List, // a combo or list box: the chosen row's item data
    Check, // a check box: "0" or "1"
    Option, // option buttons: the chosen button's value (one row per button)
};

// Where a difference from the store shows: red text or a red background.
enum class Mark { TextColour, Background };

// How a text box's text becomes the working value.
enum class Blanks {
    Trim, // blanks around it removed
    Keep, // taken as typed
    TrimMarkRaw, // stored trimmed, but the mark compares the text as typed
    TrimUpper, // blanks around it removed, letters upper-cased
};

// The text form of a chosen row's item data.
enum class Form { Plain, TwoDigits, ThreeDigits };

struct Row {
    std::string text;
    int data = 0;
};

// A refused field: the box's text and title.
struct Refusal {
    std::string text;
    std::string title;
    // Apply follows the box with "APPLY FAIL"; false for an Apply rule
    // whose own box says it all.
    bool applyFail = true;
};

class EditModel;

using ItemRef = std::function<std::string&(Store&, int index)>;
using FlagRef = std::function<int&(Store&, int index)>;
// 0 accepts, anything else refuses; value is the working value.
using Check = std::function<int(const EditModel&, const std::string& value, int index)>;
using IndexText = std::function<std::string(int index)>;
// Adds the rows of a list or option group.
using Fill = std::function<void(Tables::ListTarget&)>;

// One control, or one control array with indices 1..count.
struct Field {
    std::string control; // control name; an array's objectName adds "_" and the index
    int count = 0; // 0: a single control; n: an array 1..n
    ItemRef item; // the store item the control edits
    FlagRef flag; // its change flag, set to -1 when Apply stores a new value
    Kind kind = Kind::Number;
    Mark mark = Mark::TextColour;
    int editCode = 0; // the edit state after a change
    Check check; // none: the field is never refused
    IndexText message; // the refusal box's text
    IndexText title; // and title
    std::string emptyValue = "0"; // what an empty box becomes when left
    Fill fill; // rows of a list or option group
    Form form = Form::Plain;
    Blanks blanks = Blanks::Trim;
    // Lists: showing a value picks the row at position value - 1 rather than
    // the first row whose item data equals the value.
    bool rowByPosition = false;
    // Lists and option groups: a shown value that matches no row clears the
    // selection; otherwise the selection is left as it was.
    bool clearUnmatched = false;
    // Editors whose boxes give a text a meaning of its own: the working value
    // of a typed text (instead of the blanks rule), and the box's text or the
    // value a list or option group is shown with, for a working value.
    std::function<std::string(const std::string& text)> value;
    std::function<std::string(const std::string& working)> shown;
};

// Item and flag references for the field table.
template <int N> ItemRef ItemOf(Indexed<std::string, N> Declarations::Items::*member)
{
    return [member](Store& s, int i) -> std::string& { return (s.*member)[i]; };
}
inline ItemRef ItemOf(std::string Declarations::Items::*member)
{
    return [member](Store& s, int) -> std::string& { return s.*member; };
}
template <int N> FlagRef FlagOf(Indexed<int, N> Declarations::Items::*member)
{
    return [member](Store& s, int i) -> int& { return (s.*member)[i]; };
}
inline FlagRef FlagOf(int Declarations::Items::*member)
{
    return [member](Store& s, int) -> int& { return s.*member; };
}
// "NONE", or digits only from min to max.
Check NumberOrNone(int min, int max);
// From min to max DTMF keys.
Check DTMFKeys(int min, int max);
// A text that does not depend on the index.
IndexText Fixed(std::string text);
// The index between two texts: Numbered("Port ", ": Hang Timer").
IndexText Numbered(std::string head, std::string tail = {});
// Rows given here, for lists and option groups.
Fill FillRows(std::vector<Row> rows);

// The field shapes. An editor sets what is its own (blanks, empty value,
// row by position, value and shown forms) on the field they return.
//
// A text box (or an array of them), Kind::Number or Kind::Text; without a
// check it is never refused.
Field TextBoxField(std::string control, int count, ItemRef item, FlagRef flag, Kind kind, int editCode,
                   Check check = {}, IndexText message = {}, IndexText title = {});
// A combo or list box (or an array of them): the chosen row's item data in form.
Field ListField(std::string control, int count, ItemRef item, FlagRef flag, Fill fill, Form form = Form::Plain,
                Mark mark = Mark::Background);
// Option buttons (or an array of groups), one row per button: its caption
// and the value it stores; marked by the background. A value that matches
// no button sets none.
Field OptionField(std::string control, int count, ItemRef item, FlagRef flag, std::vector<Row> buttons);
// A check box (or an array of them): "0"/"1", marked by its background.
Field CheckBoxField(std::string control, int count, ItemRef item, FlagRef flag);

// A list target that only collects rows, for the headless fills.
class RowList : public Tables::ListTarget {
public:
    int AddItem(const std::string& text) override;
    void SetItemData(int index, int value) override;
    int ItemData(int index) const override;
    int ListCount() const override;
    int ListIndex() const override { return selected_; }
    void SetListIndex(int index) override { selected_ = index; }
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
    int selected_ = -1;
};

// The texts of an editor's Cancel Changes question.
struct CancelQuestion {
    std::string firstLine;
    std::string title;
};

class EditModel {
public:
    // editState is the store's edit state of this editor. The lists are
    // filled here (the options in force now); call Load() before use.
    EditModel(Store& store, int& editState, std::vector<Field> fields, CancelQuestion cancel);
    virtual ~EditModel() = default;
    EditModel(const EditModel&) = delete;
    EditModel& operator=(const EditModel&) = delete;

    // The field table.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const Field& field(int f) const { return fields_[static_cast<size_t>(f)]; }
    // The field of a control name, -1 when none.
    int Find(std::string_view control) const;
    // The indices of a field: 1..count, or just 1 for a single control.
    int Count(int f) const;
    // "HangTimer1_2" for an array, "FanTimer" for a single control.
    std::string ControlName(int f, int i) const;

    // Load step: loads and shows the working copy, clears the marks, and
    // leaves the edit state -1.
    void Load();
    // Editors that keep a store item split over two fields override these
    // two and call the frame's own.
    virtual void LoadWorkingCopy();
    // Writes the working copy (which holds the store's values) into the
    // controls. The change handlers run as writing a control runs them, but
    // only for what the controls show: the working copy keeps the stored
    // texts. Called by Load, Apply and Cancel Changes, which also forget
    // which controls the user touched.
    virtual void ShowWorkingCopy();
    void ClearChangeMarks();

    // The change handlers: a text box's text changed (by the user or the
    // program), a row or option button chosen (position, -1 for none), a
    // check box set. Each stores, marks and sets the edit state; while the
    // working copy is being shown, each only changes what the control shows.
    void Type(int f, int i, const std::string& text);
    void Choose(int f, int i, int row);
    void Tick(int f, int i, bool checked);

    // What the controls show.
    const std::string& Text(int f, int i) const; // a text box's text
    int ChosenRow(int f, int i) const; // a list's or option group's row, -1 none
    bool Checked(int f, int i) const; // a check box
    const std::vector<Row>& Rows(int f) const { return rows_[static_cast<size_t>(f)]; }
    bool Marked(int f, int i) const;
    // Whether the control takes input; an editor's own rules.
    virtual bool Enabled(int f, int i) const;

    const std::string& Working(int f, int i) const;
    std::string& Stored(int f, int i) const;
    int EditState() const { return editState_; }
    // The field and index changed last; -1 before any change.
    int LastField() const { return lastField_; }
    int LastIndex() const { return lastIndex_; }
    // Whether the control was changed (typed, chosen, ticked, pasted into,
    // or rewritten by a rule on such a change) since the working copy was
    // last shown.
    bool Touched(int f, int i) const;
    // Whether the control was edited since its check last accepted it: its
    // box was refused, or never left.
    bool Unchecked(int f, int i) const;

    // The check when the focus leaves a field (LeaveCheck). A control the
    // user has not touched keeps its stored value as it is: it is neither
    // rewritten nor refused.
    std::optional<Refusal> Leave(int f, int i);
    // Apply: re-checks the field edited last, then every other control
    // still unchecked; a refusal shows its box and then "APPLY FAIL" and
    // stores nothing. Otherwise stores what differs, in the form the DAT
    // reader keeps of it, with its change flag, and shows the store again.
    // True when applied.
    virtual bool Apply();
    // The control whose check refused the last Apply; field -1 when none did
    // (an editor's own Apply rule, or an Apply that stored).
    int RefusedField() const { return refusedField_; }
    int RefusedIndex() const { return refusedIndex_; }
    // Asks; on Yes throws the working copy away. True when cancelled.
    virtual bool CancelChanges();
    // What a press of Apply does.
    void DoApply() { Apply(); }

    // Told after every change of what a control shows (text, row, check,
    // mark, or an enabled state that may follow from it); f is -1 after a
    // change that touches every control.
    std::function<void(int f, int i)> onChanged;

    Store& store() const { return store_; }

protected:
    // A field the user has not touched was left.
    virtual void LeftUntouched(int f, int i);
    // The check of a touched field being left: an empty box first becomes
    // the field's empty value. The refusal keeps the refused text and the
    // mark; the caller shows it and keeps the focus in the box.
    // Editors whose check also rewrites the box or warns override it.
    virtual std::optional<Refusal> LeaveCheck(int f, int i);
    // While one lives, the change handlers only change what the controls
    // show (an editor showing another element of an array, or its own
    // display forms).
    class ShowOnly {
    public:
        explicit ShowOnly(EditModel& m) : m_(m), was_(m.showing_) { m.showing_ = true; }
        ~ShowOnly() { m_.showing_ = was_; }
        ShowOnly(const ShowOnly&) = delete;
        ShowOnly& operator=(const ShowOnly&) = delete;

    private:
        EditModel& m_;
        bool was_;
    };
    bool Showing() const { return showing_; }

    // False: a change of this control is neither stored nor marked (the
    // edit state still takes the field's code).
    virtual bool TakesEdit(int f, int i) const;
    // After a change handler has run: the editor's own bookkeeping.
    virtual void Edited(int f, int i);
    // A text box's new working value, before it is marked: an editor may
    // rewrite it; false stops the change there (the working value is kept,
    // the mark and the edit state stay as they were).
    virtual bool TakeText(int f, int i, std::string& value);
    // Checks of the editor's own that Apply runs after the field's re-check.
    virtual std::optional<Refusal> ApplyCheck();
    // After Apply has stored the working copy, before it is shown again
    // (editors whose DataSaved rule looks at flags still pending).
    virtual void AfterStore();
    // Sets a working value that differs from what the box shows (an emptied
    // box standing for "NONE") and marks it against the store.
    void SetWorking(int f, int i, std::string value);
    // After the working copy was shown (load, Apply, Cancel Changes).
    virtual void Shown();

private:
    struct Control {
        std::string text; // text boxes: as the box holds it
        int row = -1; // lists and option groups
        bool checked = false; // check boxes
        std::string working;
        bool marked = false;
        bool touched = false;
        bool unchecked = false;
    };
    Control& at(int f, int i);
    const Control& at(int f, int i) const;
    void changed(int f, int i);
    void endChange(int f, int i);
    // A control's shown value changed: the editor's bookkeeping runs, the
    // working copy and the edit state stay.
    void endShow(int f, int i);
    // ShowWorkingCopy after a load, Apply or Cancel Changes.
    void showStored();
    void markAgainstStore(int f, int i, const std::string& compared);
    // The form the DAT reader keeps of a working value (no leading zeros
    // where it drops them, upper case, "NONE" as it reads it), so that what
    // Apply stores loads back as stored.
    std::string heldForm(int f, int i, const std::string& working) const;
    std::string formatted(int f, int data) const;

    Store& store_;
    int& editState_;
    std::vector<Field> fields_;
    CancelQuestion cancel_;
    std::vector<std::vector<Row>> rows_;
    std::vector<std::vector<Control>> controls_;
    int lastField_ = -1;
    int lastIndex_ = 0;
    int refusedField_ = -1;
    int refusedIndex_ = 0;
    bool showing_ = false;
};

} // namespace Editors
