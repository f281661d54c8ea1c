/*
 * Wraps an editor view in a window for a tab page and keeps one maker per tab to build it. The
 * table of makers is filled from the registry on first use and can be replaced per tab with
 * setMaker. create calls the tab's maker, leaving the caller to place the new window and keep its
 * pointer; destroy removes one at once and deletes it later.
 */
#include "shell/ui/editor_window.h"

#include "editors/ui/editor_view.h"
#include "shell/ui/editor_registry.h"

#include <QVBoxLayout>
#include <array>

EditorWindow::EditorWindow(Shell::Tab tab, QWidget* parent) : QWidget(parent), tab_(tab)
{
    // The object name comes from the tab's record, so each tab's editor window is found under the
    // same name.
    setObjectName(Shell::tabInfo(tab).editorName);
}

HostedEditor::HostedEditor(Shell::Tab tab, Editors::EditorView* view, QWidget* parent)
    : EditorWindow(tab, parent), view_(view)
{
    auto* layout = new QVBoxLayout(this);
    // No margins, so the view fills the whole tab page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Focus given to the window passes on to the view.
    setFocusProxy(view);
}

// Maps the view's success flag onto the 0 and 8 codes the guard also uses.
int HostedEditor::DoApply() { return view_->DoApply() ? 0 : 8; }

namespace EditorFactory {

namespace {
Maker registered(Shell::Tab tab)
{
    for (const EditorRegistry::Entry& e : EditorRegistry::Entries())
        if (e.tab == tab)
            return [tab, make = e.make](QWidget* parent) { return new HostedEditor(tab, make(), parent); };
    return nullptr;
}

std::array<Maker, Shell::TabCount>& makers()
{
    // Filled once on first use from the registry; setMaker replaces entries in place after that.
    static std::array<Maker, Shell::TabCount> m = [] {
        std::array<Maker, Shell::TabCount> all;
        for (int t = 0; t < Shell::TabCount; ++t)
            all[static_cast<size_t>(t)] = registered(static_cast<Shell::Tab>(t));
        return all;
    }();
    return m;
}
} // namespace

void setMaker(Shell::Tab tab, Maker maker)
{
    // An empty maker restores the registered one rather than clearing the slot.
    makers()[static_cast<size_t>(tab)] = maker ? std::move(maker) : registered(tab);
}

bool hasMaker(Shell::Tab tab) { return static_cast<bool>(makers()[static_cast<size_t>(tab)]); }

EditorWindow* create(Shell::Tab tab, QWidget* parent)
{
    const Maker& make = makers()[static_cast<size_t>(tab)];
    // Returns nullptr when the tab has no maker, so callers must check the result.
    return make ? make(parent) : nullptr;
}

void destroy(EditorWindow* editor)
{
    if (!editor)
        return;
    editor->hide();
    // Detaching from the parent takes it off the tab page at once, while deleteLater defers the
    // delete until control is back in the event loop.
    editor->setParent(nullptr);
    editor->deleteLater();
}

} // namespace EditorFactory
