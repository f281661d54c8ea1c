#pragma once
// The widget base of every editor window: it owns the edit model and its
// bindings, runs the load step when the window is made, and offers the
// frame's Apply and Cancel Changes buttons. A window only lays out its
// controls (made through bind()) and adds the rules no field table holds.
// The frame puts the window's page into a scroll area, so a small screen or
// a large scale reaches every control, while the row holding Apply stays in
// sight below it; and it names each group box by its own title and each
// list by the caption tied to it for screen readers.
#include "editors/edit_model.h"
#include "editors/ui/bindings.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QScrollArea;

namespace Editors {

class EditorView : public QWidget {
    Q_OBJECT
public:
    EditorView(std::unique_ptr<EditModel> model, QWidget* parent = nullptr);
    ~EditorView() override;

    EditModel& model() const { return *model_; }
    Bindings& bind() { return *bindings_; }

    // What a press of Apply does; true when the edits were stored.
    bool DoApply();
    void Apply_Click() { DoApply(); }
    void CancelChanges_Click();

protected:
    // Call at the end of the window's constructor, once every control is
    // bound and laid out: the load step, then the controls show the working
    // copy; the page goes into the scroll area.
    void Loaded();
    // "&Apply" and the Cancel Changes button, named Apply and CancelChanges.
    // A click does not take the focus out of the box being edited: Apply
    // re-checks that box itself.
    QPushButton* ApplyButton();
    QPushButton* CancelChangesButton(const QString& caption = "Cancel Changes", const char* name = "CancelChanges");

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Moves the window's layout onto a page in a scroll area, all but the
    // top-level row that holds Apply, which stays below the scroll area.
    void scrollPage();

    std::unique_ptr<EditModel> model_;
    Bindings* bindings_;
    QScrollArea* scroll_ = nullptr;
};

} // namespace Editors
