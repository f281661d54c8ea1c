#pragma once
// Every message box, input box, file dialog and beep of the program goes
// through this one interface, so tests can script the answers and see every
// box the program shows.
#include <memory>
#include <optional>
#include <string>

namespace Dialogs {

// Box styles and answers, numbered as the classic message box numbers them.
enum Style : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

constexpr int buttonsOf(int style) { return style & 0x0F; }
constexpr int iconOf(int style) { return style & 0x70; }

struct InputResult {
    bool ok = false; // false: Cancel or the box was closed
    std::string text;
};

struct FileFilter {
    std::string description; // "DAT files (*.dat)"
    std::string pattern; // "*.dat"
};

class Provider {
public:
    virtual ~Provider() = default;
    // Texts may hold CR LF line breaks.
    virtual int messageBox(const std::string& text, int style, const std::string& title) = 0;
    virtual InputResult inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                                const std::string& filter) = 0;
    // overwritePrompt false: the caller asks about an existing file itself.
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                                const std::string& fileName, const std::string& filter) = 0;
    virtual void beep() = 0;
};

// Answers every box at once without showing it: OK to a notice, a fixed
// answer to a question, a fixed text to an input box (Cancel when none),
// Cancel to file dialogs. For programs that run without a person: fuzzing,
// benchmarks, making test files.
class FixedAnswers : public Provider {
public:
    explicit FixedAnswers(int questionAnswer, std::optional<std::string> inputText = std::nullopt)
        : answer_(questionAnswer), input_(std::move(inputText))
    {
    }
    int messageBox(const std::string&, int style, const std::string&) override
    {
        return buttonsOf(style) == OKOnly ? OK : answer_;
    }
    InputResult inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return input_ ? InputResult{true, *input_} : InputResult{};
    }
    std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}

private:
    int answer_;
    std::optional<std::string> input_;
};

// The provider in use; the Qt one unless a test installed its own.
Provider& current();
// Installs p (not owned) and returns the previous one; nullptr restores the default.
Provider* install(Provider* p);
void setDefault(std::unique_ptr<Provider> p);

// Installs a provider for the life of a scope.
class ScopedProvider {
public:
    explicit ScopedProvider(Provider& p) : previous_(install(&p)) {}
    ~ScopedProvider() { install(previous_); }
    ScopedProvider(const ScopedProvider&) = delete;
    ScopedProvider& operator=(const ScopedProvider&) = delete;

private:
    Provider* previous_;
};

// Shorthands through current().
int MsgBox(const std::string& text, int style = OKOnly, const std::string& title = "");
InputResult InputBox(const std::string& prompt, const std::string& title = "", const std::string& defaultText = "");
void Beep();

} // namespace Dialogs
