/*
 * Shows the five codes in a modal grid, each row pairing a read-only current code with an editable
 * new one, and routes every edit, focus loss and button to an Unlock::UnlockCodes that holds the
 * rules and the store. Typing flows from each box's textChanged into Type. Whole refreshes come
 * back through onShown into showCodes, which raises showing_ so its own setText calls are not
 * taken as typing. Leaving a box runs that box's check in eventFilter. Each button runs its
 * command and then moves the focus to any box a refusal named.
 */
#include "editors/port/ui/unlock_dialog.h"

#include "editors/ui/bindings.h"
#include "platform/dialogs.h"
#include "store/store.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using Editors::FromQt;
using Editors::ToQt;

UnlockDialog::UnlockDialog(QWidget* parent, Unlock::UnlockCodes::ChannelMaker makeChannel)
    : QDialog(parent), codes_(Declarations::store, std::move(makeChannel))
{
    setObjectName("frmUnlock");
    setWindowTitle("Unlock, Lock, and Terminator");
    setModal(true);
    setStyleSheet(Editors::ChangeMarkStyle);

    const std::array<const char*, Unlock::BoxCount> rows = {"Port 1 Unlock", "Port 2 Unlock", "Port 3 Unlock",
                                                            "Global Lock", "Terminator"};
    const std::array<const char*, Unlock::BoxCount> currentNames = {
        "CurrentPortUnlock_1", "CurrentPortUnlock_2", "CurrentPortUnlock_3", "CurrentLock", "CurrentTerminator"};
    const std::array<const char*, Unlock::BoxCount> newNames = {"NewPortUnlockSet_1", "NewPortUnlockSet_2",
                                                                "NewPortUnlockSet_3", "NewLockSet", "NewTerminatorSet"};
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Current"), 0, 1);
    grid->addWidget(new QLabel("New"), 0, 2);
    for (int b = 0; b < Unlock::BoxCount; ++b) {
        const auto i = static_cast<size_t>(b);
        auto* current = new QLineEdit;
        current->setObjectName(currentNames[i]);
        current->setReadOnly(true);
        current->setFocusPolicy(Qt::NoFocus);
        current->setAccessibleName(QString("Current %1").arg(rows[i]));
        auto* box = new QLineEdit;
        box->setObjectName(newNames[i]);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, b](const QString& text) {
            // showCodes sets showing_ while it fills the boxes; without this guard a reload would
            // call Type, which sets an edit state and would make Close refuse straight after Load.
            if (showing_)
                return;
            codes_.Type(b, FromQt(text));
            showBox(b);
        });
        auto* caption = new QLabel(rows[i]);
        caption->setBuddy(box);
        grid->addWidget(caption, b + 1, 0);
        grid->addWidget(current, b + 1, 1);
        grid->addWidget(box, b + 1, 2);
        current_[i] = current;
        boxes_[i] = box;
    }

    auto button = [this](const char* name, const char* caption, void (UnlockDialog::*click)()) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        // A click leaves the focus in the box: the command checks every box itself.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    auto* commands = new QVBoxLayout;
    commands->addWidget(button("cmdSend", "&Send to the controller NOW", &UnlockDialog::cmdSend_Click));
    commands->addWidget(button("cmdSave", "Save to send to the controller &LATER", &UnlockDialog::cmdSave_Click));
    commands->addWidget(button("cmdRecord", "&Record changes already made", &UnlockDialog::cmdRecord_Click));
    auto* closing = new QHBoxLayout;
    closing->addWidget(button("cmdCancel", "Ca&ncel Changes", &UnlockDialog::cmdCancel_Click));
    closing->addWidget(button("cmdClose", "&Close", &UnlockDialog::cmdClose_Click));
    commands->addLayout(closing);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(commands);

    // The callback is set before Load, and Load comes after the widgets exist, because Load ends
    // by calling onShown, which fills current_ and boxes_.
    codes_.onShown = [this] { showCodes(); };
    codes_.Load();
}

void UnlockDialog::ShowModal(QWidget* parent)
{
    UnlockDialog dialog(parent);
    dialog.exec();
}

void UnlockDialog::showBox(int b)
{
    QLineEdit* box = boxes_[static_cast<size_t>(b)];
    const char* mark = codes_.Marked(b) ? "text" : "";
    if (box->property("changeMark").toString() != mark) {
        box->setProperty("changeMark", mark);
        // A dynamic property change does not restyle a widget by itself; unpolish and polish make
        // ChangeMarkStyle's selector be matched again, and the comparison above skips this when
        // the mark has not changed.
        box->style()->unpolish(box);
        box->style()->polish(box);
    }
}

void UnlockDialog::showCodes()
{
    showing_ = true;
    for (int b = 0; b < Unlock::BoxCount; ++b) {
        const auto i = static_cast<size_t>(b);
        current_[i]->setText(ToQt(codes_.Current(b)));
        // setText clears the box's undo history and moves its cursor to the end, so a box already
        // showing the text is left as it is.
        if (boxes_[i]->text() != ToQt(codes_.Text(b)))
            boxes_[i]->setText(ToQt(codes_.Text(b)));
        showBox(b);
    }
    showing_ = false;
}

void UnlockDialog::afterCommand()
{
    // A refusal in Send, Save or Record stores its box for FocusBox; a command that ends in Load
    // resets it to -1, so the focus is not moved.
    const int box = codes_.FocusBox();
    if (box >= 0)
        boxes_[static_cast<size_t>(box)]->setFocus(Qt::OtherFocusReason);
}

void UnlockDialog::cmdSend_Click()
{
    codes_.Send();
    afterCommand();
}

void UnlockDialog::cmdSave_Click()
{
    codes_.Save();
    afterCommand();
}

void UnlockDialog::cmdRecord_Click()
{
    codes_.Record();
    afterCommand();
}

void UnlockDialog::cmdCancel_Click() { codes_.CancelChanges(); }

void UnlockDialog::cmdClose_Click()
{
    // Close agrees only while the edit state is NoEdits, which Load sets; one keystroke in any box
    // keeps the dialog open until a command or Cancel Changes reloads it.
    if (codes_.Close())
        QDialog::accept();
}

void UnlockDialog::reject() { cmdClose_Click(); }

bool UnlockDialog::eventFilter(QObject* watched, QEvent* event)
{
    // checking_ stays set while a refusal's message box is up and until the focus is put back, so
    // the focus moves these cause check nothing.
    if (event->type() != QEvent::FocusOut || checking_)
        return QDialog::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QWidget* next = QApplication::focusWidget();
    // Focus going to another window such as the message box, to a popup, to nothing or outside the
    // dialog is not a move between its controls, so the box is not checked.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !next || !isAncestorOf(next))
        return false;
    for (int b = 0; b < Unlock::BoxCount; ++b) {
        QLineEdit* box = boxes_[static_cast<size_t>(b)];
        if (box != watched)
            continue;
        const auto refusal = codes_.Leave(b);
        if (!refusal)
            return false;
        checking_ = true;
        Dialogs::MsgBox(refusal->text, Dialogs::OKOnly | Dialogs::Exclamation, refusal->title);
        // The focus is still moving when the filter runs; the zero-delay timer puts it back once
        // the move is over, and the QPointer skips a box destroyed in the meantime.
        QPointer<QLineEdit> target(box);
        QTimer::singleShot(0, this, [this, target] {
            if (target)
                target->setFocus(Qt::OtherFocusReason);
            checking_ = false;
        });
    }
    return false;
}
