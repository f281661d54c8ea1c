/*
 * Builds the Port Switches editor on a PortSwitchesModel: three port groups side by side, then a
 * row with the TX timer unit pair, the terminator speech switch and the Cancel Changes and Apply
 * buttons. The bindings create the controls. This file names the radio buttons, frames the pairs
 * and lays them out. The model's onTimerUnit callback is pointed at relabelTimers, which rewrites
 * the unit labels of a TimersWindow found under the same top-level window.
 */
#include "editors/port/ui/port_switches_window.h"

#include "editors/port/ui/timers_window.h"
#include "store/store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The name and index are joined with an underscore, so ("PortFrame", 2) gives "PortFrame_2".
QString NameOf(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

// Option buttons carry their own control names, an array's with the port.
void Name(const std::vector<QRadioButton*>& buttons, const char* first, const char* second, int p)
{
    // A p of 0 marks a controller-wide pair and keeps the bare names. A port pair gets suffixes,
    // so PLCOS on port 3 becomes PLCOS_3. at() throws std::out_of_range if fewer than two buttons
    // are given.
    buttons.at(0)->setObjectName(p ? NameOf(first, p) : QString(first));
    buttons.at(1)->setObjectName(p ? NameOf(second, p) : QString(second));
}

// The buttons are laid out in a row inside a captioned group box. Adding them to the frame's
// layout makes the frame their parent.
QGroupBox* Pair(const QString& caption, const std::vector<QRadioButton*>& buttons)
{
    auto* frame = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(frame);
    for (QRadioButton* b : buttons)
        layout->addWidget(b);
    return frame;
}

} // namespace

PortSwitchesWindow::PortSwitchesWindow(QWidget* parent)
    : EditorView(std::make_unique<PortSwitches::PortSwitchesModel>(Declarations::store), parent)
{
    setObjectName("PortSwitchesView");
    Editors::Bindings& b = bind();
    // The callback is installed before the controls are bound and Loaded runs, so any unit
    // notification from then on reaches relabelTimers.
    switches().onTimerUnit = [this](bool hours) { relabelTimers(hours); };

    auto* ports = new QHBoxLayout;
    for (int p = 1; p <= 3; ++p)
        ports->addWidget(portGroup(p));

    // The controller-wide unit pair: the first button is TxKeyHoursSelect and the second
    // TXKeyMinutesSelect. Port 0 keeps both names without a suffix.
    auto unit = b.OptionButtons("TxKeyHoursSelect");
    Name(unit, "TxKeyHoursSelect", "TXKeyMinutesSelect", 0);
    auto* global = new QHBoxLayout;
    global->addWidget(Pair("TX Timer Units", unit));
    global->addWidget(b.CheckBox("AllowTerminatorSpeechSet", "Allow Speech w/Terminator"));
    global->addStretch();
    global->addWidget(CancelChangesButton("&Cancel Changes"));
    global->addWidget(ApplyButton());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ports);
    layout->addLayout(global);
    Loaded();
}

QWidget* PortSwitchesWindow::portGroup(int p)
{
    Editors::Bindings& b = bind();
    auto* group = new QGroupBox(QString("Port %1").arg(p));
    group->setObjectName(NameOf("PortFrame", p));
    auto* layout = new QVBoxLayout(group);
    // Each call binds the named switch for this port and stacks it under the previous one, in the
    // order the calls below make.
    auto check = [&](const char* control, const char* caption) { layout->addWidget(b.CheckBox(control, p, caption)); };
    check("TxEnable", "Transmitter Enable");
    check("RxEnable", "Receiver Enable");
    check("FDup", "Repeater Mode");
    QComboBox* access = b.ComboBox("AccessMode", p);
    auto* accessRow = new QHBoxLayout;
    accessRow->addWidget(b.Caption("Access Mode", access));
    accessRow->addWidget(access);
    layout->addLayout(accessRow);
    check("DTMFEnable", "DTMF Enable");
    check("DTMFNeedPL", "DTMF Require Tone");
    check("DTMFMute", "DTMF Mute");
    check("DTMFCovertone", "DTMF Covertone");
    check("MonMix", "Monitor Mix");
    check("Kerchunk", "Kerchunk Filter");
    check("SpeechOverride", "Speech Override");
    check("SpeechIDOverride", "Speech ID Override");

    auto* encode = new QGroupBox("Tone Encode Control");
    auto* encodeLayout = new QVBoxLayout(encode);
    auto ctcss = b.OptionButtons("PLCOS", p);
    Name(ctcss, "PLCOS", "PLCT", p);
    for (QRadioButton* button : ctcss)
        encodeLayout->addWidget(button);
    encodeLayout->addWidget(b.CheckBox("PLID", p, "ON During ID/Speech"));
    layout->addWidget(encode);

    // Each pair is bound as one option control for port p, then its two buttons get their own
    // names. For example, on port 1 these become PLLow_1 and PLHigh_1.
    auto polarity = b.OptionButtons("PLLow", p);
    Name(polarity, "PLLow", "PLHigh", p);
    auto closure = b.OptionButtons("COSCloseSet", p);
    Name(closure, "COSCloseSet", "PLCloseSet", p);
    auto* sub = new QHBoxLayout;
    sub->addWidget(Pair("DTMF Evaluate On Closure", closure));
    sub->addWidget(Pair("Tone Encode Polarity", polarity));
    layout->addLayout(sub);

    auto* rssi = new QGroupBox("RSSI Threshold");
    auto* rssiGrid = new QGridLayout(rssi);
    QLineEdit* low = b.LineEdit("RSSILowSet", p);
    QLineEdit* high = b.LineEdit("RSSIHighSet", p);
    rssiGrid->addWidget(b.Caption("Low", low), 0, 0);
    rssiGrid->addWidget(low, 0, 1);
    rssiGrid->addWidget(b.Caption("High", high), 1, 0);
    rssiGrid->addWidget(high, 1, 1);
    layout->addWidget(rssi);

    auto start = b.OptionButtons("IDCOSSelect", p);
    Name(start, "IDCOSSelect", "IDPTTSelect", p);
    layout->addWidget(Pair("ID Timer Start", start));
    layout->addStretch();
    return group;
}

void PortSwitchesWindow::relabelTimers(bool hours)
{
    // A Timers editor made later takes its labels from the store, which
    // Apply or Cancel Changes has brought level with the choice by then.
    QWidget* top = window();
    // findChild searches the whole widget tree below the top-level window and takes the first
    // Timers editor found. With none open, nothing is relabelled.
    auto* timers = top ? top->findChild<TimersWindow*>() : nullptr;
    if (!timers)
        return;
    // The labels MinHours_1 to MinHours_3 are the ones TimersWindow names in its statistics boxes.
    for (int p = 1; p <= 3; ++p)
        if (auto* label = timers->findChild<QLabel*>(NameOf("MinHours", p)))
            label->setText(hours ? "Hours" : "Minutes");
}
