/*
 * Builds the macro editor window and passes user actions to MacrosModel, which holds the values
 * and rules. The constructor builds nine tabs: full macros 1 to 40, short macros 1 to 50 on tabs
 * titled 41-60 to 81-90, the fifteen extended macros titled 91-105, and a page of port
 * restrictions and receiver macros. Beside the tabs sit the function list and the slot counter.
 * eventFilter watches every function and code box and tells the model which box was entered last,
 * and a double click in the function list inserts into that box. Selector combo boxes bring pages
 * of stacked widgets forward through the model's current macro and port, and Erase_Click reloads
 * the model and resets both selectors.
 */
#include "editors/automation/ui/macros_window.h"

#include "editors/automation/erase_macros.h"
#include "store/store.h"
#include "tables/init_ids.h"
#include "tables/init_macros.h"
#include "tables/ui/qt_targets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

using Macros::MacroKind;
using Macros::MacrosModel;

namespace {

// Maps a macro kind to the control name its function boxes are bound under; any kind other than
// Full or Short gets the extended name.
const char* FunctionName(MacroKind kind)
{
    return kind == MacroKind::Full ? "MacroSet" : kind == MacroKind::Short ? "ShortMacroSet" : "ExtendedMacroSet";
}
// Same mapping for the DTMF code boxes, so the function box at index i of a kind has its code box
// at the same index of the matching code control.
const char* CodeName(MacroKind kind)
{
    return kind == MacroKind::Full ? "MacroCodeSet"
        : kind == MacroKind::Short ? "ShortMacroCodeSet"
                                   : "ExtendedMacroCodeSet";
}

} // namespace

