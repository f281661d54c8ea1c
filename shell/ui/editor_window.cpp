#include "shell/ui/editor_window.h"

#include <array>

EditorWindow::EditorWindow(Shell::Tab tab, QWidget* parent) : QWidget(parent), tab_(tab)
{
    setObjectName(Shell::tabInfo(tab).editorName);
}

namespace EditorFactory {

namespace {
std::array<Maker, Shell::TabCount>& makers()
{
    static std::array<Maker, Shell::TabCount> m;
    return m;
}
} // namespace

void setMaker(Shell::Tab tab, Maker maker) { makers()[static_cast<size_t>(tab)] = std::move(maker); }

bool hasMaker(Shell::Tab tab) { return static_cast<bool>(makers()[static_cast<size_t>(tab)]); }

EditorWindow* create(Shell::Tab tab, QWidget* parent)
{
    const Maker& make = makers()[static_cast<size_t>(tab)];
    return make ? make(parent) : nullptr;
}

void destroy(EditorWindow* editor)
{
    if (!editor)
        return;
    editor->hide();
    editor->setParent(nullptr);
    editor->deleteLater();
}

} // namespace EditorFactory
