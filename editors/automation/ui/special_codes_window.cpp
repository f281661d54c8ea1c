/*
 * Builds the Special Codes editor window over a SpecialCodesModel, with most controls created and
 * bound through bind(). The autodial slot box, its number box and the toll-restriction list are
 * driven by the window itself. The constructor chains showAutopatch onto the model's onChanged, so
 * a whole-model change (f == -1) or a change of the autodial or toll field repaints those widgets.
 * showing_ stops that repaint from feeding back into the model through textChanged. Without a
 * board the board-only widgets are retitled and disabled, and key presses in the autodial and toll
 * boxes are limited to telephone-pad keys.
 */
#include "editors/automation/ui/special_codes_window.h"

#include "editors/port/ui/unlock_dialog.h"
#include "editors/ui/bindings.h"
#include "platform/dialogs.h"
#include "store/store.h"
#include "tables/init_macros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using Editors::ShowMark;
using Editors::ToQt;

namespace {

// The keys of a telephone pad; the autodial box also takes a to d, which it
// stores upper-cased.
bool DTMFKey(QChar c, bool lowerToo)
{
    static const QString keys = "0123456789ABCD*#";
    // lowerToo is true only for the autodial box (see eventFilter), so the toll box refuses a to d
    // typed in lower case; contains is case-sensitive here.
    return keys.contains(c) || (lowerToo && QString("abcd").contains(c));
}

// Wraps a layout in a titled group box; setLayout gives the box ownership of the layout.
QGroupBox* Frame(const QString& caption, QLayout* layout)
{
    auto* frame = new QGroupBox(caption);
    frame->setLayout(layout);
    return frame;
}

} // namespace