MacrosWindow::MacrosWindow(QWidget* parent) : EditorView(std::make_unique<MacrosModel>(Declarations::store), parent)
{
    setObjectName("MacrosView");
    const bool eeprom = Declarations::store.HasEEPROM;
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    // The first and last arguments are indices within each kind, not macro numbers, so the short
    // tabs run 1-20, 21-40 and 41-50 while their titles show 41 to 90.
    tabs_->addTab(macroTab(MacroKind::Full, 1, 10), "1-10");
    tabs_->addTab(macroTab(MacroKind::Full, 11, 20), "11-20");
    tabs_->addTab(macroTab(MacroKind::Full, 21, 30), "21-30");
    tabs_->addTab(macroTab(MacroKind::Full, 31, 40), "31-40");
    tabs_->addTab(macroTab(MacroKind::Short, 1, 20), "41-60");
    tabs_->addTab(macroTab(MacroKind::Short, 21, 40), "61-80");
    tabs_->addTab(macroTab(MacroKind::Short, 41, 50), "81-90");
    tabs_->addTab(extendedTab(), "91-105");
    // The restriction and receiver page sits at index 8, after the extended tab at index 7.
    tabs_->addTab(restrictionTab(), "Port Restrictions/RcvMacro");
    // Without external EEPROM the extended macros are shown but switched off.
    tabs_->setTabEnabled(7, eeprom);

    functions_ = new QListWidget;
    functions_->setObjectName("FunctionList");
    // Inserting into a box is part of editing it: the box is not checked.
    functions_->setProperty("causesChecks", false);
    // Each row's data is the number that FunctionList_DblClick inserts; rows whose data is 0
    // insert nothing.
    for (const Editors::Row& row : macros().FunctionRows()) {
        auto* item = new QListWidgetItem(QString::fromLatin1(row.text.c_str()), functions_);
        item->setData(Qt::UserRole, row.data);
    }
    connect(functions_, &QListWidget::itemDoubleClicked, this, &MacrosWindow::FunctionList_DblClick);
    auto* listLabel = new QLabel("Function List");
    listLabel->setBuddy(functions_);
    auto* heads = new QHBoxLayout;
    heads->addWidget(new QLabel("Number"));
    heads->addWidget(new QLabel("Descriptiion"));
    heads->addStretch();

    counter_ = new QLineEdit;
    counter_->setObjectName("CharCounter");
    counter_->setReadOnly(true);
    counter_->setProperty("causesChecks", false);
    auto* counterLabel = new QLabel("Slot Counter");
    counterLabel->setBuddy(counter_);
    // The limit for tab 0 is set here at start, and SSTab1_Click replaces it when the tab changes.
    limit_ = new QLabel(QString::fromLatin1(macros().SlotLimitLabel(0).c_str()));
    limit_->setObjectName("NumberFunctionsLabel");

    auto* side = new QVBoxLayout;
    side->addWidget(listLabel);
    side->addLayout(heads);
    side->addWidget(functions_, 1);
    auto* counterRow = new QHBoxLayout;
    counterRow->addWidget(counterLabel);
    counterRow->addWidget(counter_);
    counterRow->addWidget(limit_);
    side->addLayout(counterRow);

    auto* erase = new QPushButton("&Erase All Macros");
    erase->setObjectName("Erase");
    erase->setProperty("causesChecks", false);
    connect(erase, &QPushButton::clicked, this, &MacrosWindow::Erase_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(erase);
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes"));
    buttons->addWidget(ApplyButton());

    auto* columns = new QHBoxLayout;
    columns->addWidget(tabs_, 3);
    columns->addLayout(side, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    Loaded();
    // Connected only after every tab exists and is loaded, so adding the first tab, which makes it
    // current, never runs SSTab1_Click; the limit for tab 0 was set directly above.
    connect(tabs_, &QTabWidget::currentChanged, this, &MacrosWindow::SSTab1_Click);
    tabs_->setCurrentIndex(0);
    // The counter first shows the loaded values, and from here textChanged, focus and insertions
    // keep it current.
    showCounter();
}

// Builds one tab of function and code boxes for indices first to last of one kind, each pair in
// the same grid row (row = i - first, so index 21 on the 21-40 tab sits in row 0). eventFilter
// watches both boxes, but only the function box updates the counter as it is typed in.
QWidget* MacrosWindow::macroTab(MacroKind kind, int first, int last)
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    auto* functionsFrame = new QGroupBox("Functions");
    auto* codesFrame = new QGroupBox("DTMF Code");
    auto* fgrid = new QGridLayout(functionsFrame);
    auto* cgrid = new QGridLayout(codesFrame);
    for (int i = first; i <= last; ++i) {
        const int row = i - first;
        QLineEdit* box = b.LineEdit(FunctionName(kind), i);
        QLineEdit* code = b.LineEdit(CodeName(kind), i);
        box->installEventFilter(this);
        code->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &MacrosWindow::showCounter);
        // The caption shows the macro's overall number from MacroNumber, not the per-kind index
        // used for binding.
        const QString number = QString::number(MacrosModel::MacroNumber(kind, i));
        QLabel* label = b.Caption(number, box);
        // Only the function captions get an object name here, Label_ followed by that number.
        label->setObjectName("Label_" + number);
        fgrid->addWidget(label, row, 0);
        fgrid->addWidget(box, row, 1);
        cgrid->addWidget(b.Caption(number, code), row, 0);
        cgrid->addWidget(code, row, 1);
    }
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(functionsFrame, 4);
    layout->addWidget(codesFrame, 1);
    return page;
}

// Builds extended macros 1 to 15, captioned 90 + e (91 to 105) and laid out like macroTab. Without
// EEPROM their code frame is disabled as well as the whole tab.
QWidget* MacrosWindow::extendedTab()
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    auto* functionsFrame = new QGroupBox("Functions");
    auto* codesFrame = new QGroupBox("Macros 91-105 DTMF Code");
    codesFrame->setEnabled(Declarations::store.HasEEPROM);
    auto* fgrid = new QGridLayout(functionsFrame);
    auto* cgrid = new QGridLayout(codesFrame);
    for (int e = 1; e <= 15; ++e) {
        QLineEdit* box = b.LineEdit("ExtendedMacroSet", e);
        QLineEdit* code = b.LineEdit("ExtendedMacroCodeSet", e);
        box->installEventFilter(this);
        code->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &MacrosWindow::showCounter);
        const QString number = QString::number(90 + e);
        fgrid->addWidget(b.Caption(number, box), e - 1, 0);
        fgrid->addWidget(box, e - 1, 1);
        QLabel* label = b.Caption(number, code);
        // Here the code captions get the object names, by extended index: macro 91's caption is
        // LabelMacroExtended_1.
        label->setObjectName(QString("LabelMacroExtended_%1").arg(e));
        cgrid->addWidget(label, e - 1, 0);
        cgrid->addWidget(code, e - 1, 1);
    }
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(functionsFrame, 4);
    layout->addWidget(codesFrame, 1);
    return page;
}

