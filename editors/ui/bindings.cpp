#include "editors/ui/bindings.h"

#include "platform/dialogs.h"
#include "tables/input_checks.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <stdexcept>

namespace Editors {

const char* const ChangeMarkStyle =
    "*[changeMark=\"text\"] { color: #ff0000; } *[changeMark=\"back\"] { background-color: #ff0000; }";

QString ToQt(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

std::string FromQt(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void ShowMark(QWidget* w, bool marked, Mark mark)
{
    const char* value = marked ? (mark == Mark::TextColour ? "text" : "back") : "";
    if (w->property("changeMark").toString() == value)
        return;
    w->setProperty("changeMark", value);
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

// Sees every input event of the application before its widget does.
class Bindings::RefusalGuard : public QObject {
public:
    explicit RefusalGuard(Bindings& b) : QObject(&b), b_(b) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::Shortcut: break;
        default: return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        return w && b_.keptFrom(w);
    }

private:
    Bindings& b_;
};

namespace {

// A control that serves the box before it (a pick list inserting into it):
// property causesChecks false. Moving to it does not check the box.
bool isPickList(const QWidget* w)
{
    const QVariant causes = w->property("causesChecks");
    return causes.isValid() && !causes.toBool();
}

} // namespace

Bindings::Bindings(EditModel& model, QWidget* window) : QObject(window), model_(model), window_(window)
{
    new RefusalGuard(*this);
    controls_.resize(static_cast<size_t>(model.FieldCount()));
    for (int f = 0; f < model.FieldCount(); ++f)
        controls_[static_cast<size_t>(f)].resize(static_cast<size_t>(model.Count(f)), nullptr);
    window->setStyleSheet(ChangeMarkStyle);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    model_.onChanged = [this](int f, int i) {
        if (f < 0)
            ShowAll();
        else {
            show(f, i);
            showEnabled();
        }
    };
}

int Bindings::field(std::string_view control) const
{
    const int f = model_.Find(control);
    if (f < 0)
        throw std::logic_error("no field " + std::string(control));
    return f;
}

void Bindings::remember(QWidget* w, int f, int i)
{
    auto& slot = controls_.at(static_cast<size_t>(f)).at(static_cast<size_t>(i - 1));
    if (slot)
        throw std::logic_error("bound twice: " + model_.ControlName(f, i));
    slot = w;
    bound_[w] = {f, i};
    w->setObjectName(QString::fromStdString(model_.ControlName(f, i)));
}

QLineEdit* Bindings::LineEdit(std::string_view control, int index)
{
    const int f = field(control);
    auto* box = new QLineEdit;
    remember(box, f, index);
    if (model_.field(f).kind == Kind::Number)
        Declarations::SetNumericOnly(box);
    // Every box is checked when left: a model may check a field that has
    // no check in its table.
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this, f, index](const QString& text) {
        if (!Showing())
            model_.Type(f, index, FromQt(text));
    });
    return box;
}

QComboBox* Bindings::ComboBox(std::string_view control, int index)
{
    const int f = field(control);
    auto* combo = new QComboBox;
    remember(combo, f, index);
    for (const Row& row : model_.Rows(f))
        combo->addItem(ToQt(row.text), row.data);
    combo->setCurrentIndex(-1);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, f, index](int row) {
        if (!Showing())
            model_.Choose(f, index, row);
    });
    return combo;
}

QCheckBox* Bindings::CheckBox(std::string_view control, int index, const QString& caption)
{
    const int f = field(control);
    auto* box = new QCheckBox(caption);
    remember(box, f, index);
    box->setAutoFillBackground(true);
    connect(box, &QCheckBox::toggled, this, [this, f, index](bool on) {
        if (!Showing())
            model_.Tick(f, index, on);
    });
    return box;
}

