#pragma once
// The Message Macros editor window: seven tabs of ten message boxes, the
// vocabulary list that inserts a word at the caret of the current box, and
// the word counter; and the frame that records a voice-recorder track from
// a WAV file. The rules live in MessageMacrosModel and TrackUpload.
#include "editors/automation/message_macros_model.h"
#include "editors/automation/track_upload.h"
#include "editors/ui/editor_view.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

class MessageMacrosWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit MessageMacrosWindow(QWidget* parent = nullptr);

    MessageMacros::MessageMacrosModel& messages() const
    {
        return static_cast<MessageMacros::MessageMacrosModel&>(model());
    }
    QTabWidget* SSTab1() const { return tabs_; }
    void VocabList_DblClick(QListWidgetItem* item);
    MessageMacros::TrackUpload& tracks() { return tracks_; }
    void GetFile_Click() { tracks_.GetFile(); }
    MessageMacros::TrackUpload::Result SendToVU40_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* messageTab(int first);
    QWidget* trackFrame();
    void showCount();

    QTabWidget* tabs_ = nullptr;
    QListWidget* vocab_ = nullptr;
    QLineEdit* counter_ = nullptr;
    int enteredTab_ = 0;
    QWidget* uploading_ = nullptr; // "Upload In Progress"
    MessageMacros::TrackUpload tracks_;
};