// Builds the last tab: a macro selector over a stack of 105 PortToAllow boxes, and a port selector
// over three pages of receiver macro boxes. Both selectors connect to activated, which fires only
// on a user's choice, so code that changes a selection must call the click handler itself, as
// Erase_Click does.
QWidget* MacrosWindow::restrictionTab()
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    const bool eeprom = Declarations::store.HasEEPROM;

    auto* ports = new QGroupBox("Macro Port Assignments");
    auto* pgrid = new QGridLayout(ports);
    macroNum_ = new QComboBox;
    macroNum_->setObjectName("MacroNum");
    Tables::ComboBoxTarget macroTarget(macroNum_);
    // The fill is told whether EEPROM is present, and each row's data is the macro number that
    // MacroNum_Click passes to the model.
    Init_Macros::FillMacroNumCombo(macroTarget, eeprom);
    pgrid->addWidget(b.Caption("Macro Number", macroNum_), 0, 0);
    pgrid->addWidget(macroNum_, 0, 1);
    // One restriction list per macro; the macro number brings one to the front.
    restrictions_ = new QStackedWidget;
    restrictions_->setObjectName("PortRestrictions");
    // Page n - 1 holds macro n's box, which is the index MacroNum_Click brings forward.
    for (int n = 1; n <= 105; ++n)
        restrictions_->addWidget(b.ComboBox("PortToAllow", n));
    // The caption starts as the buddy of macro 1's box, which matches page 0, the page a new stack
    // shows first.
    restrictionCaption_ = b.Caption("Ports Allowed To Run From", restrictions_->widget(0));
    // On Linux Qt reads a combo box's caption only from a label beside it,
    // and the one in the grid sits outside the stack: a hidden copy inside
    // the stack follows the box in front.
    restrictionHeard_ = new QLabel(restrictionCaption_->text(), restrictions_);
    restrictionHeard_->hide();
    restrictionHeard_->setBuddy(restrictions_->widget(0));
    pgrid->addWidget(restrictionCaption_, 1, 0);
    pgrid->addWidget(restrictions_, 1, 1);
    connect(macroNum_, &QComboBox::activated, this, &MacrosWindow::MacroNum_Click);

    auto* rcv = new QGroupBox("Rcv Macros");
    auto* rgrid = new QGridLayout(rcv);
    rcvPort_ = new QComboBox;
    rcvPort_->setObjectName("RcvMacroPortSet");
    Tables::ComboBoxTarget portTarget(rcvPort_);
    Init_IDs::FillPortNumCombo(portTarget);
    rgrid->addWidget(b.Caption("Port", rcvPort_), 0, 0);
    rgrid->addWidget(rcvPort_, 0, 1);
    rcvMacros_ = new QStackedWidget;
    rcvMacros_->setObjectName("RcvMacros");
    // Page p - 1 holds port p's active and inactive receiver macro boxes.
    for (int p = 1; p <= 3; ++p) {
        auto* set = new QWidget;
        set->setObjectName(QString("RcvMacros_%1").arg(p));
        auto* grid = new QGridLayout(set);
        grid->setContentsMargins(0, 0, 0, 0);
        QComboBox* active = b.ComboBox("RcvMacroActiveSet", p);
        QComboBox* inactive = b.ComboBox("RcvMacroInactiveSet", p);
        grid->addWidget(b.Caption("Macro Active", active), 0, 0);
        grid->addWidget(active, 0, 1);
        grid->addWidget(b.Caption("Macro Inactive", inactive), 1, 0);
        grid->addWidget(inactive, 1, 1);
        rcvMacros_->addWidget(set);
    }
    rgrid->addWidget(rcvMacros_, 1, 0, 1, 2);
    connect(rcvPort_, &QComboBox::activated, this, &MacrosWindow::RcvMacroPortSet_Click);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ports);
    layout->addWidget(rcv);
    layout->addStretch();
    return page;
}