// A null opener is replaced by UnlockDialog::ShowModal, so openUnlock_ is always callable in
// cmdUnlock_Click.
SpecialCodesWindow::SpecialCodesWindow(QWidget* parent, UnlockOpener openUnlock)
    : EditorView(std::make_unique<SpecialCodes::SpecialCodesModel>(Declarations::store), parent),
      openUnlock_(openUnlock ? std::move(openUnlock) : UnlockOpener(UnlockDialog::ShowModal))
{
    setObjectName("SpecialCodes");
    setWindowTitle("Special Codes");

    auto* apply = new QPushButton("&Apply");
    apply->setObjectName("Apply");
    // Apply re-checks the box being edited itself: the click leaves the focus.
    apply->setFocusPolicy(Qt::TabFocus);
    connect(apply, &QPushButton::clicked, this, [this] { ApplyPressed(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("C&ancel Changes"));
    buttons->addWidget(apply);

    auto* parts = new QHBoxLayout;
    parts->addWidget(codesPart());
    parts->addWidget(autopatchPart());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(parts);
    layout->addLayout(buttons);

    // Whatever onChanged held before is kept and called first, then the autopatch widgets are
    // refreshed; assigning the new handler outright would drop the earlier one.
    auto shown = model().onChanged;
    model().onChanged = [this, shown](int f, int i) {
        if (shown)
            shown(f, i);
        showAutopatch(f);
    };
    // The handler chain is in place before Loaded(), so any change notification Loaded() raises
    // also reaches showAutopatch.
    Loaded();
    // Board-only widgets are disabled only after loading, once the model can tell whether a board
    // is present.
    if (!codes().HasBoard())
        withoutBoard();
}

// Left column: the regenerate grid, three single-code frames, the macro subset, two option pairs,
// two switches and the unlock button, stacked top to bottom with a stretch at the end.
QWidget* SpecialCodesWindow::codesPart()
{
    Editors::Bindings& b = bind();
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);

    auto* regen = new QGridLayout;
    // Regenerate rows use indices 1..3 of each array field; grid row 0 holds the column headings,
    // added once while building p == 1 so each heading can take that row's control as its buddy.
    for (int p = 1; p <= 3; ++p) {
        QLineEdit* prefix = b.LineEdit("DTMFRegenPrefixSet", p);
        QComboBox* port = b.ComboBox("DTMFPortSet", p);
        QComboBox* speech = b.ComboBox("DTMFSpeechSet", p);
        regen->addWidget(b.Caption(QString("#%1").arg(p), prefix), p, 0);
        regen->addWidget(prefix, p, 1);
        regen->addWidget(port, p, 2);
        regen->addWidget(speech, p, 3);
        if (p == 1) {
            regen->addWidget(b.Caption("Prefix", prefix), 0, 1);
            regen->addWidget(b.Caption("Send To Port", port), 0, 2);
            regen->addWidget(b.Caption("Macro To Use", speech), 0, 3);
        }
    }
    column->addWidget(Frame("DTMF Regenerate", regen));

    auto* codes = new QHBoxLayout;
    // Each single code gets its own titled frame holding a caption and one box; the three frames
    // sit side by side in codes.
    auto single = [&](const char* control, const QString& frame, const QString& caption) {
        QLineEdit* box = b.LineEdit(control);
        auto* row = new QHBoxLayout;
        row->addWidget(b.Caption(caption, box));
        row->addWidget(box);
        codes->addWidget(Frame(frame, row));
    };
    single("DTMFTestPrefixSet", "DTMF Pad Test", "Prefix");
    single("PreAccessSet", "Pre Access Code", "Code");
    single("PreProgramSet", "Pre Command Prefix", "Prefix");
    column->addLayout(codes);

    auto* subset = new QHBoxLayout;
    // ApplyPressed puts the focus on this start list when the subset range is refused.
    QComboBox* start = b.ComboBox("cboMacroSubsetStart");
    QComboBox* end = b.ComboBox("cboMacroSubsetEnd");
    subset->addWidget(b.Caption("Start", start));
    subset->addWidget(start);
    subset->addWidget(b.Caption("End", end));
    subset->addWidget(end);
    subset->addWidget(b.CheckBox("MacroSubsetEnable", "Enable"));
    column->addWidget(Frame("Macro SubSet", subset));

    // The control must yield at least two option buttons; each is renamed so it can be found by
    // name on its own.
    auto pair = [&](const char* control, const char* first, const char* second, const QString& frame) {
        auto* row = new QHBoxLayout;
        const auto options = b.OptionButtons(control);
        options.at(0)->setObjectName(first);
        options.at(1)->setObjectName(second);
        for (QRadioButton* option : options)
            row->addWidget(option);
        column->addWidget(Frame(frame, row));
    };
    pair("DTMFMuteSelect", "FirstDigitSet", "SecondDigitSet", "DTMF Mute Select");
    pair("WindDirectionSelect", "CompassSet", "DegreesSet", "Wx Station Wind Direction Select");

    auto* switches = new QHBoxLayout;
    auto* dr1 = new QHBoxLayout;
    dr1->addWidget(b.CheckBox("DR1ModeSelect", "DR1 Mode Enabled"));
    switches->addWidget(Frame("DR1 Mode Select", dr1));
    auto* voice = new QHBoxLayout;
    voice->addWidget(b.CheckBox("VoiceResponseSet", "Enabled"));
    switches->addWidget(Frame("Voice Command Responses", voice));
    column->addLayout(switches);

    auto* unlock = new QVBoxLayout;
    auto* button = new QPushButton("Change Unlock, Lock, Terminator Codes");
    button->setObjectName("cmdUnlock");
    // The unlock, lock and terminator codes are edited in a separate dialog opened through
    // openUnlock_.
    connect(button, &QPushButton::clicked, this, [this] { cmdUnlock_Click(); });
    unlock->addWidget(button);
    auto* note = new QLabel("Unlock, Lock, and Terminator Codes are processed separately from all other changes");
    note->setWordWrap(true);
    unlock->addWidget(note);
    column->addWidget(Frame("Unlock, Lock, Terminator", unlock));
    column->addStretch();
    return part;
}

// Right column: the autopatch boxes in a two-column grid, then the autodial and toll frames side
// by side, all inside the "Autopatch" frame that withoutBoard retitles.
QWidget* SpecialCodesWindow::autopatchPart()
{
    Editors::Bindings& b = bind();
    auto* grid = new QGridLayout;
    // Shared by the box lambda: after its seven calls row is 7, so the port list lands on row 7
    // and patch muting on row 8 across both columns.
    int row = 0;
    auto box = [&](const char* control, const QString& caption) {
        QLineEdit* edit = b.LineEdit(control);
        grid->addWidget(b.Caption(caption, edit), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    };
    box("APHangUpPrefixSet", "Hangup Prefix");
    box("APOffHookPrefixSet", "Dial Prefix");
    box("APAutoDialPrefixSet", "AutoDial      Prefix");
    box("APTimerExtendPrefixSet", "Timer Extend          Prefix");
    box("AnswerCodeSet", "Answer Code");
    box("RingNumberSet", "Number of Rings to Answer");
    box("APTimeOutSet", "Timeout");
    QComboBox* ports = b.ComboBox("EnablePatchSet");
    grid->addWidget(b.Caption("Ports To Allow", ports), row, 0);
    grid->addWidget(ports, row++, 1);
    grid->addWidget(b.CheckBox("PatchMuteSet", "Patch Muting"), row++, 0, 1, 2);

    // Autodial memories: one box shows the slot chosen in the list.
    slotSet_ = new QComboBox;
    slotSet_->setObjectName("AutoDialSlotSet");
    // Item k holds slot k + 1 as data; showAutopatch and AutoDialSlotSet_Click rely on index =
    // slot - 1.
    for (int slot = 1; slot <= SpecialCodes::AutoDialSlots; ++slot)
        slotSet_->addItem(QString::number(slot), slot);
    numberSet_ = new QLineEdit;
    numberSet_->setObjectName("AutoDialNumberSet");
    // The filter lets eventFilter refuse keys that are not on a telephone pad.
    numberSet_->installEventFilter(this);
    // activated fires only on a user choice, not on setCurrentIndex, so showAutopatch moving the
    // box does not call back into ChooseSlot.
    connect(slotSet_, &QComboBox::activated, this, &SpecialCodesWindow::AutoDialSlotSet_Click);
    // textChanged also fires on setText; showing_ keeps those programmatic updates from being
    // taken as typing.
    connect(numberSet_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_)
            codes().TypeNumber(text.toLatin1().toStdString());
    });
    auto* slotCaption = new QLabel("AutoDial Slot");
    slotCaption->setBuddy(slotSet_);
    auto* numberCaption = new QLabel("Phone Number");
    numberCaption->setBuddy(numberSet_);
    auto* dial = new QGridLayout;
    dial->addWidget(slotCaption, 0, 0);
    dial->addWidget(slotSet_, 0, 1);
    dial->addWidget(numberCaption, 1, 0);
    dial->addWidget(numberSet_, 1, 1);
    autoDialFrame_ = Frame("Autodial Memories", dial);

    // Toll restrictions: entry box, Add, Delete and the list.
    tollSet_ = new QLineEdit;
    tollSet_->setObjectName("TollRestrictSet");
    tollSet_->installEventFilter(this);
    auto* add = new QPushButton("&Add");
    add->setObjectName("TollAdd");
    connect(add, &QPushButton::clicked, this, &SpecialCodesWindow::TollAdd_Click);
    auto* remove = new QPushButton("&Delete");
    remove->setObjectName("TollDelete");
    connect(remove, &QPushButton::clicked, this, &SpecialCodesWindow::TollDelete_Click);
    tollList_ = new QListWidget;
    tollList_->setObjectName("TollRestrictList");
    auto* heading = new QLabel("Pos  | Item");
    heading->setBuddy(tollList_);
    auto* toll = new QGridLayout;
    toll->addWidget(tollSet_, 0, 0, 1, 2);
    toll->addWidget(add, 1, 0);
    toll->addWidget(remove, 1, 1);
    toll->addWidget(heading, 2, 0, 1, 2);
    toll->addWidget(tollList_, 3, 0, 1, 2);
    tollFrame_ = Frame("Toll Restrict", toll);
    tollFrame_->setObjectName("TollRestrictFrame");

    // The frames themselves stay enabled; withoutBoard only clears their titles.
    boardOnly_ = {slotSet_, numberSet_, add, remove, tollList_, tollSet_, slotCaption, numberCaption, heading};

    // Qt names a frame with no title after the frame around it; these two
    // lose their titles without the board, so they sit in a plain widget.
    auto* lists = new QWidget;
    auto* pair = new QHBoxLayout(lists);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(autoDialFrame_);
    pair->addWidget(tollFrame_);
    auto* column = new QVBoxLayout;
    column->addLayout(grid);
    column->addWidget(lists);
    column->addStretch();
    autopatchFrame_ = Frame("Autopatch", column);
    autopatchFrame_->setObjectName("AutopatchFrame");
    return autopatchFrame_;
}

