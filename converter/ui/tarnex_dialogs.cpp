/*
 * Builds the converter's dialog provider by wrapping the shared Qt provider in one that forwards
 * every call unchanged, except that a message box or input box given an empty title gets the
 * program name "tarnex" instead. File dialogs and the beep pass straight through, keeping their
 * own titles.
 */
#include "converter/ui/tarnex_dialogs.h"

#include "platform/ui/qt_dialogs.h"

namespace tarnex {
namespace {
class TitledDialogs : public Dialogs::Provider {
public:
    explicit TitledDialogs(std::unique_ptr<Dialogs::Provider> inner) : inner_(std::move(inner)) {}

    int messageBox(const std::string& text, int style, const std::string& title) override
    {
        return inner_->messageBox(text, style, titled(title));
    }
    Dialogs::InputResult inputBox(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText) override
    {
        return inner_->inputBox(prompt, titled(title), defaultText);
    }
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::string& filter) override
    {
        return inner_->openFile(title, folder, filter);
    }
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& fileName, const std::string& filter) override
    {
        return inner_->saveFile(title, folder, fileName, filter);
    }
    void beep() override { inner_->beep(); }

private:
    // Only a truly empty title is replaced; a title of blanks, such as " ", is passed through as
    // given.
    static std::string titled(const std::string& title) { return title.empty() ? "tarnex" : title; }
    std::unique_ptr<Dialogs::Provider> inner_;
};
} // namespace

std::unique_ptr<Dialogs::Provider> makeDialogs() { return std::make_unique<TitledDialogs>(Dialogs::makeQtProvider()); }

} // namespace tarnex
