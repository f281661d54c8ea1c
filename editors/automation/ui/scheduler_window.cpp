/*
 * Builds the scheduler and clock editor and binds the setpoint, daylight-saving and clock controls
 * to SchedulerModel. All setpoints share one panel: a stack holds a page of controls for each
 * setpoint, and SetPointNumSet_Click shows the page of the model's current setpoint. The Set Clock
 * button runs setClock_ at once rather than waiting for Apply. The constructor's setClock argument
 * lets a caller replace the default Upload::SetClock.
 */
#include "editors/automation/ui/scheduler_window.h"

#include "store/store.h"
#include "tables/init_scheduler.h"
#include "tables/ui/qt_targets.h"
#include "upload/controller_clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// An empty setClock falls back to Upload::SetClock, so setClock_ always holds a callable and
// ClockSet_Click can call it without a check.
SchedulerWindow::SchedulerWindow(QWidget* parent, std::function<void()> setClock)
    : EditorView(std::make_unique<Scheduler::SchedulerModel>(Declarations::store), parent),
      setClock_(setClock ? std::move(setClock) : [] { Upload::SetClock(); })
{
    setObjectName("SchedulerView");
    setWindowTitle("Scheduler/Clock Configuration");

    auto* right = new QVBoxLayout;
    right->addWidget(daylightGroup());
    right->addWidget(clockGroup());
    auto* dateFormat = new QGroupBox("Date Format");
    auto* dateLayout = new QVBoxLayout(dateFormat);
    auto* dateNote = new QLabel("Date Format is taken from the region and language (formats) setting of your "
                                "Linux desktop, which sets the LC_TIME locale");
    dateNote->setObjectName("DateFormatNote");
    dateNote->setWordWrap(true);
    dateLayout->addWidget(dateNote);
    right->addWidget(dateFormat);

    auto* groups = new QHBoxLayout;
    groups->addWidget(setPointGroup());
    groups->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes"));
    buttons->addWidget(ApplyButton());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    Loaded();
    // After loading, row 0 is chosen and its handler is called directly, because setCurrentIndex
    // does not emit activated. This makes the first row's setpoint the model's current one and
    // shows its page.
    setPointNum_->setCurrentIndex(0);
    SetPointNumSet_Click(0);
}

// Builds the setpoint selector and a stack with one page per setpoint: page i - 1 belongs to
// setpoint i, and each of its controls is bound at index i.
QWidget* SchedulerWindow::setPointGroup()
{
    Editors::Bindings& b = bind();
    auto* group = new QGroupBox("Scheduler");
    auto* layout = new QGridLayout(group);
    setPointNum_ = new QComboBox;
    setPointNum_->setObjectName("SetPointNumSet");
    Tables::ComboBoxTarget target(setPointNum_);
    Init_Scheduler::FillSetPointNumCombo(target);
    layout->addWidget(b.Caption("Setpoint Number", setPointNum_), 0, 0);
    layout->addWidget(setPointNum_, 0, 1);
    connect(setPointNum_, &QComboBox::activated, this, &SchedulerWindow::SetPointNumSet_Click);

    // One set of setpoint controls per setpoint; the selector brings one to the front.
    setPoints_ = new QStackedWidget;
    setPoints_->setObjectName("SetPoints");
    for (int i = 1; i <= Scheduler::SetPoints; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QString("SetPoint_%1").arg(i));
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        int row = 0;
        // Adds one bound combo box and its caption in the next row. A label argument gives the
        // caption an object name that carries the setpoint number, such as WOMLabel_3 for setpoint
        // 3.
        auto list = [&](const char* control, const QString& caption, const char* label = nullptr) {
            QComboBox* box = b.ComboBox(control, i);
            // The name is kept in a QByteArray that lives through the Caption call, because
            // constData points into it.
            QByteArray name = label ? QString("%1_%2").arg(label).arg(i).toLatin1() : QByteArray();
            grid->addWidget(b.Caption(caption, box, label ? name.constData() : nullptr), row, 0);
            grid->addWidget(box, row, 1);
            ++row;
        };
        list("DOWSet", "Day Of The Week");
        list("MonthToRunSet", "MonthTo Run");
        // The Monthly check box sits in column 1 of row 2, under the month, and has no caption of
        // its own.
        grid->addWidget(b.CheckBox("DOMEnable", i, "Monthly"), row++, 1);
        list("WeekSet", "Occurrence this month", "WOMLabel");
        list("HoursSet", "Start Hours");
        list("MinutesSet", "Start Minutes");
        list("MacroSet", "Macro To Run");
        // The stretch below the last row keeps the controls at the top of the page.
        grid->setRowStretch(row, 1);
        setPoints_->addWidget(page);
    }
    layout->addWidget(setPoints_, 1, 0, 1, 2);
    return group;
}

