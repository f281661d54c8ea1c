#include "platform/inifile.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IniFile {

namespace {

bool isSectionLine(std::string_view line)
{
    std::string_view t = Text::TrimBlanks(line, " \t");
    return t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos;
}

std::string_view sectionName(std::string_view line)
{
    std::string_view t = Text::TrimBlanks(line, " \t");
    t.remove_prefix(1);
    return Text::TrimBlanks(t.substr(0, t.find(']')), " \t");
}

bool keyOf(std::string_view line, std::string_view& key, std::string_view& value)
{
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Text::TrimBlanks(line.substr(0, eq), " \t");
    if (key.empty() || key.front() == ';')
        return false;
    value = line.substr(eq + 1);
    return true;
}

} // namespace

std::string_view WithoutByteOrderMark(std::string_view bytes)
{
    // A file that passed through two such editors holds two marks; the
    // first line starts after the last of them.
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    while (bytes.starts_with(mark))
        bytes.remove_prefix(mark.size());
    return bytes;
}

size_t Document::NoCaseHash::operator()(std::string_view s) const noexcept
{
    // FNV-1a over the upper-case bytes.
    size_t h = 14695981039346656037ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(Text::UpperAscii(c));
        h *= 1099511628211ull;
    }
    return h;
}

void Document::Section::reindex()
{
    keys.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view k, v;
        if (keyOf(lines[i], k, v))
            keys.try_emplace(k, i);
    }
}

Document::Document() : sections_(1) {}

std::string_view Document::keep(std::string line)
{
    written_.push_back(std::move(line));
    return written_.back();
}