// Repaints the autodial box and toll list from the model; returns at once before autopatchPart has
// run (numberSet_ null) or for a change of any other field.
void SpecialCodesWindow::showAutopatch(int f)
{
    auto& m = codes();
    const int dial = m.Find("AutoDialNumberSet");
    const int toll = m.Find("TollRestrict");
    if (!numberSet_ || (f != -1 && f != dial && f != toll))
        return;
    // Guards the textChanged handler while the box is rewritten below.
    showing_ = true;
    const int slot = m.CurrentSlot();
    // The slot is 1-based, the combo index 0-based: slot 3 is index 2.
    if (slotSet_->currentIndex() != slot - 1)
        slotSet_->setCurrentIndex(slot - 1);
    const QString number = ToQt(m.Text(dial, slot));
    // Writing only a differing text keeps typing undisturbed: the user's own keystroke comes back
    // here with the same text, and setText would move the cursor to the end.
    if (numberSet_->text() != number)
        numberSet_->setText(number);
    ShowMark(numberSet_, m.Marked(dial, slot));
    // The list is rebuilt only for a full refresh or a toll change, not on each autodial
    // keystroke.
    if (f == -1 || f == toll) {
        tollList_->clear();
        for (int r = 0; r < static_cast<int>(m.TollRows().size()); ++r)
            tollList_->addItem(ToQt(m.TollRowText(r)));
        ShowMark(tollFrame_, m.TollMarked());
    }
    showing_ = false;
}

