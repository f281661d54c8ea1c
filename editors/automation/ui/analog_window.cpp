/*
 * The Analog Channels window puts one tab per analog channel, then a last tab with the reference
 * voltage and the meter alarms. The meter alarm list is filled from the analog tables, and its
 * item data, not its row, names the alarm given to the model; the page in front is then taken back
 * from the model's current alarm. Trip value boxes are filtered so that a typed minus enters "A".
 */
#include "editors/automation/ui/analog_window.h"

#include "store/store.h"
#include "tables/init_analog.h"
#include "tables/ui/qt_targets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

AnalogWindow::AnalogWindow(QWidget* parent)
    : EditorView(std::make_unique<Analog::AnalogModel>(Declarations::store), parent)
{
    setObjectName("AnalogView");
    setWindowTitle("Analog Channels Configuration");
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    for (int c = 1; c <= Analog::Channels; ++c)
        tabs_->addTab(channelTab(c), QString("Ch %1").arg(c));
    tabs_->addTab(alarmTab(), "Reference / Meter Alarms");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes"));
    buttons->addWidget(ApplyButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // The alarm list is tied to activated, which fires only on a user's choice, so setting its
    // index here does not reach the model; MeterAlarmNumSet_Click(0) is called directly to choose
    // the first alarm and show its page.
    Loaded();
    alarmNum_->setCurrentIndex(0);
    MeterAlarmNumSet_Click(0);
    tabs_->setCurrentIndex(0);
}

// 1-based: tab 1 is channel 1, and the alarm tab is Analog::Channels + 1.
int AnalogWindow::CurrentTab() const { return tabs_->currentIndex() + 1; }

QWidget* AnalogWindow::channelTab(int c)
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    page->setObjectName(QString("ChannelTab_%1").arg(c));
    auto* grid = new QGridLayout(page);
    QComboBox* type = b.ComboBox("MeterType", c);
    grid->addWidget(b.Caption("Meter Type", type), 0, 0);
    grid->addWidget(type, 0, 1);
    // The four value rows take grid rows 1 to 4 below the meter type.
    int row = 1;
    for (auto [control, caption] :
         {std::pair{"RealLowSetting", "Actual Low Value"}, std::pair{"MeterLowSetting", "Meter Low Value"},
          std::pair{"RealHighSetting", "Actual High Value"}, std::pair{"MeterHighSetting", "Meter High Value"}}) {
        QLineEdit* box = b.LineEdit(control, c);
        grid->addWidget(b.Caption(caption, box), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    // The stretch on the row after the last box keeps the rows at the top of the tab.
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* AnalogWindow::alarmTab()
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    page->setObjectName("ReferenceAlarmTab");

    auto* reference = new QGroupBox("Reference Voltage");
    auto* referenceGrid = new QGridLayout(reference);
    QLineEdit* vref = b.LineEdit("VrefSetting");
    referenceGrid->addWidget(b.Caption("Reference Voltage", vref), 0, 0);
    referenceGrid->addWidget(vref, 0, 1);

    auto* alarms = new QGroupBox("Meter Alarms");
    auto* alarmGrid = new QGridLayout(alarms);
    alarmNum_ = new QComboBox;
    alarmNum_->setObjectName("MeterAlarmNumSet");
    // The table fills the list, so its item data gives the alarm numbers that
    // MeterAlarmNumSet_Click reads.
    Tables::ComboBoxTarget target(alarmNum_);
    Init_Analog::FillMeterAlarmNumCombo(target);
    alarmGrid->addWidget(b.Caption("Alarm Number", alarmNum_), 0, 0);
    alarmGrid->addWidget(alarmNum_, 0, 1);

    // One set of alarm controls per alarm; the selector brings one to the front.
    alarmPages_ = new QStackedWidget;
    alarmPages_->setObjectName("MeterAlarms");
    for (int a = 1; a <= Analog::Alarms; ++a) {
        auto* set = new QWidget;
        set->setObjectName(QString("MeterAlarm_%1").arg(a));
        auto* grid = new QGridLayout(set);
        grid->setContentsMargins(0, 0, 0, 0);
        QComboBox* type = b.ComboBox("MeterAlarmTypeSet", a);
        grid->addWidget(b.Caption("Alarm Type", type), 0, 0);
        grid->addWidget(type, 0, 1);
        QComboBox* meter = b.ComboBox("MeterNumSet", a);
        grid->addWidget(b.Caption("Meter Number", meter), 1, 0);
        grid->addWidget(meter, 1, 1);
        QLineEdit* trip = b.LineEdit("MeterSetPointSet", a);
        // The window filters each trip box's keys in eventFilter below.
        trip->installEventFilter(this);
        grid->addWidget(b.Caption("Trip Value", trip), 2, 0);
        grid->addWidget(trip, 2, 1);
        QComboBox* macro = b.ComboBox("MeterMacroSet", a);
        grid->addWidget(b.Caption("Macro To Call", macro), 3, 0);
        grid->addWidget(macro, 3, 1);
        alarmPages_->addWidget(set);
    }
    alarmGrid->addWidget(alarmPages_, 1, 0, 1, 2);
    connect(alarmNum_, &QComboBox::activated, this, &AnalogWindow::MeterAlarmNumSet_Click);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(reference);
    layout->addWidget(alarms);
    layout->addStretch();
    return page;
}

// Fired on a user's choice and once from the constructor.
void AnalogWindow::MeterAlarmNumSet_Click(int row)
{
    // A row of -1 means nothing is selected, so no alarm is chosen.
    if (row < 0)
        return;
    analog().ChooseAlarm(alarmNum_->itemData(row).toInt());
    // The page follows the model's current alarm rather than the row, so it shows whatever alarm
    // the model kept; for alarm 3, page index 2.
    alarmPages_->setCurrentIndex(analog().CurrentAlarm() - 1);
}

bool AnalogWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A minus typed into a trip value marks a negative value: it becomes "A".
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == "-") {
            // Only the trip boxes have this window as their filter, so any line edit reaching here
            // is a trip value.
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                box->insert("A");
                // Returning true drops the minus key itself, so only the inserted "A" reaches the
                // box.
                return true;
            }
        }
    }
    // All other events, including non-minus keys, go on to the base view's filter.
    return EditorView::eventFilter(watched, event);
}
