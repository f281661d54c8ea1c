#pragma once
// The ID editor without widgets: each port's initial and pending voice IDs,
// CW IDs, CW speed and tones, speech and constant ID switches and the ID
// extras. Word boxes are upper-cased as typed and normalised when left;
// the vocabulary and CW pick lists insert into the word box that last had
// the focus, and a box that passes its check switches its list off. Apply
// also clears DataSaved while a flag of this editor is still pending.
#include "editors/edit_model.h"

namespace ID {

enum Code : int {
    VoiceID1Code = 1,
    VoiceID2Code = 2,
    VoiceID3Code = 3,
    CWID1Code = 4,
    CWID2Code = 5,
    CWSpeedCode = 6,
    CWTone1Code = 7,
    CWTone2Code = 8,
};

enum class PickList { Vocabulary, CW };

class IDModel : public Editors::EditModel {
public:
    explicit IDModel(Declarations::Store& store);

    // The port whose tab is in front: the pick lists insert there.
    int CurrentPort() const { return currentPort_; }
    void SetCurrentPort(int port);

    // A word box of port p received the focus: it becomes the insert
    // target, its kind's list is shown and switched on.
    void GotFocus(int f, int p);
    // The word box a pick list inserts into (at CurrentPort), -1 for none.
    int InsertField(PickList list) const;
    int InsertTarget() const { return insertTarget_; }

    PickList ShownList() const { return shown_; }
    bool ListEnabled(PickList list) const { return list == PickList::Vocabulary ? vocabOn_ : cwOn_; }
    // Words or characters of the word box being edited.
    int CharCounter() const { return counter_; }

    bool IsWordBox(int f) const;
    std::optional<Editors::Refusal> LeaveCheck(int f, int i) override;

protected:
    // A word box left untouched switches its list off when its stored
    // words pass the check, as a box left after an edit does.
    void LeftUntouched(int f, int i) override;
    void Edited(int f, int i) override;
    void AfterStore() override;

private:
    bool isVoice(int f) const;

    int currentPort_ = 1;
    int insertTarget_ = 0;
    PickList shown_ = PickList::Vocabulary;
    bool vocabOn_ = true;
    bool cwOn_ = false;
    int counter_ = 0;
};

} // namespace ID