std::vector<QRadioButton*> Bindings::OptionButtons(std::string_view control, int index)
{
    const int f = field(control);
    std::vector<QRadioButton*> buttons;
    const auto& rows = model_.Rows(f);
    for (size_t r = 0; r < rows.size(); ++r) {
        auto* button = new QRadioButton(ToQt(rows[r].text));
        button->setAutoFillBackground(true);
        button->setObjectName(QString::fromStdString(model_.ControlName(f, index) + "_" + std::to_string(r)));
        const int row = static_cast<int>(r);
        connect(button, &QRadioButton::toggled, this, [this, f, index, row](bool on) {
            if (on && !Showing())
                model_.Choose(f, index, row);
        });
        bound_[button] = {f, index};
        buttons.push_back(button);
    }
    options_[{f, index}] = buttons;
    // The group's first button stands for it (focus, enabled state).
    if (!buttons.empty())
        controls_.at(static_cast<size_t>(f)).at(static_cast<size_t>(index - 1)) = buttons.front();
    return buttons;
}

QLabel* Bindings::Caption(const QString& text, QWidget* control, const char* name)
{
    auto* label = new QLabel(text);
    if (name)
        label->setObjectName(name);
    label->setBuddy(control);
    captions_[control] = label;
    return label;
}

QWidget* Bindings::Control(int f, int i) const
{
    if (f < 0 || f >= static_cast<int>(controls_.size()))
        return nullptr;
    const auto& row = controls_[static_cast<size_t>(f)];
    return i >= 1 && i <= static_cast<int>(row.size()) ? row[static_cast<size_t>(i - 1)] : nullptr;
}

QWidget* Bindings::Control(std::string_view control, int index) const { return Control(model_.Find(control), index); }

void Bindings::show(int f, int i)
{
    QWidget* w = Control(f, i);
    if (!w)
        return;
    ++showing_;
    const Field& fd = model_.field(f);
    switch (fd.kind) {
    case Kind::Text:
    case Kind::Number: {
        auto* box = static_cast<QLineEdit*>(w);
        const QString text = ToQt(model_.Text(f, i));
        if (box->text() != text)
            box->setText(text);
        break;
    }
    case Kind::List: {
        auto* combo = static_cast<QComboBox*>(w);
        if (combo->currentIndex() != model_.ChosenRow(f, i))
            combo->setCurrentIndex(model_.ChosenRow(f, i));
        break;
    }
    case Kind::Check: static_cast<QCheckBox*>(w)->setChecked(model_.Checked(f, i)); break;
    case Kind::Option: {
        const auto& buttons = options_[{f, i}];
        const int row = model_.ChosenRow(f, i);
        // An exclusive group cannot clear its checked button; no row chosen
        // must show no button set.
        for (QRadioButton* b : buttons)
            b->setAutoExclusive(false);
        // Only the button that is set carries the group's mark.
        for (size_t r = 0; r < buttons.size(); ++r) {
            buttons[r]->setChecked(static_cast<int>(r) == row);
            ShowMark(buttons[r], static_cast<int>(r) == row && model_.Marked(f, i), fd.mark);
        }
        for (QRadioButton* b : buttons)
            b->setAutoExclusive(true);
        --showing_;
        return;
    }
    }
    --showing_;
    ShowMark(w, model_.Marked(f, i), fd.mark);
}

void Bindings::showEnabled()
{
    for (const auto& [w, b] : bound_) {
        const bool on = model_.Enabled(b.f, b.i);
        w->setEnabled(on);
        auto caption = captions_.find(w);
        if (caption != captions_.end())
            caption->second->setEnabled(on);
    }
}

void Bindings::ShowAll()
{
    for (int f = 0; f < model_.FieldCount(); ++f)
        for (int i = 1; i <= model_.Count(f); ++i)
            show(f, i);
    showEnabled();
}

void Bindings::FocusField(int f, int i)
{
    if (QWidget* w = Control(f, i))
        w->setFocus(Qt::OtherFocusReason);
}

