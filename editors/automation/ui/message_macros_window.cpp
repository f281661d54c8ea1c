/*
 * Builds the message macro editor and the voice-recorder upload frame, passing edits to
 * MessageMacrosModel and uploads to TrackUpload. Message boxes sit ten to a tab, and only messages
 * up to the model's Messages() count get a box. eventFilter tells the model when a message box
 * gains or loses focus and records which tab was in front on entry, so losing focus reports
 * whether the tab changed. The vocabulary list inserts words into the model's current message box,
 * and the word counter follows each edit and focus change.
 */
#include "editors/automation/ui/message_macros_window.h"

#include "store/store.h"
#include "tables/init_ids.h"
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
#include <QTabWidget>
#include <QVBoxLayout>

MessageMacrosWindow::MessageMacrosWindow(QWidget* parent)
    : EditorView(std::make_unique<MessageMacros::MessageMacrosModel>(Declarations::store), parent),
      tracks_(Declarations::store, [this](bool shown) {
          // Shows or hides the Upload In Progress window as TrackUpload asks. trackFrame creates
          // uploading_ later in this constructor, so the callback must not run before then.
          uploading_->setVisible(shown);
          if (shown)
              uploading_->raise();
      })
{
    setObjectName("MessageMacros");
    setWindowTitle("Message Macros");
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    // first takes the values 1, 11 and so on up to 61, which gives seven tabs titled 1-10 to
    // 61-70; with 40 messages, the last three tabs get no boxes.
    for (int first = 1; first <= 61; first += 10) {
        tabs_->addTab(messageTab(first), QString("%1-%2").arg(first).arg(first + 9));
        // The tabs beyond the messages the controller holds are switched off.
        tabs_->setTabEnabled(tabs_->count() - 1, first <= messages().Messages());
    }
    // Leaving the tab that holds the current message counts as losing focus with a tab change.
    // Message 23 is on tab (23 - 1) / 10 = 2, so switching from entered tab 2 to tab 4 calls
    // LostFocus(23, true).
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        const int n = messages().Current();
        if (index != enteredTab_ && (n - 1) / 10 == enteredTab_)
            messages().LostFocus(n, true);
        showCount();
    });

    vocab_ = new QListWidget;
    vocab_->setObjectName("VocabList");
    // Inserting a word is part of editing the box: the box is not checked.
    vocab_->setProperty("causesChecks", false);
    Tables::ListWidgetTarget target(vocab_);
    // VocabList_DblClick inserts a row's text and skips rows whose data is negative.
    Init_IDs::FillVocabList(target);
    connect(vocab_, &QListWidget::itemDoubleClicked, this, &MessageMacrosWindow::VocabList_DblClick);
    auto* vocabLabel = new QLabel("Vocabulary List");
    vocabLabel->setBuddy(vocab_);

    counter_ = new QLineEdit;
    counter_->setObjectName("CharCounter");
    counter_->setReadOnly(true);
    counter_->setProperty("causesChecks", false);
    auto* counterLabel = new QLabel("Words (max 9)");
    counterLabel->setBuddy(counter_);

    auto* right = new QVBoxLayout;
    right->addWidget(vocabLabel);
    right->addWidget(vocab_);
    auto* count = new QHBoxLayout;
    count->addWidget(counterLabel);
    count->addWidget(counter_);
    right->addLayout(count);
    right->addWidget(trackFrame());

    auto* columns = new QHBoxLayout;
    columns->addWidget(tabs_, 1);
    columns->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelChangesButton("&Cancel Changes"));
    buttons->addWidget(ApplyButton());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    Loaded();
    tabs_->setCurrentIndex(0);
    showCount();
}