Document Document::parse(std::string_view input)
{
    Document d;
    d.text_ = std::make_unique<std::string>(input);
    const std::string_view bytes = *d.text_;
    size_t i = bytes.size() - WithoutByteOrderMark(bytes).size();
    while (i < bytes.size()) {
        size_t j = i;
        while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n')
            ++j;
        std::string_view line = bytes.substr(i, j - i);
        if (isSectionLine(line)) {
            d.sectionIndex_.try_emplace(sectionName(line), d.sections_.size());
            d.sections_.emplace_back().header = line;
        } else {
            Section& s = d.sections_.back();
            std::string_view k, v;
            if (keyOf(line, k, v))
                s.keys.try_emplace(k, s.lines.size());
            s.lines.push_back(line);
        }
        if (j < bytes.size() && bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n')
            j += 2;
        else if (j < bytes.size())
            j += 1;
        i = j;
    }
    return d;
}

const Document::Section* Document::findSection(std::string_view section) const
{
    auto it = sectionIndex_.find(section);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

bool Document::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::optional<std::string_view> Document::find(std::string_view section, std::string_view key) const
{
    const Section* s = findSection(section);
    if (!s)
        return std::nullopt;
    auto it = s->keys.find(key);
    if (it == s->keys.end())
        return std::nullopt;
    std::string_view k, v;
    keyOf(s->lines[it->second], k, v);
    // A value may carry blanks around it; callers trim what they need.
    return v;
}

std::optional<std::string> Document::get(std::string_view section, std::string_view key) const
{
    auto v = find(section, key);
    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

std::string Document::lineOf(std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + value.size() + 1);
    text.append(key).append("=").append(value);
    // A line break inside a value would split the line and corrupt the file,
    // and a NUL would make it no settings file at all; the reader judges the
    // value with a blank in its place.
    for (size_t i = key.size() + 1; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n' || text[i] == '\0')
            text[i] = ' ';
    return text;
}

bool Document::set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string text = lineOf(key, value);
    auto found = sectionIndex_.find(section);
    if (found == sectionIndex_.end()) {
        std::string_view header = keep("[" + std::string(section) + "]");
        sectionIndex_.try_emplace(sectionName(header), sections_.size());
        Section& s = sections_.emplace_back();
        s.header = header;
        s.lines.push_back(keep(std::move(text)));
        s.reindex();
        return true;
    }
    Section& s = sections_[found->second];
    auto k = s.keys.find(key);
    if (k != s.keys.end()) {
        std::string_view& line = s.lines[k->second];
        std::string_view oldKey, oldValue;
        keyOf(line, oldKey, oldValue);
        if (oldValue == std::string_view(text).substr(key.size() + 1))
            return false; // the value as it was: the line stays as it is
        // The index keeps its name: it points into the old line, which is kept.
        line = keep(std::move(text));
        return true;
    }
    // After the last key of the section, before any trailing blank lines; only
    // blank lines follow that place, so no indexed line moves.
    size_t at = s.lines.size();
    while (at > 0 && Text::TrimBlanks(s.lines[at - 1], " \t").empty())
        --at;
    std::string_view line = keep(std::move(text));
    s.lines.insert(s.lines.begin() + static_cast<long>(at), line);
    std::string_view name, v;
    if (keyOf(line, name, v))
        s.keys.try_emplace(name, at);
    return true;
}

bool Document::remove(std::string_view section, std::string_view key)
{
    auto found = sectionIndex_.find(section);
    if (found == sectionIndex_.end())
        return false;
    Section& s = sections_[found->second];
    if (!s.keys.contains(key))
        return false;
    // Every line of the key goes: a second one would otherwise take its place.
    std::erase_if(s.lines, [&](std::string_view line) {
        std::string_view k, v;
        return keyOf(line, k, v) && Text::EqualsIgnoringCase(k, key);
    });
    s.reindex();
    return true;
}

bool Document::replaceKey(std::string_view section, std::string_view oldKey, std::string_view key,
                          std::string_view value)
{
    auto found = sectionIndex_.find(section);
    if (found == sectionIndex_.end() || Text::EqualsIgnoringCase(oldKey, key))
        return set(section, key, value);
    Section& s = sections_[found->second];
    auto old = s.keys.find(oldKey);
    if (old == s.keys.end())
        return set(section, key, value);
    if (s.keys.contains(key)) {
        set(section, key, value);
        return remove(section, oldKey);
    }
    const size_t at = old->second;
    remove(section, oldKey); // lines before at stay where they are
    s.lines.insert(s.lines.begin() + static_cast<long>(at), keep(lineOf(key, value)));
    s.reindex();
    return true;
}

std::string Document::serialize() const
{
    size_t total = 0;
    for (const Section& s : sections_) {
        total += s.header.size() + 2;
        for (std::string_view l : s.lines)
            total += l.size() + 2;
    }
    std::string out;
    out.reserve(total);
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0)
            out.append(sections_[i].header).append("\r\n");
        for (std::string_view l : sections_[i].lines)
            out.append(l).append("\r\n");
    }
    return out;
}

std::optional<std::string> readBytes(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = e;
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int e = errno;
            ::close(fd);
            errno = e;
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

namespace {
bool failWith(std::string* why)
{
    if (why)
        *why = std::strerror(errno);
    return false;
}

// target: the file's state when it exists.
bool replaceable(const std::string& path, struct stat& target, bool& exists, std::string* why)
{
    auto fail = [&]() { return failWith(why); };
    exists = ::stat(path.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        errno = EISDIR;
        return fail();
    }
    // A read-only file stays read-only, also for a privileged user. The
    // system's own reason is kept (a read-only file system says so).
    if (exists) {
        if (::access(path.c_str(), W_OK) != 0)
            return fail();
        if ((target.st_mode & 0222) == 0) {
            errno = EACCES;
            return fail();
        }
    }

    // So does a read-only folder, where the file would be replaced.
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode)) {
        if (::access(folder.c_str(), W_OK) != 0)
            return fail();
        if ((dir.st_mode & 0222) == 0) {
            errno = EACCES;
            return fail();
        }
    }
    return true;
}
} // namespace

bool replaceable(const std::string& path, std::string* why)
{
    struct stat target {};
    bool exists = false;
    return replaceable(path, target, exists, why);
}

std::string temporaryPrefix(const std::string& path) { return path + ".verivi-save-"; }

