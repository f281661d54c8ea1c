/*
 * Routes every dialog call through one Provider: an installed one, which is not owned, when set,
 * otherwise an owned default that is created on first use as a silent provider. install swaps the
 * installed pointer and returns the previous one for ScopedProvider to restore. The shorthands
 * look up current() at each call, so a provider installed later takes effect at once.
 */
#include "platform/dialogs.h"

namespace Dialogs {
namespace {
std::unique_ptr<Provider> defaultProvider;
Provider* installed = nullptr;

// Used only when nothing else is set up (a headless tool): answers the
// default button of every box and keeps no state.
class SilentProvider : public Provider {
public:
    // Only the button bits count; icon and default-button bits are ignored, so YesNo|Question (36)
    // gives buttonsOf 4 and answers Yes.
    int messageBox(const std::string&, int style, const std::string&) override
    {
        switch (buttonsOf(style)) {
        case OKCancel: return OK;
        case AbortRetryIgnore: return Abort;
        case YesNoCancel:
        case YesNo: return Yes;
        case RetryCancel: return Retry;
        default: return OK;
        }
    }
    // Accepts the box with its default text unchanged.
    InputResult inputBox(const std::string&, const std::string&, const std::string& d) override { return {true, d}; }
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
};
} // namespace

Provider& current()
{
    if (installed)
        return *installed;
    // setDefault may have filled this already; it is created only when empty.
    if (!defaultProvider)
        defaultProvider = std::make_unique<SilentProvider>();
    return *defaultProvider;
}

// Passing nullptr makes current() fall back to the default provider.
Provider* install(Provider* p)
{
    Provider* old = installed;
    installed = p;
    return old;
}

void setDefault(std::unique_ptr<Provider> p) { defaultProvider = std::move(p); }

int MsgBox(const std::string& text, int style, const std::string& title)
{
    return current().messageBox(text, style, title);
}

InputResult InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    return current().inputBox(prompt, title, defaultText);
}

void Beep() { current().beep(); }

} // namespace Dialogs
