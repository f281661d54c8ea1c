/*
 * Keeps the recent-files list as a vector, most recent first, and reads and writes it as ten
 * numbered keys in section Main.
 */
#include "shell/recent_files.h"

#include "store/settings_file.h"

#include <algorithm>
#include <filesystem>

namespace Shell {

void RecentFiles::update(const std::string& path)
{
    // An empty path or one made only of spaces is ignored.
    if (path.find_first_not_of(' ') == std::string::npos)
        return;
    auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end()) {
        // rotate brings the found entry to the front and shifts the ones before it down: [a,b,c]
        // with c gives [c,a,b].
        std::rotate(entries_.begin(), found, found + 1);
        return;
    }
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > MaxEntries)
        entries_.pop_back();
}

std::string RecentFiles::entry(int i) const
{
    // Indices are 1-based; 0, negatives and indices past the end give "".
    if (i < 1 || i > size())
        return {};
    return entries_[static_cast<size_t>(i - 1)];
}

std::string RecentFiles::keyName(int n) { return "LastTZFile(" + std::to_string(n) + ")"; }

void RecentFiles::load(const std::string& iniFile, const std::function<bool(const std::string&)>& isFile)
{
    // Keys are read from oldest to newest; each update puts its path on top, so key 1 ends up
    // first.
    for (int n = MaxEntries; n >= 1; --n) {
        std::string path = Declarations::ReadSetting("Main", keyName(n), iniFile);
        if (!path.empty() && isFile(path))
            update(path);
    }
}

bool RecentFiles::save(const std::string& iniFile) const
{
    IniFile::Batch file(iniFile);
    save(file);
    return file.commit();
}

void RecentFiles::save(IniFile::Batch& iniFile) const
{
    for (int n = 1; n <= MaxEntries; ++n)
        iniFile.set("Main", keyName(n), entry(n));
}

bool IsExistingFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

} // namespace Shell
