/*
 * Builds the Timers editor on a TimersModel: three port tabs and a Global tab of bound timer boxes
 * and combos. Each port tab also has transmitter statistics boxes that are not bound to the model.
 * ShowStatistics writes those boxes from Declarations::TXTotalTime and TXKeyupCount, and the
 * MinHours labels from the store's TxKeySelect. Refresh queries the statistics and redraws only
 * when they were updated; Reset clears one port and redraws. The statistics arrays are indexed by
 * port 1 to 3, and slot 0 stays null.
 */
#include "editors/port/ui/timers_window.h"

#include "editors/port/tx_statistics.h"
#include "editors/ui/bindings.h"
#include "store/statistics.h"
#include "store/store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using Editors::ToQt;

namespace {

// The name and index are joined with an underscore, so ("PortTab", 2) gives "PortTab_2".
QString NameOf(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

// A plain unit caption placed in the third grid column next to a box.
QLabel* Unit(const QString& text) { return new QLabel(text); }

} // namespace

TimersWindow::TimersWindow(QWidget* parent)
    : EditorView(std::make_unique<Timers::TimersModel>(Declarations::store), parent)
{
    setObjectName("TimersView");
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    for (int p = 1; p <= 3; ++p)
        tabs_->addTab(portTab(p), QString("Port %1").arg(p));
    tabs_->addTab(globalTab(), "Global");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton());
    buttons->addWidget(ApplyButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    Loaded();
    tabs_->setCurrentIndex(0);
    // This runs after every port tab exists, so all statistics boxes and unit labels are filled on
    // opening.
    ShowStatistics();
}

QWidget* TimersWindow::portTab(int p)
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    page->setObjectName(NameOf("PortTab", p));
    auto* grid = new QGridLayout;
    int row = 0;
    // Each call binds the control for port p on the next row, with its caption and unit, because
    // row is captured by reference. It returns the box, though the calls here ignore it.
    auto timer = [&](const char* control, const QString& caption, const QString& unit) {
        QLineEdit* box = b.LineEdit(control, p);
        grid->addWidget(b.Caption(caption, box), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(Unit(unit), row, 2);
        ++row;
        return box;
    };
    timer("HangTimer1", "Hang Timers       #1", "1/10 seconds");
    timer("HangTimer2", "#2", "1/10 seconds");
    timer("HangTimer3", "#3", "1/10 seconds");
    timer("TimeOutTimer", "Timeout Timer", "seconds");
    QComboBox* totReset = b.ComboBox("TOTResetSet", p);
    grid->addWidget(b.Caption("TOT Reset Point", totReset), row, 0);
    // The combo spans the box and unit columns, and row is advanced by hand because this row does
    // not go through timer.
    grid->addWidget(totReset, row++, 1, 1, 2);
    timer("TOTResetTimerSet", "TOT Reset Timer", "1/10 seconds");
    timer("IIDTimer", "Initial ID Timer", "minutes");
    // The note takes a row of its own across all three columns, between the Initial ID and Pending
    // ID rows.
    grid->addWidget(new QLabel("(note: setting this to 0 will disable IDs)"), row++, 0, 1, 3);
    timer("PIDTimer", "Pending ID Timer", "minutes");
    timer("IDSpeakTimer", "Pending ID Speech Timer", "seconds");
    timer("DTMFTimer", "DTMF Mute Timer", "1/10 seconds");
    timer("CTCSSTimer", "Encode Timer", "1/10 seconds");
    timer("KerchunkTimer", "Kerchunk Timer", "milliseconds");
    timer("KerchunkTimeoutSet", "Kerchunk Reset      Timer", "seconds");

    auto* inactivity = new QGroupBox("Inactivity Timer");
    auto* inactivityGrid = new QGridLayout(inactivity);
    QLineEdit* inactive = b.LineEdit("InactiveTimer", p);
    inactivityGrid->addWidget(b.Caption("Timer", inactive), 0, 0);
    inactivityGrid->addWidget(inactive, 0, 1);
    inactivityGrid->addWidget(Unit("minutes"), 0, 2);
    QComboBox* macro = b.ComboBox("InActivityMacroSet", p);
    inactivityGrid->addWidget(b.Caption("Macro To Use", macro), 1, 0);
    inactivityGrid->addWidget(macro, 1, 1, 1, 2);
    inactivityGrid->addWidget(new QLabel("Note: Setting Timer to 0 will disable Inactivity Timer"), 2, 0, 1, 3);

    auto* tail = new QGroupBox("Tail Message Program");
    auto* tailGrid = new QGridLayout(tail);
    QComboBox* tailNum = b.ComboBox("TailMessageNumSet", p);
    tailGrid->addWidget(b.Caption("Tail Msg #", tailNum), 0, 0);
    tailGrid->addWidget(tailNum, 0, 1);
    QLineEdit* counter = b.LineEdit("TailCounterSet", p);
    // The caption gets its own object name per port, such as TailCounterLabel_2, passed as Latin-1
    // bytes.
    tailGrid->addWidget(b.Caption("Tail Counter", counter, NameOf("TailCounterLabel", p).toLatin1()), 1, 0);
    tailGrid->addWidget(counter, 1, 1);
    QLineEdit* announce = b.LineEdit("AnnounceTimer", p);
    tailGrid->addWidget(b.Caption("Timer", announce, NameOf("Label77", p).toLatin1()), 2, 0);
    tailGrid->addWidget(announce, 2, 1);
    tailGrid->addWidget(Unit(" seconds"), 2, 2);
    tailGrid->addWidget(new QLabel("Macro To Use"), 3, 1);
    for (int i = 1; i <= 3; ++i) {
        // The MessageNumSet index runs across ports: port 1 binds 1-3, port 2 binds 4-6 and port 3
        // binds 7-9, from 3*(p-1)+i.
        QComboBox* message = b.ComboBox("MessageNumSet", 3 * (p - 1) + i);
        tailGrid->addWidget(b.Caption(QString("Msg %1").arg(i), message), 3 + i, 0);
        tailGrid->addWidget(message, 3 + i, 1);
    }

    auto* stats = new QGroupBox;
    auto* statsGrid = new QGridLayout(stats);
    // The widgets are stored at index p so ShowStatistics can find each port's boxes and label by
    // number.
    totalTime_[static_cast<size_t>(p)] = new QLineEdit;
    totalTime_[static_cast<size_t>(p)]->setObjectName(NameOf("TotalTimeText", p));
    totalKeyups_[static_cast<size_t>(p)] = new QLineEdit;
    totalKeyups_[static_cast<size_t>(p)]->setObjectName(NameOf("TotalKeyupText", p));
    minHours_[static_cast<size_t>(p)] = new QLabel;
    minHours_[static_cast<size_t>(p)]->setObjectName(NameOf("MinHours", p));
    auto* timeCaption = new QLabel("Total Time Active");
    timeCaption->setBuddy(totalTime_[static_cast<size_t>(p)]);
    auto* keyupCaption = new QLabel("Number of Keyups");
    keyupCaption->setBuddy(totalKeyups_[static_cast<size_t>(p)]);
    statsGrid->addWidget(timeCaption, 0, 0);
    statsGrid->addWidget(keyupCaption, 0, 2);
    statsGrid->addWidget(totalTime_[static_cast<size_t>(p)], 1, 0);
    statsGrid->addWidget(minHours_[static_cast<size_t>(p)], 1, 1);
    statsGrid->addWidget(totalKeyups_[static_cast<size_t>(p)], 1, 2);
    auto* refresh = new QPushButton("Click To Refresh     (if connected to controller)");
    refresh->setObjectName(NameOf("RefreshCommand", p));
    auto* reset = new QPushButton("Reset");
    reset->setObjectName(NameOf("Reset", p));
    statsGrid->addWidget(refresh, 2, 0, 1, 2);
    statsGrid->addWidget(reset, 2, 2);
    // Each lambda captures its own p, so a tab's Refresh and Reset act for that tab.
    // RefreshCommand_Click ignores the port it is given.
    connect(refresh, &QPushButton::clicked, this, [this, p] { RefreshCommand_Click(p); });
    connect(reset, &QPushButton::clicked, this, [this, p] { Reset_Click(p); });
    // The boxes always show the statistics: typing into one is undone.
    for (QLineEdit* box : {totalTime_[static_cast<size_t>(p)], totalKeyups_[static_cast<size_t>(p)]})
        connect(box, &QLineEdit::textChanged, this, [this] { ShowStatistics(); });

    auto* right = new QVBoxLayout;
    right->addWidget(tail);
    right->addWidget(inactivity);
    right->addWidget(stats);
    right->addStretch();
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addStretch();
    // Unlike the ID tabs, neither column gets a stretch factor, so the extra width is shared by
    // the default rules.
    columns->addLayout(left);
    columns->addLayout(right);
    return page;
}

QWidget* TimersWindow::globalTab()
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    page->setObjectName("GlobalTab");