namespace {

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The six letters or digits mkstemp puts in place of its XXXXXX.
bool isTemporarySuffix(std::string_view s)
{
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// Removes what replaces of path killed part-way left behind. A replace that
// is still running holds a lock on its file, so only abandoned files go.
void removeLeftOvers(const std::string& path)
{
    const std::string prefix = temporaryPrefix(path);
    const std::string folder = folderOf(prefix);
    const size_t slash = prefix.find_last_of('/');
    const std::string_view namePrefix =
        slash == std::string::npos ? std::string_view(prefix) : std::string_view(prefix).substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int saved = errno;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (!name.starts_with(namePrefix) || !isTemporarySuffix(name.substr(namePrefix.size())))
            continue;
        int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
    errno = saved;
}

// A new temporary file for path, locked while this replace runs; -1 with
// errno on failure.
int makeTemporary(const std::string& path, std::vector<char>& name)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string tmpl = temporaryPrefix(path) + "XXXXXX";
        name.assign(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        int fd = ::mkstemp(name.data());
        if (fd < 0)
            return -1;
        // Another replace clearing left-overs may have taken the file
        // between its making and the lock: then make another one.
        struct stat mine {
        }, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 && ::stat(name.data(), &named) == 0
            && mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

} // namespace

bool replaceAtomically(const std::string& path, std::string_view bytes, std::string* why)
{
    auto fail = [&]() { return failWith(why); };
    struct stat target {};
    bool exists = false;
    if (!replaceable(path, target, exists, why))
        return false;

    removeLeftOvers(path);
    std::vector<char> name;
    int fd = makeTemporary(path, name);
    if (fd < 0)
        return fail();
    auto discard = [&]() {
        int e = errno;
        ::unlink(name.data());
        ::close(fd);
        errno = e;
        return fail();
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return discard();
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::fchmod(fd, exists ? (target.st_mode & 07777) : 0644) != 0)
        return discard();
    // Renamed while still open and locked, so no clearing of left-overs
    // takes it on the way; the bytes are on disk already (fsync).
    if (::rename(name.data(), path.c_str()) != 0)
        return discard();
    ::close(fd);
    return true;
}

namespace {
// Single reads of the settings file come in runs (start-up, the menus);
// keep the last file parsed while it is unchanged on disk.
struct Cache {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime {};
    Document doc;
    bool valid = false;
} cache;

const Document* cached(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    if (cache.valid && cache.path == path && cache.dev == st.st_dev && cache.ino == st.st_ino
        && cache.size == st.st_size && cache.mtime.tv_sec == st.st_mtim.tv_sec
        && cache.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return &cache.doc;
    auto bytes = readBytes(path);
    if (!bytes)
        return nullptr;
    cache.path = path;
    cache.dev = st.st_dev;
    cache.ino = st.st_ino;
    cache.size = st.st_size;
    cache.mtime = st.st_mtim;
    cache.doc = Document::parse(*bytes);
    cache.valid = true;
    return &cache.doc;
}
} // namespace

std::optional<std::string> read(const std::string& path, std::string_view section, std::string_view key)
{
    const Document* d = cached(path);
    if (!d)
        return std::nullopt;
    return d->get(section, key);
}

bool save(const std::string& path, const Document& doc, std::string* why)
{
    if (cache.path == path)
        cache.valid = false;
    return replaceAtomically(path, doc.serialize(), why);
}

bool write(const std::string& path, std::string_view section, std::string_view key,
           std::optional<std::string_view> value)
{
    Batch batch(path);
    if (value)
        batch.set(section, key, *value);
    else
        batch.remove(section, key);
    return batch.commit();
}

Batch::Batch(std::string path) : path_(std::move(path))
{
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0)
        return; // a missing file is created by the first write
    auto bytes = readBytes(path_);
    if (!bytes) {
        readable_ = false;
        readError_ = std::strerror(errno);
        return;
    }
    holdsNul_ = bytes->find('\0') != std::string::npos;
    doc_ = Document::parse(*bytes);
}

bool Batch::commit(std::string* why)
{
    if (!changed_)
        return true;
    if (!readable_) {
        if (why)
            *why = readError_;
        return false;
    }
    if (!save(path_, doc_, why))
        return false;
    changed_ = false;
    return true;
}

} // namespace IniFile
