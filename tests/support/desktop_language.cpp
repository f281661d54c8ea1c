#include "desktop_language.h"

#include <QProcess>
#include <QStringList>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Made once per build tree and kept there, not in the temporary folder the
// tests were given: localedef takes seconds, and that folder is the user's.
fs::path localeFolder() { return VERIVI_TEST_LOCALES; }

// Builds name ("tr_TR.UTF-8") into the private folder; empty when done, else why not.
std::string make(const std::string& name)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
        return name + " names no character set";
    const fs::path folder = localeFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::exists(folder / name))
        return {};
    // Made aside and renamed, so tests that run at once never see half of it.
    const fs::path aside = folder / (name + ".making." + std::to_string(::getpid()));
    QProcess localedef;
    localedef.start("localedef", {"-i", QString::fromStdString(name.substr(0, dot)), "-f",
                                  QString::fromStdString(name.substr(dot + 1)), QString::fromStdString(aside.string())});
    const bool started = localedef.waitForStarted(-1);
    if (!started || !localedef.waitForFinished(-1) || localedef.exitCode() != 0) {
        fs::remove_all(aside, ec);
        return "the " + name + " locale is not installed and localedef could not make it: "
            + (started ? localedef.readAllStandardError().trimmed().toStdString() : std::string("localedef is missing"))
            + " (the Debian package locales provides its sources)";
    }
    fs::rename(aside, folder / name, ec);
    fs::remove_all(aside, ec); // another test made it first
    return {};
}

} // namespace

DesktopLanguage::DesktopLanguage(const std::string& name)
{
    const char* now = std::setlocale(LC_ALL, nullptr);
    previous_ = now ? now : "C";
    if (const char* path = std::getenv("LOCPATH"))
        previousPath_ = path;
    // The C library remembers a lookup that failed, folder by folder, for the
    // rest of the process. So the system's locales are tried without LOCPATH,
    // and the private folder only once the locale is made there, even when
    // LOCPATH already names that folder (the Turkish test run).
    ::unsetenv("LOCPATH");
    if (std::setlocale(LC_ALL, name.c_str())) {
        active_ = true;
        restorePath();
        return;
    }
    why_ = make(name);
    if (!why_.empty()) {
        restorePath();
        return;
    }
    ::setenv("LOCPATH", localeFolder().c_str(), 1);
    active_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    if (!active_)
        why_ = "the C library refused the " + name + " locale made in " + localeFolder().string();
}

DesktopLanguage::~DesktopLanguage()
{
    // The old locale may live only where the old LOCPATH leads.
    restorePath();
    std::setlocale(LC_ALL, previous_.c_str());
}

void DesktopLanguage::restorePath() const
{
    if (previousPath_)
        ::setenv("LOCPATH", previousPath_->c_str(), 1);
    else
        ::unsetenv("LOCPATH");
}

int CLibraryUpperCase(char ch)
{
    volatile int unknown = static_cast<unsigned char>(ch);
    return std::toupper(unknown);
}
