#include "editors/ui/editor_view.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Editors {

namespace {

// Whether item is w or a layout that holds w at any depth.
bool holds(QLayoutItem* item, const QWidget* w)
{
    if (item->widget())
        return item->widget() == w;
    if (QLayout* inner = item->layout())
        for (int k = 0; k < inner->count(); ++k)
            if (holds(inner->itemAt(k), w))
                return true;
    return false;
}

} // namespace

EditorView::EditorView(std::unique_ptr<EditModel> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), bindings_(new Bindings(*model_, this))
{
}

EditorView::~EditorView()
{
    // The controls go after the bindings; nothing may reach the model then.
    model_->onChanged = nullptr;
    delete bindings_;
}

void EditorView::Loaded()
{
    model_->Load();
    bindings_->ShowAll();
    scrollPage();
}

void EditorView::scrollPage()
{
    QLayout* whole = layout();
    if (!whole || scroll_)
        return;
    const QMargins margins = whole->contentsMargins();
    const QWidget* apply = findChild<QWidget*>("Apply");
    QLayoutItem* buttons = nullptr;
    for (int k = 0; apply && k < whole->count(); ++k)
        if (holds(whole->itemAt(k), apply)) {
            buttons = whole->takeAt(k);
            break;
        }
    auto* page = new QWidget;
    page->setObjectName("EditorPage");
    // The layout moves over with the controls it holds; the buttons' row,
    // taken out of it, stays with this window.
    page->setLayout(whole);
    scroll_ = new QScrollArea;
    scroll_->setObjectName("EditorScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(page);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll_, 1);
    if (buttons) {
        auto* row = new QVBoxLayout;
        row->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
        row->addItem(buttons);
        frame->addLayout(row);
    }
    // Focus events carry their reason; the application's focus signal does not.
    qApp->installEventFilter(this);
}

bool EditorView::eventFilter(QObject* watched, QEvent* e)
{
    // A control reached by Tab, a mnemonic or a refused check is scrolled
    // into view. A mouse press never moves the page: the release must land
    // on the control that was pressed, or the click does nothing.
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
        if (auto* now = qobject_cast<QWidget*>(watched); now && scroll_->widget()->isAncestorOf(now)) {
            // The whole control, not only its text cursor.
            const QPoint middle = now->mapTo(scroll_->widget(), now->rect().center());
            scroll_->ensureVisible(middle.x(), middle.y(), now->width() / 2 + 4, now->height() / 2 + 4);
        }
    return QWidget::eventFilter(watched, e);
}

bool EditorView::event(QEvent* e)
{
    // Before the window is first shown, when every title has been set.
    if (e->type() == QEvent::Polish) {
        NameGroupBoxes(this);
        NameLists(this);
    }
    return QWidget::event(e);
}

bool EditorView::DoApply()
{
    if (model_->Apply())
        return true;
    if (model_->RefusedField() >= 0)
        bindings_->FocusField(model_->RefusedField(), model_->RefusedIndex());
    else if (model_->LastField() >= 0)
        bindings_->FocusField(model_->LastField(), model_->LastIndex());
    return false;
}

void EditorView::CancelChanges_Click() { model_->CancelChanges(); }

QPushButton* EditorView::ApplyButton()
{
    auto* button = new QPushButton("&Apply");
    button->setObjectName("Apply");
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this] { Apply_Click(); });
    return button;
}

QPushButton* EditorView::CancelChangesButton(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this] { CancelChanges_Click(); });
    return button;
}

} // namespace Editors