// Builds the Start and End boxes of the daylight-saving rule. Each box binds its own month, Sunday
// occurrence and hour controls, and these controls take no index.
QWidget* SchedulerWindow::daylightGroup()
{
    Editors::Bindings& b = bind();
    auto* group = new QGroupBox("DayLight Savings");
    auto* layout = new QHBoxLayout(group);
    auto part = [&](const char* title, const char* month, const char* week, const char* hour, const char* hourCaption) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        QComboBox* m = b.ComboBox(month);
        m->setPlaceholderText("NONE"); // a month stored as "NONE" chooses no row
        grid->addWidget(b.Caption("Month", m), 0, 0);
        grid->addWidget(m, 0, 1);
        QComboBox* w = b.ComboBox(week);
        grid->addWidget(b.Caption("Number of  Occurance of Sunday", w), 1, 0);
        grid->addWidget(w, 1, 1);
        QComboBox* h = b.ComboBox(hour);
        grid->addWidget(b.Caption(hourCaption, h), 2, 0);
        grid->addWidget(h, 2, 1);
        layout->addWidget(box);
        return box;
    };
    part("Start", "DSTMonthStartSet", "DSTWeekStartSet", "DSTStartHourSet", "Start Hour");
    part("End", "DSTMonthStopSet", "DSTWeekStopSet", "DSTEndHourSet", "End Hour");
    return group;
}

QWidget* SchedulerWindow::clockGroup()
{
    Editors::Bindings& b = bind();
    auto* group = new QGroupBox("Real Time Clock");
    auto* grid = new QGridLayout(group);
    // The readback check boxes span all three columns; below them, the correction box has its
    // caption in column 0 and the seconds unit in column 2.
    grid->addWidget(b.CheckBox("SayYearSet", "Say Year"), 0, 0, 1, 3);
    grid->addWidget(b.CheckBox("TwentyFourSet", "24 Hour Readback"), 1, 0, 1, 3);
    grid->addWidget(b.CheckBox("HoursSelect", "Say Hours"), 2, 0, 1, 3);
    QLineEdit* correction = b.LineEdit("ClockCorrectionSet");
    grid->addWidget(b.Caption("Clock Correction", correction), 3, 0);
    grid->addWidget(correction, 3, 1);
    auto* seconds = new QLabel("seconds");
    auto* hint = new QLabel("(a leading 'A' gives a negative value: A3 for negative 3)");
    // Correction is for controllers without an RTC board, which keeps its own time.
    seconds->setEnabled(!Declarations::store.HasRTC);
    hint->setEnabled(!Declarations::store.HasRTC);
    grid->addWidget(seconds, 3, 2);
    grid->addWidget(hint, 4, 0, 1, 3);
    auto* set = new QPushButton("Set Clock");
    set->setObjectName("ClockSet");
    // Runs the clock command at once, separate from Apply and Cancel Changes.
    connect(set, &QPushButton::clicked, this, &SchedulerWindow::ClockSet_Click);
    grid->addWidget(set, 5, 0);
    auto* note = new QLabel(
        "Note: Setting the Clock will immediately set the VU40 clock and calendar to your computer's system time");
    note->setWordWrap(true);
    grid->addWidget(note, 6, 0, 1, 3);
    return group;
}

// Passes the chosen row's setpoint number to the model and shows the page of the setpoint the
// model then holds, so setpoint 5 shows page 4. A row of -1 is ignored.
void SchedulerWindow::SetPointNumSet_Click(int row)
{
    if (row < 0)
        return;
    scheduler().ChooseSetPoint(setPointNum_->itemData(row).toInt());
    setPoints_->setCurrentIndex(scheduler().CurrentSetPoint() - 1);
}

void SchedulerWindow::ClockSet_Click() { setClock_(); }