void MacrosWindow::showCounter() { counter_->setText(QString::number(macros().CharCounter())); }

// On focus or hover, finds the field and index the watched widget is bound to by scanning every
// index of every function and code field. Focus tells the model which box was entered, which
// FunctionList_DblClick depends on, and refreshes the counter. Hovering over a function box sets
// its tooltip. The event always goes on to EditorView::eventFilter.
bool MacrosWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::ToolTip) {
        for (int f = 0; f < model().FieldCount(); ++f) {
            if (!macros().IsFunctionBox(f) && !macros().IsCodeBox(f))
                continue;
            for (int i = 1; i <= model().Count(f); ++i) {
                if (bind().Control(f, i) != watched)
                    continue;
                if (event->type() == QEvent::FocusIn) {
                    macros().GotFocus(f, i);
                    showCounter();
                } else if (macros().IsFunctionBox(f)) {
                    // The functions' descriptions, computed anew at every hover.
                    const std::string& text = model().Text(f, i);
                    auto* box = static_cast<QWidget*>(watched);
                    // An empty box or NONE STORED gets an empty tooltip, which Qt does not show.
                    box->setToolTip(text.empty() || text == "NONE STORED"
                                        ? QString()
                                        : QString::fromLatin1(Init_Macros::fDescribeMacro(text).c_str()));
                }
            }
        }
    }
    return EditorView::eventFilter(watched, event);
}

// Inserts the chosen row's number at the caret of the function box the model recorded as entered
// last, from its last kind and index. Nothing happens if no row is given, the row's data is 0, or
// that control is not a line edit.
void MacrosWindow::FunctionList_DblClick(QListWidgetItem* item)
{
    if (!item || item->data(Qt::UserRole).toInt() == 0)
        return;
    const int f = macros().FunctionBox(macros().LastKind());
    auto* box = qobject_cast<QLineEdit*>(bind().Control(f, macros().LastEntered()));
    if (!box)
        return;
    Tables::LineEditTarget target(box);
    // The row's data goes in as decimal text.
    Init_Macros::InsertFunctionAtCaret(target, std::to_string(item->data(Qt::UserRole).toInt()));
    showCounter();
}

// A row of -1 is ignored. The page follows the model's current macro rather than the row itself: a
// row whose data is 42 shows page 41. Both captions then take the box in front as their buddy.
void MacrosWindow::MacroNum_Click(int row)
{
    if (row < 0)
        return;
    macros().SetCurrentMacro(macroNum_->itemData(row).toInt());
    restrictions_->setCurrentIndex(macros().CurrentMacro() - 1);
    restrictionCaption_->setBuddy(restrictions_->currentWidget());
    restrictionHeard_->setBuddy(restrictions_->currentWidget());
}

// Works like MacroNum_Click for the receiver pages: port 2 shows page 1.
void MacrosWindow::RcvMacroPortSet_Click(int row)
{
    if (row < 0)
        return;
    macros().SetCurrentPort(rcvPort_->itemData(row).toInt());
    rcvMacros_->setCurrentIndex(macros().CurrentPort() - 1);
}

// Shows the slot limit for the tab now in front, then gives the model the tab index, 0 to 8.
void MacrosWindow::SSTab1_Click(int tab)
{
    limit_->setText(QString::fromLatin1(macros().SlotLimitLabel(tab).c_str()));
    macros().TabChosen(tab);
}

// Macros::Erase_Click does the erasing, and a false result leaves the window as it is. After an
// erase the model reloads and both selectors return to row 0. setCurrentIndex does not emit
// activated, so the click handlers are called directly to bring the matching pages forward.
void MacrosWindow::Erase_Click()
{
    if (!Macros::Erase_Click(Declarations::store))
        return;
    model().Load();
    macroNum_->setCurrentIndex(0);
    MacroNum_Click(0);
    rcvPort_->setCurrentIndex(0);
    RcvMacroPortSet_Click(0);
    showCounter();
}