// Fills one tab with the boxes for messages first to first + 9, stopping at the model's message
// count. Row 10 is stretched so a short or empty tab keeps its rows at the top.
QWidget* MessageMacrosWindow::messageTab(int first)
{
    Editors::Bindings& b = bind();
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int n = first; n < first + 10 && n <= messages().Messages(); ++n) {
        QLineEdit* box = b.LineEdit("MessageSet", n);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { showCount(); });
        grid->addWidget(b.Caption(QString::number(n), box), n - first, 0);
        grid->addWidget(box, n - first, 1);
    }
    grid->setRowStretch(10, 1);
    return page;
}

// Matches the watched widget against the field 0 bindings for messages 1 to Messages(). FocusIn
// stores the tab in front as enteredTab_ before calling GotFocus. FocusOut passes whether the tab
// has changed since then, and the same flag is what the tab signal sends when the user leaves by
// switching tabs.
bool MessageMacrosWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int n = 1; n <= messages().Messages(); ++n) {
            if (bind().Control(0, n) != watched)
                continue;
            if (event->type() == QEvent::FocusIn) {
                enteredTab_ = tabs_->currentIndex();
                messages().GotFocus(n);
            } else {
                messages().LostFocus(n, tabs_->currentIndex() != enteredTab_);
            }
            showCount();
        }
    }
    return EditorView::eventFilter(watched, event);
}

// Inserts the row's text, as Latin-1 bytes, at the caret of the model's current message box. Rows
// with negative data are ignored, and so is a current message whose control is not a line edit.
void MessageMacrosWindow::VocabList_DblClick(QListWidgetItem* item)
{
    if (!item || item->data(Qt::UserRole).toInt() < 0)
        return;
    auto* box = qobject_cast<QLineEdit*>(bind().Control(0, messages().Current()));
    if (!box)
        return;
    Tables::LineEditTarget target(box);
    const QByteArray word = item->text().toLatin1();
    Init_IDs::InsertWordAtCaret(target, std::string(word.constData(), static_cast<size_t>(word.size())));
}

void MessageMacrosWindow::showCount() { counter_->setText(QString::number(messages().WordCount())); }

// Builds the track selector and the Load Wav and Send buttons, and creates the hidden Upload In
// Progress window.
QWidget* MessageMacrosWindow::trackFrame()
{
    auto* frame = new QGroupBox("DVR Wave Record");
    auto* grid = new QGridLayout(frame);
    auto* track = new QComboBox;
    track->setObjectName("DVRTrackSet");
    track->setProperty("causesChecks", false);
    for (int t = 1; t <= 19; ++t)
        track->addItem(QString::number(t), t);
    // Connected after the items are added, so filling the list never calls SetTrack. After that,
    // any index change by the user or by code passes the track number (1 to 19) on.
    connect(track, &QComboBox::currentIndexChanged, this,
            [this, track](int row) { tracks_.SetTrack(track->itemData(row).toInt()); });
    auto* label = new QLabel("DVR Track");
    label->setBuddy(track);
    auto* getFile = new QPushButton("&Load Wav");
    getFile->setObjectName("GetFile");
    connect(getFile, &QPushButton::clicked, this, [this] { GetFile_Click(); });
    auto* send = new QPushButton("&Send to VU40");
    send->setObjectName("SendToVU40");
    connect(send, &QPushButton::clicked, this, [this] { SendToVU40_Click(); });
    grid->addWidget(label, 0, 0);
    grid->addWidget(track, 0, 1);
    grid->addWidget(getFile, 1, 0);
    grid->addWidget(send, 1, 1);

    // Parented to this window but given Qt::Window, so it opens as its own top-level window. It is
    // not shown when created; only the TrackUpload callback shows it.
    uploading_ = new QWidget(this, Qt::Window);
    uploading_->setObjectName("UploadingWav");
    uploading_->setWindowTitle("Upload In Progress");
    auto* text = new QLabel("Please Wait While Your Wav File Is Uploaded", uploading_);
    (new QVBoxLayout(uploading_))->addWidget(text);
    return frame;
}

// Returns TrackUpload's result, so a caller can see how the send ended.
MessageMacros::TrackUpload::Result MessageMacrosWindow::SendToVU40_Click() { return tracks_.Send(); }
