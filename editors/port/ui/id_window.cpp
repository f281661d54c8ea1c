/*
 * Builds the ID editor on an IDModel: one tab per port, shared vocabulary and CW pick lists, a
 * read-only character counter and two limit labels. Switching tabs sets the model's current port.
 * Focus on a text box is reported through the event filter, so the model knows which word box is
 * being edited. A double-click on a list item inserts its text at the caret of the box the model
 * names for that list on the current port. Each model change, after the handler already installed,
 * calls showLists. That call swaps the visible list, sets which lists are enabled and refreshes
 * the counter.
 */
#include "editors/port/ui/id_window.h"

#include "store/store.h"
#include "tables/init_ids.h"
#include "tables/ui/qt_targets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes a named list, fills it through a ListWidgetTarget with the given table function, and
// returns it for the caller's layout to take.
QListWidget* PickList(const char* name, void (*fill)(Tables::ListTarget&))
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    // Inserting into a box is part of editing it: the box is not checked.
    list->setProperty("causesChecks", false);
    Tables::ListWidgetTarget target(list);
    fill(target);
    return list;
}

} // namespace

IDWindow::IDWindow(QWidget* parent) : EditorView(std::make_unique<ID::IDModel>(Declarations::store), parent)
{
    setObjectName("IDView");
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    for (int p = 1; p <= 3; ++p)
        tabs_->addTab(portTab(p), QString("Port %1").arg(p));
    // Tab indices 0 to 2 map to ports 1 to 3.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { ids().SetCurrentPort(index + 1); });

    vocab_ = PickList("VocabList", Init_IDs::FillVocabList);
    cw_ = PickList("CwList", Init_IDs::FillCwList);
    connect(vocab_, &QListWidget::itemDoubleClicked, this, &IDWindow::VocabList_DblClick);
    connect(cw_, &QListWidget::itemDoubleClicked, this, &IDWindow::CwList_DblClick);
    vocabLabel_ = new QLabel("Vocabulary List");
    vocabLabel_->setObjectName("VocabLabel");
    vocabLabel_->setBuddy(vocab_);
    cwLabel_ = new QLabel("CW List");
    cwLabel_->setObjectName("CwLabel");
    cwLabel_->setBuddy(cw_);
    counter_ = new QLineEdit;
    counter_->setObjectName("CharCounter");
    counter_->setReadOnly(true);
    counter_->setProperty("causesChecks", false);
    wordLimit_ = new QLabel("Words  (max 22)");
    wordLimit_->setObjectName("WordCharLabel");
    cwLimit_ = new QLabel("CW Characters (max 15)");
    cwLimit_->setObjectName("CWCharLabel");
    auto* counterCaption = new QLabel("Character Counter");
    counterCaption->setBuddy(counter_);

    auto* side = new QVBoxLayout;
    side->addWidget(vocabLabel_);
    side->addWidget(vocab_);
    side->addWidget(cwLabel_);
    side->addWidget(cw_);
    side->addWidget(counterCaption);
    side->addWidget(counter_);
    side->addWidget(wordLimit_);
    side->addWidget(cwLimit_);

    auto* columns = new QHBoxLayout;
    columns->addWidget(tabs_, 1);
    columns->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes"));
    buttons->addWidget(ApplyButton());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The existing handler is kept and called first, so the bindings still refresh before the
    // lists and counter are redrawn.
    auto shown = model().onChanged;
    model().onChanged = [this, shown](int f, int i) {
        if (shown)
            shown(f, i);
        showLists();
    };
    Loaded();
    // Once the first tab was added, the current index was already 0, so this call emits no
    // currentChanged. The port is therefore set by hand, and showLists is called once because no
    // change may have fired yet.
    tabs_->setCurrentIndex(0);
    ids().SetCurrentPort(1);
    showLists();
}

