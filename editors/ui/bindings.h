#pragma once
// Binds an editor window's controls to its edit model. Each control is made
// here with its control name as objectName (an array's index as suffix:
// HangTimer1_2), filled with its field's rows, and wired so that every
// change of its value runs the model's change handling. Leaving any box asks
// the model for its check; a refusal is shown through the dialog seam and
// the focus goes back to the box. A difference from the store shows as the
// dynamic property "changeMark" ("text" or "back"), which the one style
// rule of ChangeMarkStyle paints red; in an option group only the button
// that is set carries it. While a box holds a value its check refused, no
// other control of the window takes the wheel, a click or a key (a pick
// list that inserts into the box excepted): a list turned under the pointer
// would otherwise take the edit past the refusal.
#include "editors/edit_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace Editors {

// The style rule of the change marks, set once on an editor window.
extern const char* const ChangeMarkStyle;

// The program's Latin-1 texts into and out of Qt.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// Shows or clears the change mark of a control (also one the bindings did
// not make: a list of entries, a box showing one slot at a time).
void ShowMark(QWidget* w, bool marked, Mark mark = Mark::TextColour);

// Names every group box in window by its own title (without the mnemonic's
// "&"), for screen readers and voice control: Qt would otherwise name a
// group box nested in another after the outer one's title.
void NameGroupBoxes(QWidget* window);
// Names every list in window by the caption tied to it: Qt reads a buddy
// caption for most controls, but not for a list.
void NameLists(QWidget* window);

class Bindings : public QObject {
public:
    // window: the editor window the style rule goes on.
    Bindings(EditModel& model, QWidget* window);

    // A control of the field named control (index 1 for a single control).
    // Creating the same control twice is a programming error.
    QLineEdit* LineEdit(std::string_view control, int index = 1);
    QComboBox* ComboBox(std::string_view control, int index = 1);
    QCheckBox* CheckBox(std::string_view control, int index, const QString& caption);
    QCheckBox* CheckBox(std::string_view control, const QString& caption) { return CheckBox(control, 1, caption); }
    // One button per row of the field, captioned with the row's text.
    std::vector<QRadioButton*> OptionButtons(std::string_view control, int index = 1);

    // A caption tied to its control: a screen reader reads it with the
    // control, and a mnemonic in it moves the focus there. It is enabled
    // and disabled with the control.
    QLabel* Caption(const QString& text, QWidget* control, const char* name = nullptr);

    // The control of a field and index, nullptr when not bound.
    QWidget* Control(int f, int i) const;
    QWidget* Control(std::string_view control, int index = 1) const;

    // Shows the model in every control (values, marks, enabled states).
    void ShowAll();
    // Puts the focus into the control of field f, index i.
    void FocusField(int f, int i);

    // Whether a control's text or row is being written from the model.
    bool Showing() const { return showing_ > 0; }

    // A box the window checks itself (one showing an element at a time)
    // tells how its check of element f, i went: while a refused value stays
    // in it, the rest of the window holds still.
    void Checked(QWidget* box, int f, int i, bool refused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        int f = -1;
        int i = 0;
    };
    int field(std::string_view control) const;
    void remember(QWidget* w, int f, int i);
    void show(int f, int i);
    void showEnabled();
    void refocus(QWidget* box);
    // Runs the check of a box that is being left; a refusal is shown and
    // the focus goes back to it.
    void check(QWidget* box);
    // Focus moved on from a control that does not check the box before it.
    void focusMoved(QWidget* now);
    // The box whose value its check refused, while it still holds it.
    QWidget* heldRefusal();
    // Whether an input event for w is kept from it while a box holds a
    // refused value.
    bool keptFrom(QWidget* w);

    class RefusalGuard;

    EditModel& model_;
    QWidget* window_;
    std::vector<std::vector<QWidget*>> controls_; // [f][i - 1]
    std::map<std::pair<int, int>, std::vector<QRadioButton*>> options_;
    std::map<QWidget*, Bound> bound_;
    std::map<QWidget*, QLabel*> captions_;
    int showing_ = 0;
    bool checking_ = false;
    // A box left for a pick list (causesChecks false): it is checked when
    // the focus moves on from there to a control that checks.
    QPointer<QWidget> deferred_;
    // The box holding a refused value, and its element.
    QPointer<QWidget> refused_;
    Bound refusedAt_;
};

} // namespace Editors
