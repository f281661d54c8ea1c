#pragma once
// The DTMF editor window: the memory boxes on three inner tabs (the second
// and third switched off without the RTC board), the key list that inserts
// at the caret of the current memory without checking it, the digit
// counter, and the two DTMF parameters. The rules live in DTMFModel.
#include "editors/port/dtmf_model.h"
#include "editors/ui/editor_view.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

class DTMFWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit DTMFWindow(QWidget* parent = nullptr);

    DTMF::DTMFModel& dtmf() const { return static_cast<DTMF::DTMFModel&>(model()); }
    QTabWidget* SSTab1() const { return tabs_; }
    // Inserts the chosen key into the current memory box.
    void DTMFList_DblClick(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* memoryPage(int first, int last);
    void showCounter();

    QTabWidget* tabs_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* counter_ = nullptr;
};
