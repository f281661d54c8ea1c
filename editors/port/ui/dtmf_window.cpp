/*
 * Builds the DTMF editor on a DTMFModel over Declarations::store. Memory boxes sit on three tab
 * pages, beside a key list, a read-only digit counter and the duration and delay boxes. The event
 * filter tells the model which memory box took focus, and a double-click on the list inserts into
 * the box for the model's current memory. The constructor chains the model's onChanged so each
 * change also refreshes the counter, and turns onWarned into a deferred focus on the box named.
 */
#include "editors/port/ui/dtmf_window.h"

#include "store/store.h"
#include "tables/init_dtmf.h"
#include "tables/ui/qt_targets.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

DTMFWindow::DTMFWindow(QWidget* parent) : EditorView(std::make_unique<DTMF::DTMFModel>(Declarations::store), parent)
{
    setObjectName("DTMFView");
    Editors::Bindings& b = bind();
    // The memory count decides which pages are real. With 40 memories, tabs 1 and 2 hold memories
    // 1-20 and 21-40, while the third tab is an empty, disabled placeholder. At 20 or fewer, both
    // later tabs are placeholders.
    const int count = dtmf().MemoryCount();

    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(memoryPage(1, 20), "1 - 20");
    tabs_->addTab(count > 20 ? memoryPage(21, 40) : new QWidget, "21 -40");
    tabs_->addTab(count > 40 ? memoryPage(41, 50) : new QWidget, "41-50");
    tabs_->setTabEnabled(1, count > 20);
    tabs_->setTabEnabled(2, count > 40);

    list_ = new QListWidget;
    list_->setObjectName("DTMFList");
    // Digits go into a memory box while it is being edited: moving to the
    // list does not check the box.
    list_->setProperty("causesChecks", false);
    // The target adapts the list widget so the table code can fill it without knowing Qt.
    Tables::ListWidgetTarget target(list_);
    Init_DTMF::FillDTMFList(target);
    connect(list_, &QListWidget::itemDoubleClicked, this, &DTMFWindow::DTMFList_DblClick);

    counter_ = new QLineEdit;
    counter_->setObjectName("DigitCounter");
    counter_->setReadOnly(true);
    counter_->setProperty("causesChecks", false);

    auto* parameters = new QGroupBox("DTMF Parameters");
    auto* grid = new QGridLayout(parameters);
    QLineEdit* duration = b.LineEdit("DTMFDurSet");
    QLineEdit* delay = b.LineEdit("DTMFDelaySet");
    grid->addWidget(b.Caption("Duration", duration), 0, 0);
    grid->addWidget(duration, 0, 1);
    grid->addWidget(new QLabel("ms"), 0, 2);
    grid->addWidget(b.Caption("Delay", delay), 1, 0);
    grid->addWidget(delay, 1, 1);
    grid->addWidget(new QLabel("ms"), 1, 2);

    auto* side = new QVBoxLayout;
    auto* listCaption = new QLabel("DTMF Digits");
    listCaption->setBuddy(list_);
    side->addWidget(listCaption);
    side->addWidget(list_);
    side->addWidget(b.Caption("Digit Counter", counter_));
    side->addWidget(counter_);
    side->addWidget(parameters);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("All Memories / Parameters"));
    left->addWidget(tabs_);
    columns->addLayout(left, 1);
    columns->addLayout(side);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes", "Cancel"));
    buttons->addWidget(ApplyButton());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The handler already installed is copied before being replaced, so it still runs first and
    // the counter follows every change.
    auto shown = model().onChanged;
    model().onChanged = [this, shown](int f, int i) {
        if (shown)
            shown(f, i);
        showCounter();
    };
    // The focus move is queued with a zero timer so it happens after the current event has been
    // handled. The QPointer turns it into nothing if the box was destroyed in the meantime.
    dtmf().onWarned = [this](int f, int i) {
        QPointer<QWidget> box(bind().Control(f, i));
        QTimer::singleShot(0, this, [box] {
            if (box)
                box->setFocus(Qt::OtherFocusReason);
        });
    };
    Loaded();
    tabs_->setCurrentIndex(0);
}

QWidget* DTMFWindow::memoryPage(int first, int last)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // The rows are half the page rounded up, giving two columns. For 1-20 there are 10 rows:
    // memory 1 goes to row 0 and column pair 0, and memory 11 to row 0 and column pair 1. For
    // 41-50, (9/2)+1 = 5 rows.
    const int rows = (last - first) / 2 + 1;
    for (int n = first; n <= last; ++n) {
        QLineEdit* box = bind().LineEdit("DTMFSet", n);
        // Without the filter, focus on a memory box would never reach eventFilter, and the model's
        // current memory would not follow the user.
        box->installEventFilter(this);
        const int k = n - first;
        grid->addWidget(bind().Caption(QString::number(n), box), k % rows, (k / rows) * 2);
        grid->addWidget(box, k % rows, (k / rows) * 2 + 1);
    }
    return page;
}

// On FocusIn this scans the memory boxes for the watched widget and reports the first match to the
// model. Every event, matched or not, still goes to the base filter, and its result is returned.
bool DTMFWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const int f = model().Find("DTMFSet");
        for (int n = 1; n <= dtmf().MemoryCount(); ++n)
            if (bind().Control(f, n) == watched) {
                dtmf().GotFocus(n);
                break;
            }
    }
    return EditorView::eventFilter(watched, event);
}

// Nothing happens for a null item, or when the control bound to the current memory is not a
// QLineEdit.
void DTMFWindow::DTMFList_DblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    auto* box = qobject_cast<QLineEdit*>(bind().Control("DTMFSet", dtmf().CurrentMemory()));
    if (!box)
        return;
    Tables::LineEditTarget target(box);
    Init_DTMF::InsertDTMFDigit(target, item->text().toStdString());
}

// Until counter_ exists, a change notification does nothing here.
void DTMFWindow::showCounter()
{
    if (counter_)
        counter_->setText(QString::number(dtmf().DigitCounter()));
}
