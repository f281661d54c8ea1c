#pragma once
// Dialog double for tests: records every box the program shows and answers
// from a script. A box the script did not expect fails the test.
#include "platform/dialogs.h"

#include <deque>
#include <string>
#include <vector>

struct ShownBox {
    enum Kind { Message, Input, OpenFile, SaveFile, Beep } kind;
    std::string title;
    std::string text; // message text or prompt
    int style = 0; // message boxes: buttons + icon
    std::string defaultText;
};

class ScriptedDialogs : public Dialogs::Provider {
public:
    ScriptedDialogs(); // installs itself
    ~ScriptedDialogs() override; // restores the previous provider; fails on unused answers

    // Answers, taken in order by the boxes of the matching kind.
    ScriptedDialogs& answer(int messageBoxAnswer);
    ScriptedDialogs& input(const std::string& text); // OK with text
    ScriptedDialogs& cancelInput();
    ScriptedDialogs& openFile(const std::string& path); // "" = cancel
    ScriptedDialogs& saveFile(const std::string& path); // "" = cancel
    // Message boxes with only an OK button need no scripted answer.
    void allowUnscriptedOk(bool allow) { autoOk_ = allow; }

    const std::vector<ShownBox>& shown() const { return shown_; }
    std::vector<ShownBox> messages() const;
    int beeps() const;
    void clear() { shown_.clear(); }

    int messageBox(const std::string& text, int style, const std::string& title) override;
    Dialogs::InputResult inputBox(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& fileName, const std::string& filter) override;
    void beep() override;

private:
    struct Step {
        ShownBox::Kind kind;
        int answer = 0;
        bool ok = true;
        std::string text;
    };
    Step take(ShownBox::Kind kind, const ShownBox& box);
    std::deque<Step> script_;
    std::vector<ShownBox> shown_;
    Dialogs::Provider* previous_ = nullptr;
    bool autoOk_ = true;
};

// Answers No to every question and OK to every notice while it lives, for a
// step whose boxes a test does not look at.
class AnswerNo {
public:
    AnswerNo() = default;

private:
    Dialogs::FixedAnswers answers_{Dialogs::No};
    Dialogs::ScopedProvider scope_{answers_};
};
