/*
 * The Logic Alarms/Remote Base window builds its three frames, binding every value control through
 * the editor's Bindings so the model sees the edits. The alarm and memory number lists are plain
 * combo boxes made outside the Bindings; each drives a stacked widget whose page index is the list
 * index, so alarm or memory n sits on page n-1. The constructor lays everything out, calls
 * Loaded() and only then puts both lists on their first entry.
 */
#include "editors/automation/ui/alarms_remote_window.h"

#include "store/store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The memory number list takes no keys: typing into it changes nothing.
class NoKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Swallows only key presses and releases by returning true, so mouse choice and every other
    // event still reach the list.
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
};

QComboBox* NumberList(const char* name, int count)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    for (int i = 1; i <= count; ++i)
        combo->addItem(QString::number(i), i);
    return combo;
}

// Option buttons in a frame, renamed to their own control names.
QGroupBox* OptionFrame(const QString& title, const std::vector<QRadioButton*>& buttons,
                       std::initializer_list<const char*> names, int m)
{
    // The names are paired with the buttons in order, so there must be no more names than buttons:
    // buttons.at() throws std::out_of_range past the end. With name "OtherMinus" and m 3 the first
    // button is named "OtherMinus_3".
    auto* frame = new QGroupBox(title);
    auto* layout = new QHBoxLayout(frame);
    size_t k = 0;
    for (const char* name : names) {
        buttons.at(k)->setObjectName(QString("%1_%2").arg(name).arg(m));
        layout->addWidget(buttons.at(k));
        ++k;
    }
    return frame;
}

} // namespace

AlarmsRemoteWindow::AlarmsRemoteWindow(QWidget* parent)
    : EditorView(std::make_unique<Alarms_Remote::AlarmsRemoteModel>(Declarations::store), parent)
{
    setObjectName("Alarms_Remote");
    setWindowTitle("Alarms");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes"));
    buttons->addWidget(ApplyButton());

    auto* top = new QHBoxLayout;
    top->addWidget(alarmFrame());
    top->addWidget(setupFrame());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memoryFrame());
    layout->addLayout(buttons);

    // The lists are put on their first entry after Loaded(), so alarm 1 and memory 1 are the pages
    // in front when the window opens.
    Loaded();
    alarmNum_->setCurrentIndex(0);
    memoryNum_->setCurrentIndex(0);
}

// The page index is 0-based and the numbers are 1-based: page 0 is alarm 1.
int AlarmsRemoteWindow::CurrentAlarm() const { return alarmPages_->currentIndex() + 1; }
int AlarmsRemoteWindow::CurrentMemory() const { return memoryPages_->currentIndex() + 1; }

QWidget* AlarmsRemoteWindow::alarmFrame()
{
    Editors::Bindings& b = bind();
    auto* frame = new QGroupBox("Logic Alarm Setup");
    auto* grid = new QGridLayout(frame);
    // Five entries, matching the five pages built below; the list index and the page index must
    // stay equal for the connection at the end to show the right alarm.
    alarmNum_ = NumberList("AlarmNumSet", 5);
    grid->addWidget(b.Caption("Alarm Number", alarmNum_), 0, 0);
    grid->addWidget(alarmNum_, 0, 1);

    alarmPages_ = new QStackedWidget;
    for (int a = 1; a <= 5; ++a) {
        auto* page = new QWidget;
        auto* g = new QGridLayout(page);
        g->setContentsMargins(0, 0, 0, 0);
        // Each page binds the same controls with index a, so the page in front edits alarm a only.
        g->addWidget(b.CheckBox("LogicAlarmEnabled", a, "Alarm Enabled"), 0, 0, 1, 2);
        QComboBox* low = b.ComboBox("UseLowMacroSet", a);
        g->addWidget(b.Caption("Low-to-High Macro To Use", low), 1, 0);
        g->addWidget(low, 1, 1);
        QComboBox* high = b.ComboBox("UseHighMacroSet", a);
        g->addWidget(b.Caption("High-to-Low Macro To Use", high), 2, 0);
        g->addWidget(high, 2, 1);
        alarmPages_->addWidget(page);
    }
    grid->addWidget(alarmPages_, 1, 0, 1, 2);
    connect(alarmNum_, &QComboBox::currentIndexChanged, alarmPages_, &QStackedWidget::setCurrentIndex);
    return frame;
}

QWidget* AlarmsRemoteWindow::setupFrame()
{
    Editors::Bindings& b = bind();
    auto* frame = new QGroupBox("Remote Base Setup");
    auto* grid = new QGridLayout(frame);
    QComboBox* radio = b.ComboBox("RadioType");
    grid->addWidget(b.Caption("Radio Type", radio), 0, 0);
    grid->addWidget(radio, 0, 1);
    QComboBox* yaesu = b.ComboBox("YaesuType");
    grid->addWidget(b.Caption("Yaesu Type", yaesu), 1, 0);
    grid->addWidget(yaesu, 1, 1);
    QLineEdit* prefix = b.LineEdit("RemoteBasePrefixSet");
    grid->addWidget(b.Caption("Remote Base Prefix", prefix), 2, 0);
    grid->addWidget(prefix, 2, 1);
    return frame;
}

QWidget* AlarmsRemoteWindow::memoryFrame()
{
    Editors::Bindings& b = bind();
    auto* frame = new QGroupBox("Remote Base Memories");
    auto* layout = new QVBoxLayout(frame);
    // Memories() sets both the list length and the page count below, which keeps list index i on
    // memory i+1.
    memoryNum_ = NumberList("OtherMemoryNum", alarms().Memories());
    // The filter is parented to the list, so it is deleted along with it.
    memoryNum_->installEventFilter(new NoKeys(memoryNum_));
    auto* row = new QHBoxLayout;
    row->addWidget(b.Caption("Memory Number", memoryNum_));
    row->addWidget(memoryNum_);
    row->addStretch();
    layout->addLayout(row);

    memoryPages_ = new QStackedWidget;
    for (int m = 1; m <= alarms().Memories(); ++m)
        memoryPages_->addWidget(memoryPage(m));
    layout->addWidget(memoryPages_);
    connect(memoryNum_, &QComboBox::currentIndexChanged, memoryPages_, &QStackedWidget::setCurrentIndex);
    return frame;
}

QWidget* AlarmsRemoteWindow::memoryPage(int m)
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    QLineEdit* freq = b.LineEdit("OtherFreqStringSet", m);
    grid->addWidget(b.Caption("Frequency", freq), 0, 0);
    grid->addWidget(freq, 0, 1);
    // Each option group is put in its own frame, with the buttons renamed to per-memory control
    // names such as "OtherSimplex_2".
    grid->addWidget(
        OptionFrame("Offset", b.OptionButtons("OtherOffset", m), {"OtherMinus", "OtherSimplex", "OtherPlus"}, m), 0, 2);
    QLineEdit* ctcss = b.LineEdit("OtherCTCSSSet", m);
    grid->addWidget(b.Caption("CTCSS Code", ctcss), 1, 0);
    grid->addWidget(ctcss, 1, 1);
    grid->addWidget(
        OptionFrame("CTCSS Mode", b.OptionButtons("OtherCTCSSMode", m), {"OtherNoPL", "OtherEncode", "OtherDecode"}, m),
        1, 2);
    // The five mode buttons span the full width of the grid's three columns in row 2.
    grid->addWidget(
        OptionFrame("Mode", b.OptionButtons("RadioModeSet", m), {"LSBSet", "USBSet", "CWSet", "FMSet", "AMSet"}, m), 2,
        0, 1, 3);
    return page;
}