QWidget* IDWindow::portTab(int p)
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    page->setObjectName(QString("PortTab_%1").arg(p));
    auto* grid = new QGridLayout;
    int row = 0;
    // Each call binds the named control for port p on the next grid row, since row is captured by
    // reference. Only fields whose kind is Text get the event filter, so numeric boxes never
    // report focus. The unit column is filled only when a unit is given.
    auto box = [&](const char* control, const QString& caption, const QString& unit = {}) {
        QLineEdit* edit = b.LineEdit(control, p);
        if (model().field(model().Find(control)).kind == Editors::Kind::Text)
            edit->installEventFilter(this);
        grid->addWidget(b.Caption(caption, edit), row, 0);
        grid->addWidget(edit, row, 1);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit), row, 2);
        ++row;
    };
    box("InitialID1Set", "Initial ID 1");
    box("InitialID2Set", "Initial ID 2");
    box("InitialID3Set", "Initial ID 3");
    box("PendingID1Set", "Pending ID 1");
    box("PendingID2Set", "Pending ID 2");
    box("PendingID3Set", "Pending ID 3");
    box("CWID1Set", "CW ID 1");
    box("CWID2Set", "CW ID 2");
    box("CWSpeedSet", "CW Speed", "WPM");
    box("CWTone1Set", "CW Tone 1", "Hz");
    box("CwTone2Set", "CW Tone 2", "Hz");

    auto* speech = new QGroupBox("Speech IDs");
    (new QVBoxLayout(speech))->addWidget(b.CheckBox("SpeechEnabled", p, "Enabled"));
    auto* constant = new QGroupBox("Constant ID");
    auto* constantLayout = new QVBoxLayout(constant);
    constantLayout->addWidget(b.CheckBox("ConstantIDSet", p, "Enabled"));
    auto* note = new QLabel("Note: Enabling Constant ID means an ID is sent every pending ID timer interval "
                            "regardless of actual repeater activity");
    note->setWordWrap(true);
    constantLayout->addWidget(note);
    auto* extras = new QGroupBox("ID Extras");
    auto* extrasGrid = new QGridLayout(extras);
    // The combos bound are ID1ExtrasSet to ID3ExtrasSet for this port, one per grid row.
    for (int i = 1; i <= 3; ++i) {
        QComboBox* combo = b.ComboBox(QString("ID%1ExtrasSet").arg(i).toStdString(), p);
        extrasGrid->addWidget(b.Caption(QString("Voice ID %1").arg(i), combo), i - 1, 0);
        extrasGrid->addWidget(combo, i - 1, 1);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(speech);
    right->addWidget(constant);
    right->addWidget(extras);
    right->addStretch();
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addStretch();
    columns->addLayout(left, 1);
    columns->addLayout(right);
    return page;
}

// On FocusIn this tries every field the model counts as a word box against the control for each of
// the three ports. The scan does not stop at a match, so each matching pair is reported. The event
// is always forwarded to the base filter.
bool IDWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int f = 0; f < model().FieldCount(); ++f)
            if (ids().IsWordBox(f))
                for (int p = 1; p <= 3; ++p)
                    if (bind().Control(f, p) == watched)
                        ids().GotFocus(f, p);
    }
    return EditorView::eventFilter(watched, event);
}

void IDWindow::insert(ID::PickList list, QListWidgetItem* item)
{
    // Nothing is inserted for a null item, an item whose UserRole value is negative, or a list the
    // model has disabled.
    if (!item || item->data(Qt::UserRole).toInt() < 0 || !ids().ListEnabled(list))
        return;
    // The model picks the field for this list, and the box comes from the current port, so the
    // insertion lands on the visible tab.
    const int f = ids().InsertField(list);
    auto* box = qobject_cast<QLineEdit*>(bind().Control(f, ids().CurrentPort()));
    if (!box)
        return;
    Tables::LineEditTarget target(box);
    // The text is passed as Latin-1 bytes with an explicit length, so the std::string holds
    // exactly the converted bytes.
    const QByteArray word = item->text().toLatin1();
    Init_IDs::InsertWordAtCaret(target, std::string(word.constData(), static_cast<size_t>(word.size())));
}

void IDWindow::VocabList_DblClick(QListWidgetItem* item) { insert(ID::PickList::Vocabulary, item); }
void IDWindow::CwList_DblClick(QListWidgetItem* item) { insert(ID::PickList::CW, item); }

void IDWindow::showLists()
{
    // Until counter_ exists, the other widgets may not exist either, so nothing is touched.
    if (!counter_)
        return;
    // Exactly one list, with its caption and limit label, is visible, as chosen by ShownList.
    // Enabled state comes separately from ListEnabled, so the list on show can still be disabled.
    const bool voice = ids().ShownList() == ID::PickList::Vocabulary;
    vocab_->setVisible(voice);
    vocabLabel_->setVisible(voice);
    wordLimit_->setVisible(voice);
    cw_->setVisible(!voice);
    cwLabel_->setVisible(!voice);
    cwLimit_->setVisible(!voice);
    vocab_->setEnabled(ids().ListEnabled(ID::PickList::Vocabulary));
    cw_->setEnabled(ids().ListEnabled(ID::PickList::CW));
    counter_->setText(QString::number(ids().CharCounter()));
}
