#pragma once
// The Special Codes/Autopatch editor window: layout of the special code
// fields and of the "Autopatch" frame, plus what only a window does: the
// one autodial box that shows the chosen slot, the toll-restriction list
// with Add and Delete, the keys those boxes refuse, the frame captions
// without the autopatch board, and the button that opens the unlock, lock
// and terminator codes dialog. The rules live in SpecialCodesModel.
#include "editors/automation/special_codes_model.h"
#include "editors/ui/editor_view.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;

class SpecialCodesWindow : public Editors::EditorView {
    Q_OBJECT
public:
    // openUnlock shows the unlock codes dialog modally over its parent.
    using UnlockOpener = std::function<void(QWidget* parent)>;
    explicit SpecialCodesWindow(QWidget* parent = nullptr, UnlockOpener openUnlock = nullptr);

    SpecialCodes::SpecialCodesModel& codes() const { return static_cast<SpecialCodes::SpecialCodesModel&>(model()); }

    void cmdUnlock_Click();
    void AutoDialSlotSet_Click(int row);
    void TollAdd_Click();
    void TollDelete_Click();
    // Apply; a refused macro subset puts the focus on its start list.
    bool ApplyPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* codesPart();
    QWidget* autopatchPart();
    void showAutopatch(int f);
    void withoutBoard();

    UnlockOpener openUnlock_;
    QGroupBox* autopatchFrame_ = nullptr;
    QGroupBox* autoDialFrame_ = nullptr;
    QGroupBox* tollFrame_ = nullptr;
    QComboBox* slotSet_ = nullptr;
    QLineEdit* numberSet_ = nullptr;
    QLineEdit* tollSet_ = nullptr;
    QListWidget* tollList_ = nullptr;
    std::vector<QWidget*> boardOnly_;
    bool showing_ = false;
};
