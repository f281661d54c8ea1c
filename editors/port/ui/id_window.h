#pragma once
// The ID editor window: a tab per port with its voice and CW ID boxes, CW
// speed and tones, switches and ID extras, and the shared vocabulary and CW
// pick lists with the character counter. The rules live in IDModel; the
// window lays out, binds and shows which list is in use.
#include "editors/port/id_model.h"
#include "editors/ui/editor_view.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

class IDWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit IDWindow(QWidget* parent = nullptr);

    ID::IDModel& ids() const { return static_cast<ID::IDModel&>(model()); }
    QTabWidget* SSTab1() const { return tabs_; }

    void VocabList_DblClick(QListWidgetItem* item);
    void CwList_DblClick(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* portTab(int p);
    void insert(ID::PickList list, QListWidgetItem* item);
    void showLists();

    QTabWidget* tabs_ = nullptr;
    QListWidget* vocab_ = nullptr;
    QListWidget* cw_ = nullptr;
    QLabel* vocabLabel_ = nullptr;
    QLabel* cwLabel_ = nullptr;
    QLabel* wordLimit_ = nullptr;
    QLabel* cwLimit_ = nullptr;
    QLineEdit* counter_ = nullptr;
};
