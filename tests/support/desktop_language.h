#pragma once
// A stretch of a test under a desktop language. Qt hands the desktop's
// LANG and LC_ALL to the C library at start-up; this sets the C library's
// locale the same way and puts the old one back at the end. A locale the
// system lacks is made with localedef into a private folder; when that
// fails too, the test is skipped with the reason.
#include <optional>
#include <string>

class DesktopLanguage {
public:
    explicit DesktopLanguage(const std::string& name); // "tr_TR.UTF-8"
    ~DesktopLanguage();
    DesktopLanguage(const DesktopLanguage&) = delete;
    DesktopLanguage& operator=(const DesktopLanguage&) = delete;

    bool active() const { return active_; }
    // Why the locale could not be set.
    const std::string& why() const { return why_; }

private:
    void restorePath() const;

    std::string previous_;
    std::optional<std::string> previousPath_; // LOCPATH before
    bool active_ = false;
    std::string why_;
};

// The C library's upper case of ch under the locale in force. An optimiser
// that sees a constant folds toupper as in the C locale, so ch is handed
// over through a volatile.
int CLibraryUpperCase(char ch);

// Skips the test unless the language is in force, naming why.
#define SKIP_UNLESS_IN_FORCE(language)                                                                            \
    if (!(language).active())                                                                                      \
    GTEST_SKIP() << (language).why()
