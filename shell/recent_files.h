#pragma once
// The recent-files list of the File menu: up to ten DAT file paths, the most
// recent first, no path twice. It lives in the menu during a run and in
// verivi.ini between runs.
#include "platform/inifile.h"

#include <functional>
#include <string>
#include <vector>

namespace Shell {

class RecentFiles {
public:
    static constexpr int MaxEntries = 10;

    // Puts path at the top; a path already listed moves up, a new one pushes
    // the oldest out when ten are listed. Blank paths are ignored.
    void update(const std::string& path);

    const std::vector<std::string>& entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }
    // Entry i, 1 = the most recent; "" when there is none.
    std::string entry(int i) const;
    // The separator above the list shows once a path has been listed.
    bool separatorVisible() const { return !entries_.empty(); }

    // Reads keys "LastTZFile(10)" down to "LastTZFile(1)" of section Main,
    // keeping only paths for which isFile answers true, so the list ends in
    // the saved order.
    void load(const std::string& iniFile, const std::function<bool(const std::string&)>& isFile);
    // Writes all ten keys; keys past the end of the list get empty values.
    // False when a key could not be written.
    bool save(const std::string& iniFile) const;
    // The same keys into a file being gathered for one write.
    void save(IniFile::Batch& iniFile) const;

    static std::string keyName(int n);

private:
    std::vector<std::string> entries_;
};

// True when path names an existing regular file (a folder is not one).
bool IsExistingFile(const std::string& path);

} // namespace Shell
