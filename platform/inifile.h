#pragma once
// Initialisation-format files ("[Section]" lines and "key=value" lines), with
// the semantics the program relies on: names match ASCII case-insensitively,
// the first match wins, a rewritten key keeps its place, a new key follows
// the last key of its section, a new section goes at the end. Values are
// bytes and are never re-encoded. Reads accept CRLF, LF and CR; writes use
// CRLF and replace the file atomically, so a failed write leaves it whole.
// The UTF-8 byte-order marks in front of the first line (some editors write
// one, so a file that passed through two of them holds two) are not part of
// that line, and are not written back.
// A document is indexed once when parsed: a lookup costs one hash, however
// large the file.
#include "platform/text.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace IniFile {

// Lines are views into the bytes parsed (and into the lines written since),
// so parsing copies the file once; a document moves but is not copied.
class Document {
public:
    Document();
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    static Document parse(std::string_view bytes);

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // The same without a copy; valid until the document changes.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    // Both return true when the document changed.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool remove(std::string_view section, std::string_view key);
    // Stores value under key where oldKey stands, oldKey gone: the line of
    // oldKey takes the new key and value when key is not there yet. Without
    // oldKey, the same as set.
    bool replaceKey(std::string_view section, std::string_view oldKey, std::string_view key, std::string_view value);
    bool hasSection(std::string_view section) const;
    std::string serialize() const;

private:
    struct NoCaseHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept { return Text::EqualsIgnoringCase(a, b); }
    };
    // Name -> position of its first occurrence. The names are views into
    // lines, whose storage lives as long as the document.
    using Index = std::unordered_map<std::string_view, size_t, NoCaseHash, NoCaseEqual>;

    struct Section {
        std::string_view header; // the "[name]" line as stored; empty for the lines before the first one
        std::vector<std::string_view> lines;
        Index keys;
        void reindex();
    };
    std::unique_ptr<std::string> text_;
    std::deque<std::string> written_;
    // sections_[0] holds the lines before the first section line.
    std::vector<Section> sections_;
    Index sectionIndex_;

    const Section* findSection(std::string_view section) const;
    std::string_view keep(std::string line);
    static std::string lineOf(std::string_view key, std::string_view value);
};

// The bytes after the UTF-8 byte-order marks at their start, however many;
// all of them when there is none.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Reads the whole file; nullopt when it cannot be read (missing, folder...),
// with the reason in errno.
std::optional<std::string> readBytes(const std::string& path);
// Writes bytes to a temporary file in the same folder, flushes it and renames
// it over path. False, with the system's reason in *why, when any step fails.
// The temporary file is named temporaryPrefix(path) and six letters or
// digits; left-overs of that name from a replace that was killed part-way
// are removed by the next replace of the same path.
bool replaceAtomically(const std::string& path, std::string_view bytes, std::string* why = nullptr);
std::string temporaryPrefix(const std::string& path);
// The checks replaceAtomically makes before it writes: the file (when there
// is one) and its folder can be written. False, with the reason in *why.
bool replaceable(const std::string& path, std::string* why = nullptr);

// The value of key, or nullopt when the file, the section or the key is missing.
std::optional<std::string> read(const std::string& path, std::string_view section, std::string_view key);
// Stores value under key (nullopt deletes the key); the file reaches the disk
// before the call returns, and is not touched when the value is already so.
// False when the file cannot be written.
bool write(const std::string& path, std::string_view section, std::string_view key,
           std::optional<std::string_view> value);
bool save(const std::string& path, const Document& doc, std::string* why = nullptr);

// A file read once for a series of reads and writes: the writes change the
// copy in memory, and commit() puts them on disk in one atomic write, only
// when something changed.
class Batch {
public:
    explicit Batch(std::string path);
    // False when the file exists but cannot be read: committing then would
    // replace it with a near-empty file, so commit() refuses. readError()
    // then gives the system's reason ("Permission denied").
    bool readable() const { return readable_; }
    const std::string& readError() const { return readError_; }
    // True when the bytes read hold a NUL: binary data, not a settings file.
    bool holdsNul() const { return holdsNul_; }
    const std::string& path() const { return path_; }
    const Document& document() const { return doc_; }

    std::optional<std::string> get(std::string_view section, std::string_view key) const
    {
        return doc_.get(section, key);
    }
    void set(std::string_view section, std::string_view key, std::string_view value)
    {
        changed_ = doc_.set(section, key, value) || changed_;
    }
    void remove(std::string_view section, std::string_view key) { changed_ = doc_.remove(section, key) || changed_; }
    void replaceKey(std::string_view section, std::string_view oldKey, std::string_view key, std::string_view value)
    {
        changed_ = doc_.replaceKey(section, oldKey, key, value) || changed_;
    }
    bool changed() const { return changed_; }
    // True when the file holds every write (nothing to write included).
    bool commit(std::string* why = nullptr);

private:
    std::string path_;
    Document doc_;
    bool readable_ = true;
    std::string readError_;
    bool holdsNul_ = false;
    bool changed_ = false;
};

} // namespace IniFile
