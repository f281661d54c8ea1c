#pragma once
// The editor windows that the main window's tab strip shows. Each editor is
// created on first use through EditorFactory (from the editor registry
// unless a maker was set) and destroyed before every load of a DAT file;
// its edit state lives in the store (-1: no unapplied edits), where the
// unapplied-changes guard reads it.
#include "shell/tabs.h"

#include <QWidget>
#include <functional>

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(Shell::Tab tab, QWidget* parent);
    Shell::Tab tab() const { return tab_; }
    // The store's edit state of this editor.
    int& EditState() const { return Shell::EditStateOf(tab_); }
    // Runs the editor's Apply: 0 when the edits were stored, 8 when refused.
    virtual int DoApply() = 0;

private:
    Shell::Tab tab_;
};

namespace Editors {
class EditorView;
}

// A registered editor window inside the tab strip's page.
class HostedEditor : public EditorWindow {
    Q_OBJECT
public:
    HostedEditor(Shell::Tab tab, Editors::EditorView* view, QWidget* parent);
    int DoApply() override;
    Editors::EditorView* view() const { return view_; }

private:
    Editors::EditorView* view_;
};

namespace EditorFactory {

using Maker = std::function<EditorWindow*(QWidget* parent)>;

// Sets how the editor of a tab is made; an empty maker goes back to the
// registered editor.
void setMaker(Shell::Tab tab, Maker maker);
bool hasMaker(Shell::Tab tab);
// A new editor window in parent; nullptr while the tab has no editor.
EditorWindow* create(Shell::Tab tab, QWidget* parent);
// Hides the window and deletes it once control returns to the event loop,
// so an editor may trigger its own unloading.
void destroy(EditorWindow* editor);

} // namespace EditorFactory
