#pragma once
// Initialisation-format files ("[Section]" lines and "key=value" lines), with
// the semantics the program relies on: names match ASCII case-insensitively,
// the first match wins, a rewritten key keeps its place, a new key follows
// the last key of its section, a new section goes at the end. Values are
// bytes and are never re-encoded. Reads accept CRLF, LF and CR; writes use
// CRLF and replace the file atomically, so a failed write leaves it whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace IniFile {

class Document {
public:
    Document() = default;
    static Document parse(std::string_view bytes);

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    void remove(std::string_view section, std::string_view key);
    bool hasSection(std::string_view section) const;
    std::string serialize() const;

private:
    struct Line {
        std::string text;       // the line as stored, without its line end
        bool isSection = false; // "[name]" line
    };
    std::vector<Line> lines_;
    static std::string_view sectionName(const Line& l);
    static bool keyOf(const Line& l, std::string_view& key, std::string_view& value);
    // Index of the section header, or -1.
    long findSection(std::string_view section) const;
    long sectionEnd(long header) const;
    long findKey(std::string_view section, std::string_view key) const;
};

// Reads the whole file; nullopt when it cannot be read (missing, folder...).
std::optional<std::string> readBytes(const std::string& path);
// Writes bytes to a temporary file in the same folder, flushes it and renames
// it over path. False, with errno-style text in *why, when any step fails.
bool replaceAtomically(const std::string& path, std::string_view bytes, std::string* why = nullptr);

// The value of key, or nullopt when the file, the section or the key is missing.
std::optional<std::string> read(const std::string& path, std::string_view section, std::string_view key);
// Stores value under key (nullopt deletes the key); the file reaches the disk
// before the call returns. False when the file cannot be written.
bool write(const std::string& path, std::string_view section, std::string_view key,
           std::optional<std::string_view> value);
// Loads a whole file for batch reads; an unreadable file gives an empty document.
Document load(const std::string& path);
bool save(const std::string& path, const Document& doc, std::string* why = nullptr);

bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace IniFile
