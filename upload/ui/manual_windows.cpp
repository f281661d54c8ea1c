/*
 * Builds the two hand-operated dialogs from Qt widgets and forwards their events to the ManualSend
 * and TouchTonePad rules. Each window filters key presses itself. The command window lets only
 * rule-approved characters into its box, and the pad turns every printable key into a tone.
 * ShowManualSend and ShowTouchTonePad refuse while the link is busy, and otherwise hold a link
 * operation around a modal run of the window.
 */
#include "upload/ui/manual_windows.h"

#include "link/link_busy.h"
#include "link/serial_link.h"
#include "upload/ui/placement_apply.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Not auto-default, so a focused button never becomes the dialog's default and takes Enter.
    b->setAutoDefault(false);
    return b;
}

// The one typed character of a key event, or 0 for keys that type none.
char typedCharacter(const QKeyEvent* e)
{
    const QString text = e->text();
    // Multi-character text and anything beyond ASCII give 0, so such keys reach the widget
    // untouched.
    if (text.size() != 1 || text[0].unicode() > 0x7F)
        return 0;
    return static_cast<char>(text[0].unicode());
}

} // namespace

ManualSendWindow::ManualSendWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("ManualSendData");
    setWindowTitle("Manual Send Data To VU40");
    box_ = new QLineEdit(this);
    box_->setObjectName("ManualSendData");
    box_->setAccessibleName("Command");
    send_ = button(this, "Send", "&Send");
    close_ = button(this, "Close", "&Close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(send_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    layout->addLayout(buttons);

    // Text reaches the box only through the key filter.
    box_->setContextMenuPolicy(Qt::NoContextMenu);
    box_->setAcceptDrops(false);
    box_->installEventFilter(this);
    // Every change rebuilds the pending text, including the clear after a send.
    connect(box_, &QLineEdit::textChanged, this,
            [this](const QString& text) { rules_.ManualSendData_Change(text.toStdString()); });
    connect(send_, &QPushButton::clicked, this, [this] { Send_Click(); });
    connect(close_, &QPushButton::clicked, this, [this] { Close_Click(); });

    // Applied after the layout exists, so a missing size falls back to the laid-out size hint.
    Upload::ApplyPlacement(this, Upload::ManualSend::ReadPlacement());
}

ManualSendWindow::~ManualSendWindow() { savePlacement(); }

bool ManualSendWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter sends directly without asking the rules, which would answer Send as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Send_Click();
            return true;
        }
        // Keys that move the focus, close the window or edit the box pass;
        // every other typed character goes through the filter.
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
        case Qt::Key_Backspace: return false;
        default: break;
        }
        const char c = typedCharacter(key);
        // Keys that type nothing, such as arrows or Home, go to the box as usual.
        if (c == 0)
            return false;
        const auto r = rules_.ManualSendData_KeyPress(c);
        if (r.action == Upload::ManualSend::Key::Take)
            box_->insert(QString(QChar(r.character)));
        else if (r.action == Upload::ManualSend::Key::Send)
            Send_Click();
        // Swallowed characters insert nothing, and the rules have already beeped.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ManualSendWindow::Send_Click()
{
    rules_.SendManualData();
    box_->clear();
    box_->setFocus();
}

void ManualSendWindow::savePlacement()
{
    Upload::ManualSend::WritePlacement(Upload::PlacementOf(this));
    // Also closes the port. Close, the window's close box and the destructor all come here.
    Link::ClosePort();
}

void ManualSendWindow::Close_Click()
{
    savePlacement();
    // done hides the dialog without a close event, so the placement is saved here first.
    done(QDialog::Accepted);
}

void ManualSendWindow::closeEvent(QCloseEvent* event)
{
    savePlacement();
    QDialog::closeEvent(event);
}

TouchTonePadWindow::TouchTonePadWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("TTPad");
    setWindowTitle("DTMF Dialer");
    number_ = new QLineEdit(this);
    number_->setObjectName("txtNum");
    number_->setAccessibleName("Number");
    // Read-only and unfocusable, so the number grows only from played keys.
    number_->setReadOnly(true);
    number_->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout;
    for (size_t i = 0; i < Upload::TouchTonePad::Keys.size(); ++i) {
        const auto& k = Upload::TouchTonePad::Keys[i];
        QPushButton* b = button(this, "", k.caption);
        b->setObjectName(QString("cmdNum_%1").arg(k.index));
        // Indexed by key code, so slot 10 stays null.
        keys_[static_cast<size_t>(k.index)] = b;
        // Four columns: entry 7 ("B") lands in row 1, column 3.
        grid->addWidget(b, static_cast<int>(i / 4), static_cast<int>(i % 4));
        const int index = k.index;
        connect(b, &QPushButton::clicked, this, [this, index] {
            number_->setText(number_->text() + QString::fromStdString(pad_.cmdNum_Click(index)));
        });
    }
    QPushButton* clear = button(this, "Clear", "&Clear");
    QPushButton* exit = button(this, "Exit", "C&lose");
    QPushButton* tx = button(this, "TxSet", "Tx");
    QPushButton* rx = button(this, "RxSet", "Rx");
    // A reader and voice control find a button by its caption; what it does
    // is its description.
    tx->setAccessibleName("Tx");
    tx->setAccessibleDescription("Key the transmitter");
    rx->setAccessibleName("Rx");
    rx->setAccessibleDescription("Release the transmitter");
    connect(clear, &QPushButton::clicked, number_, &QLineEdit::clear);
    connect(exit, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(tx, &QPushButton::clicked, this, [this] { pad_.TxSet_Click(); });
    connect(rx, &QPushButton::clicked, this, [this] { pad_.RxSet_Click(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {clear, tx, rx, exit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(number_);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Typed keys play wherever the focus is in the pad.
    installEventFilter(this);
    // Only children that exist now are covered. A printable key pressed on a focused button, space
    // included, is taken by the pad, so it plays a tone rather than clicking the button.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

QPushButton* TouchTonePadWindow::cmdNum(int index) const
{
    return index >= 0 && index <= 16 ? keys_[static_cast<size_t>(index)] : nullptr;
}

bool TouchTonePadWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const char c = typedCharacter(static_cast<QKeyEvent*>(event));
        // Control characters such as Tab, Enter and Escape pass on, so Escape still reaches the
        // dialog and closes it through done.
        if (c >= ' ' && c != 0x7F) {
            number_->setText(number_->text() + QString::fromStdString(pad_.Form_KeyPress(c)));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TouchTonePadWindow::done(int result)
{
    // The transmitter is released before the base hides the dialog. Exit and Escape both pass
    // through here.
    pad_.Close();
    QDialog::done(result);
}

namespace Upload {

void ShowManualSend(QWidget* parent)
{
    // When the link is busy this beeps and opens nothing.
    if (Link::RefuseWhileBusy())
        return;
    // Declared before the window, so the window's destructor, which closes the port, runs while
    // the operation is still held.
    Link::Operation op;
    ManualSendWindow w(parent);
    w.exec();
}

void ShowTouchTonePad(QWidget* parent)
{
    if (Link::RefuseWhileBusy())
        return;
    Link::Operation op;
    // The pad's destructor closes the pad and releases the transmitter before the operation ends.
    TouchTonePadWindow w(parent);
    w.exec();
}

} // namespace Upload