void Bindings::refocus(QWidget* box)
{
    // The focus is still moving when the check runs: put it back once the
    // move is over.
    QPointer<QWidget> target(box);
    QTimer::singleShot(0, this, [this, target] {
        if (target) {
            // A box on an inner tab that was left brings its tab back.
            for (QWidget* w = target; w && w != window_; w = w->parentWidget())
                if (auto* tabs =
                        qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                    tabs->setCurrentWidget(w);
            target->setFocus(Qt::OtherFocusReason);
        }
        checking_ = false;
    });
}

bool Bindings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || checking_)
        return QObject::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Another window (a message box) or a popup: the focus is not moving on
    // to another control of this window.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // Only a move to another control of this window checks the box: not
    // the window being hidden or destroyed, nor a pick list that inserts
    // into the box it serves (property causesChecks false).
    QWidget* next = QApplication::focusWidget();
    if (!next || !window_->isAncestorOf(next))
        return false;
    auto* box = qobject_cast<QWidget*>(watched);
    if (isPickList(next)) {
        deferred_ = box;
        return false;
    }
    check(box);
    return false;
}

void Bindings::check(QWidget* box)
{
    deferred_ = nullptr;
    auto it = bound_.find(box);
    if (it == bound_.end())
        return;
    checking_ = true;
    const std::optional<Refusal> refusal = model_.Leave(it->second.f, it->second.i);
    Checked(box, it->second.f, it->second.i, refusal.has_value());
    if (!refusal) {
        checking_ = false;
        return;
    }
    Dialogs::MsgBox(refusal->text, Dialogs::OKOnly | Dialogs::Exclamation, refusal->title);
    refocus(box);
}

void Bindings::Checked(QWidget* box, int f, int i, bool refused)
{
    if (refused) {
        refused_ = box;
        refusedAt_ = {f, i};
    } else if (refused_ == box)
        refused_ = nullptr;
}

QWidget* Bindings::heldRefusal()
{
    // Apply or Cancel Changes showed the store again, or the box was
    // accepted some other way: nothing is held any more.
    if (refused_ && !model_.Unchecked(refusedAt_.f, refusedAt_.i))
        refused_ = nullptr;
    return refused_.data();
}

namespace {

// A control whose value a wheel turn, a click or a key can change. A scroll
// bar is one only as part of a list: the page's own ones move no value.
bool takesValue(QWidget* w)
{
    if (qobject_cast<QScrollBar*>(w))
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->isCheckable();
    return qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w)
        || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QTabBar*>(w);
}

} // namespace

bool Bindings::keptFrom(QWidget* w)
{
    if (!window_->isAncestorOf(w))
        return false;
    QWidget* held = heldRefusal();
    if (!held || w == held || held->isAncestorOf(w))
        return false;
    // The event may reach a part of the control (a list's viewport or its
    // scroll bar, a combo box's edit field). A pick list that inserts into
    // the box it serves (causesChecks false) stays free: it may mend it.
    for (QWidget* part = w; part && part != window_; part = part->parentWidget()) {
        if (isPickList(part))
            return false;
        if (takesValue(part))
            return true;
    }
    return false;
}

void Bindings::focusMoved(QWidget* now)
{
    if (!deferred_ || checking_ || !now || !window_->isAncestorOf(now))
        return;
    if (now == deferred_.data()) {
        deferred_ = nullptr;
        return;
    }
    if (isPickList(now))
        return;
    check(deferred_);
}

namespace {

// A caption as read: "&&" shows one "&"; a lone "&" marks the mnemonic.
QString Spoken(QString caption)
{
    for (qsizetype k = 0; (k = caption.indexOf('&', k)) >= 0; ++k)
        caption.remove(k, 1);
    return caption;
}

} // namespace

void NameGroupBoxes(QWidget* window)
{
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        box->setAccessibleName(Spoken(box->title()));
}

void NameLists(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (auto* list = qobject_cast<QAbstractItemView*>(label->buddy()))
            list->setAccessibleName(Spoken(label->text()));
}

} // namespace Editors
