#include "editors/ui/editor_view.h"

#include <QPushButton>

namespace Editors {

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
}

bool EditorView::DoApply()
{
    if (model_->Apply())
        return true;
    if (model_->LastField() >= 0)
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