    auto* aux = new QGroupBox("Aux Audio Timers");
    auto* auxGrid = new QGridLayout(aux);
    for (int i = 1; i <= 3; ++i) {
        // The AuxTimer index is the aux timer number 1 to 3, not a port.
        QLineEdit* box = b.LineEdit("AuxTimer", i);
        auxGrid->addWidget(b.Caption(QString::number(i), box), i - 1, 0);
        auxGrid->addWidget(box, i - 1, 1);
        auxGrid->addWidget(Unit("seconds"), i - 1, 2);
    }

    auto* fan = new QGroupBox("Fan Timer");
    auto* fanGrid = new QGridLayout(fan);
    QLineEdit* fanTimer = b.LineEdit("FanTimer");
    fanGrid->addWidget(b.Caption("Fan Timer", fanTimer), 0, 0);
    fanGrid->addWidget(fanTimer, 0, 1);
    fanGrid->addWidget(Unit("minutes"), 0, 2);
    fanGrid->addWidget(b.CheckBox("FanSelect", "All Xmt Activity"), 1, 0, 1, 3);

    auto* delay = new QGroupBox("Speech/CW Delay");
    auto* delayGrid = new QGridLayout(delay);
    QLineEdit* xmt = b.LineEdit("XmtDelaySet");
    delayGrid->addWidget(b.Caption("Before Transmit", xmt), 0, 0);
    delayGrid->addWidget(xmt, 0, 1);
    delayGrid->addWidget(Unit("ms"), 0, 2);

