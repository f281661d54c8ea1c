/*
 * Shows the courtesy-tone editor as a Qt window with one live tab. That tab holds the tone
 * selector and sixteen numeric boxes in four segment groups, and each box is bound to a model
 * field for whichever tone is selected. Typing flows from textChanged into model().Type, and model
 * changes come back through onChanged to showTone. showTone rewrites every box for the selected
 * tone while showing_ keeps those rewrites from being typed back. Leaving a box runs the model's
 * Leave check in eventFilter. A failed Apply selects the refused or last-edited field's tone and
 * focuses its box.
 */
#include "editors/port/ui/courtesy_window.h"

#include "editors/ui/bindings.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "store/store.h"
#include "tables/init_courtesy.h"
#include "tables/input_checks.h"
#include "tables/ui/qt_targets.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using Editors::ShowMark;
using Editors::ToQt;

CourtesyWindow::CourtesyWindow(QWidget* parent)
    : EditorView(std::make_unique<Courtesy::CourtesyModel>(Declarations::store), parent)
{
    setObjectName("CourtesyView");
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(poolPage(), "Courtesy Tone Pool");
    // The Port 2 and Port 3 tabs are empty pages, disabled right below.
    tabs_->addTab(new QWidget, "Port 2");
    tabs_->addTab(new QWidget, "Port 3");
    tabs_->setTabEnabled(1, false);
    tabs_->setTabEnabled(2, false);

    auto* preview = new QPushButton("&Preview");
    preview->setObjectName("Preview");
    connect(preview, &QPushButton::clicked, this, [this] { Preview_Click(); });
    auto* apply = new QPushButton("&Apply");
    apply->setObjectName("Apply");
    // Apply re-checks the box being edited itself: the click leaves the focus.
    apply->setFocusPolicy(Qt::TabFocus);
    connect(apply, &QPushButton::clicked, this, [this] { ApplyPressed(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes"));
    buttons->addWidget(apply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("All Ports/All Courtesy Tones"));
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // The handler already installed is kept and called first, so the base view's own updates still
    // run before the boxes are refreshed.
    auto shown = model().onChanged;
    model().onChanged = [this, shown](int f, int i) {
        if (shown)
            shown(f, i);
        showTone();
    };
    Loaded();
    // Index 0 is set and showTone is called directly, because setting the index the combo already
    // shows emits no signal.
    toneSelect_->setCurrentIndex(0);
    showTone();
}

QWidget* CourtesyWindow::poolPage()
{
    auto* page = new QWidget;
    toneSelect_ = new QComboBox;
    toneSelect_->setObjectName("CTSet_1");
    Tables::ComboBoxTarget target(toneSelect_);
    Init_Courtesy::FillCourtesyToneNumCombo(target);
    connect(toneSelect_, &QComboBox::currentIndexChanged, this, &CourtesyWindow::CTSet_Click);

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel("Courtesy Tone Select");
    caption->setBuddy(toneSelect_);
    top->addWidget(caption);
    top->addWidget(toneSelect_);
    top->addStretch();

    auto* segments = new QGridLayout;
    for (int s = 0; s < 4; ++s) {
        auto* frame = new QGroupBox(QString("Segment %1").arg(s + 1));
        auto* grid = new QGridLayout(frame);
        // Delay, duration, then the segment's two tones.
        const std::array<std::pair<int, const char*>, 4> rows = {
            std::pair{s, "Delay To This Segment"}, std::pair{4 + s, "Duration"}, std::pair{8 + 2 * s, "Tone 1"},
            std::pair{9 + 2 * s, "Tone 2"}};
        for (size_t r = 0; r < rows.size(); ++r) {
            const int k = rows[r].first;
            auto* box = new QLineEdit;
            box->setObjectName(QString(Courtesy::Controls[static_cast<size_t>(k)]) + "_1");
            Declarations::SetNumericOnly(box);
            // The filter lets focus leaving a box run the field check.
            box->installEventFilter(this);
            boxes_[static_cast<size_t>(k)] = box;
            fields_[static_cast<size_t>(k)] = model().Find(Courtesy::Controls[static_cast<size_t>(k)]);
            connect(box, &QLineEdit::textChanged, this, [this, k](const QString& text) {
                // showTone sets this flag while it writes boxes, so the model's own values are not
                // fed back as typing.
                if (showing_)
                    return;
                const QByteArray bytes = text.toLatin1();
                // Each edit goes to the tone selected now, so switching tones never carries typing
                // over to another tone.
                model().Type(fields_[static_cast<size_t>(k)], courtesy().SelectedTone(),
                             std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
            });
            auto* label = new QLabel(rows[r].second);
            label->setBuddy(box);
            const int row = static_cast<int>(r);
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row, 1);
            // The indexes below 8 are delays and durations, shown in ms. The tones are in Hz.
            grid->addWidget(new QLabel(k < 8 ? "ms" : "Hz"), row, 2);
        }
        // The segments form a 2x2 grid: s = 0 at (0,0), 1 at (0,1), 2 at (1,0) and 3 at (1,1).
        segments->addWidget(frame, s / 2, s % 2);
    }

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(segments);
    layout->addWidget(new QLabel("Note: Setting Segment 1, Tone 1 to less than 41 will cause VU40 to use Message "
                                 "Macro 1 - 40 for Courtesy Tone"));
    return page;
}

void CourtesyWindow::showTone()
{
    const int tone = courtesy().SelectedTone();
    showing_ = true;
    for (size_t k = 0; k < boxes_.size(); ++k) {
        QLineEdit* box = boxes_[k];
        if (!box)
            continue;
        const QString text = ToQt(model().Text(fields_[k], tone));
        // Text is set only when it differs, which avoids needless textChanged signals and cursor
        // jumps in a box being edited.
        if (box->text() != text)
            box->setText(text);
        ShowMark(box, model().Marked(fields_[k], tone));
    }
    showing_ = false;
    // Combo row r shows tone r+1. The blocker stops CTSet_Click from calling SelectTone again
    // while the combo is synced.
    if (toneSelect_ && toneSelect_->currentIndex() != tone - 1) {
        const QSignalBlocker quiet(toneSelect_);
        toneSelect_->setCurrentIndex(tone - 1);
    }
}

void CourtesyWindow::CTSet_Click(int row)
{
    // Row -1 means no selection and is ignored. Otherwise the row's item data holds the tone
    // number.
    if (row >= 0)
        courtesy().SelectTone(toneSelect_->itemData(row).toInt());
}

void CourtesyWindow::Preview_Click()
{
    // Only the selected tone is previewed. A failure shows the sound layer's last error.
    if (!Courtesy::PlaySegments(courtesy().PreviewSegments(courtesy().SelectedTone())))
        Dialogs::MsgBox("The courtesy tone could not be played.\r\n\r\n" + Sound::lastError(),
                        Dialogs::OKOnly | Dialogs::Exclamation, "Sound Output Error");
}

bool CourtesyWindow::ApplyPressed()
{
    if (DoApply())
        return true;
    // The refused box may belong to another tone than the one on show.
    const bool refused = model().RefusedField() >= 0;
    // A refused field takes precedence over the last edited one, and -1 from both means there is
    // nothing to focus.
    const int f = refused ? model().RefusedField() : model().LastField();
    if (f >= 0) {
        courtesy().SelectTone(refused ? model().RefusedIndex() : model().LastIndex());
        for (size_t k = 0; k < fields_.size(); ++k)
            if (fields_[k] == f && boxes_[k])
                boxes_[k]->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

int CourtesyWindow::fieldOf(QObject* box) const
{
    for (size_t k = 0; k < boxes_.size(); ++k)
        if (boxes_[k] == box)
            return fields_[k];
    return -1;
}

bool CourtesyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus-out events are handled here, and not while a check or its deferred refocus is
    // still running. This stops the message box and the refocus from starting a second check.
    if (event->type() != QEvent::FocusOut || checking_)
        return EditorView::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus lost to another window or to a popup is not a leave, so nothing is checked.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    QWidget* next = QApplication::focusWidget();
    // The box is checked only when focus moves to another widget inside this view.
    if (!next || !isAncestorOf(next))
        return false;
    const int f = fieldOf(watched);
    if (f < 0)
        return false;
    checking_ = true;
    const int tone = courtesy().SelectedTone();
    const auto refusal = model().Leave(f, tone);
    // The binding is told the outcome either way, so the box's mark follows the check.
    bind().Checked(qobject_cast<QWidget*>(watched), f, tone, refusal.has_value());
    if (!refusal) {
        checking_ = false;
        return false;
    }
    Dialogs::MsgBox(refusal->text, Dialogs::OKOnly | Dialogs::Exclamation, refusal->title);
    QPointer<QWidget> box(qobject_cast<QWidget*>(watched));
    // Focus is returned on a later turn of the event loop rather than inside the focus-out.
    // QPointer skips the refocus if the box is gone, and checking_ is cleared only after the
    // refocus.
    QTimer::singleShot(0, this, [this, box] {
        if (box)
            box->setFocus(Qt::OtherFocusReason);
        checking_ = false;
    });
    return false;
}
