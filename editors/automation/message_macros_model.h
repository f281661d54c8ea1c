#pragma once
// The Message Macros editor without widgets: one box per message macro (70
// with the clock board, 40 without), each a list of vocabulary words kept
// upper-cased. An empty message is "NONE STORED" in the store and shows as
// an empty box while the box has the focus.
#include "editors/edit_model.h"

namespace MessageMacros {

enum Code : int { MessageCode = 1 };

// Messages shown and applied: 70 with the clock board, 40 without.
int MessageCount(const Declarations::Store& store);

class MessageMacrosModel : public Editors::EditModel {
public:
    explicit MessageMacrosModel(Declarations::Store& store);

    int Messages() const { return messages_; }

    // Each box shows its words joined by single blanks.
    void ShowWorkingCopy() override;
    // Shows the normalized words (or "NONE STORED") and checks them.
    std::optional<Editors::Refusal> LeaveCheck(int f, int n) override;

protected:
    // The box left becomes the current message, touched or not.
    void LeftUntouched(int, int n) override { current_ = n; }

public:
    // The focus entered box n: an empty message shows as an empty box.
    void GotFocus(int n);
    // The focus left box n; tabChanged: by choosing another tab, which puts
    // the message (or "NONE STORED") back into the box.
    void LostFocus(int n, bool tabChanged);
    // The message the vocabulary list inserts into.
    int Current() const { return current_; }
    // Words of the current message (0 for "NONE STORED").
    int WordCount() const;

private:
    int messages_;
    int current_ = 1;
};

} // namespace MessageMacros