    auto* general = new QGroupBox("General Timers");
    auto* generalGrid = new QGridLayout(general);
    generalGrid->addWidget(new QLabel("Macro To Use"), 0, 3);
    // Six general timers, each a seconds box and a macro combo on one row, starting below the
    // header row 0. The combo has no caption of its own beside it, so it gets an accessible name
    // instead.
    for (int i = 1; i <= 6; ++i) {
        QLineEdit* box = b.LineEdit("GeneralTimerSet", i);
        generalGrid->addWidget(b.Caption(QString("Timer %1").arg(i), box), i, 0);
        generalGrid->addWidget(box, i, 1);
        generalGrid->addWidget(Unit("seconds"), i, 2);
        QComboBox* macro = b.ComboBox("GeneralTimerMacroSet", i);
        macro->setAccessibleName(QString("Timer %1 Macro To Use").arg(i));
        generalGrid->addWidget(macro, i, 3);
    }

    auto* timeout = new QGroupBox("Timeout Timer Control");
    auto* timeoutLayout = new QVBoxLayout(timeout);
    timeoutLayout->addWidget(b.CheckBox("TimeoutLinkSet", "Enable Linking Control"));

    auto* left = new QVBoxLayout;
    left->addWidget(aux);
    left->addWidget(fan);
    left->addWidget(delay);
    left->addWidget(timeout);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(general);
    right->addStretch();
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left);
    columns->addLayout(right);
    return page;
}

void TimersWindow::ShowStatistics()
{
    // Hours are shown only when TxKeySelect is exactly "1". Any other value, including empty,
    // shows Minutes.
    const bool hours = Declarations::store.TxKeySelect == "1";
    for (int p = 1; p <= 3; ++p) {
        const auto i = static_cast<size_t>(p);
        // Each pair links a box to the statistic text for port p. A box that has not been created
        // yet is skipped.
        for (auto [box, text] : {std::pair{totalTime_[i], &Declarations::TXTotalTime[p]},
                                 std::pair{totalKeyups_[i], &Declarations::TXKeyupCount[p]}}) {
            if (!box)
                continue;
            // Blocking signals keeps setText from firing textChanged, which is connected back to
            // this method and would call it again.
            const QSignalBlocker quiet(box);
            box->setText(ToQt(*text));
        }
        if (minHours_[i])
            minHours_[i]->setText(hours ? "Hours" : "Minutes");
    }
}

void TimersWindow::RefreshCommand_Click(int)
{
    // The query is not tied to a port. Only an Updated outcome redraws; any other outcome leaves
    // the boxes as they were.
    if (TxStatistics::Query() == TxStatistics::Outcome::Updated)
        ShowStatistics();
}

void TimersWindow::Reset_Click(int p)
{
    // Only port p is reset, but all three ports are redrawn from the statistics.
    TxStatistics::Reset(p);
    ShowStatistics();
}