void SpecialCodesWindow::withoutBoard()
{
    // Title and disable only; the widgets stay in the layout.
    autopatchFrame_->setTitle("Autopatch Not Installed");
    autoDialFrame_->setTitle("");
    tollFrame_->setTitle("");
    for (QWidget* w : boardOnly_)
        w->setEnabled(false);
}

void SpecialCodesWindow::cmdUnlock_Click() { openUnlock_(this); }

// List row 0 is slot 1; the repaint is asked for explicitly after the slot changes.
void SpecialCodesWindow::AutoDialSlotSet_Click(int row)
{
    codes().ChooseSlot(row + 1);
    // The box's mark follows the slot even when its text stays the same.
    showAutopatch(codes().Find("AutoDialNumberSet"));
}

// A refusal is shown and the focus returns to the entry box; the entry is kept for correction.
void SpecialCodesWindow::TollAdd_Click()
{
    if (const auto refusal = codes().TollAdd(tollSet_->text().toLatin1().toStdString())) {
        Dialogs::MsgBox(refusal->text, Dialogs::OKOnly | Dialogs::Exclamation, refusal->title);
        tollSet_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After an accepted add a non-blank entry is cleared for the next one; a blank entry leaves
    // the box as it is.
    if (!tollSet_->text().trimmed().isEmpty()) {
        tollSet_->clear();
        tollSet_->setFocus(Qt::OtherFocusReason);
    }
}

void SpecialCodesWindow::TollDelete_Click()
{
    // currentRow is -1 when nothing is selected; the model decides whether that is refused.
    if (const auto refusal = codes().TollDelete(tollList_->currentRow())) {
        Dialogs::MsgBox(refusal->text, Dialogs::OKOnly | Dialogs::Exclamation, refusal->title);
        tollList_->setFocus(Qt::OtherFocusReason);
    }
}

// When Apply is refused and the working macro subset fails its range check (nonzero), the focus
// moves to the subset start list rather than wherever the refusal came from.
bool SpecialCodesWindow::ApplyPressed()
{
    if (DoApply())
        return true;
    auto& m = codes();
    if (Init_Macros::fCheckMacroSubsetRange(m.Working(m.Find("MacroSubset"), 1)) != 0)
        bind().FocusField(m.Find("cboMacroSubsetStart"), 1);
    return false;
}

// Only single printable characters are tested, so Backspace, arrows and Enter pass through; a
// refused key beeps and is swallowed.
bool SpecialCodesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The autodial and toll boxes take the keys of a telephone pad only.
    if (event->type() == QEvent::KeyPress && (watched == numberSet_ || watched == tollSet_)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && text[0].isPrint() && !DTMFKey(text[0], watched == numberSet_)) {
            Dialogs::Beep();
            return true;
        }
    }
    return EditorView::eventFilter(watched, event);
}
