#pragma once
// The macros window: the function and code boxes of the 105 macros on eight
// tabs, the function list that inserts into the macro entered last, the
// slot counter, the port restriction and receiver macro page, and the
// "&Erase All Macros" button. The rules live in MacrosModel; the window
// lays out and binds the controls.
#include "editors/automation/macros_model.h"
#include "editors/ui/editor_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTabWidget;

class MacrosWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit MacrosWindow(QWidget* parent = nullptr);

    Macros::MacrosModel& macros() const { return static_cast<Macros::MacrosModel&>(model()); }
    QTabWidget* SSTab1() const { return tabs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* macroTab(Macros::MacroKind kind, int first, int last);
    QWidget* extendedTab();
    QWidget* restrictionTab();
    void FunctionList_DblClick(QListWidgetItem* item);
    void MacroNum_Click(int row);
    void RcvMacroPortSet_Click(int row);
    void SSTab1_Click(int tab);
    void Erase_Click();
    void showCounter();

    QTabWidget* tabs_ = nullptr;
    QListWidget* functions_ = nullptr;
    QLineEdit* counter_ = nullptr;
    QLabel* limit_ = nullptr;
    QComboBox* macroNum_ = nullptr;
    QComboBox* rcvPort_ = nullptr;
    QStackedWidget* restrictions_ = nullptr;
    QLabel* restrictionCaption_ = nullptr;
    QLabel* restrictionHeard_ = nullptr;
    QStackedWidget* rcvMacros_ = nullptr;
};
