#include "platform/inifile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IniFile {

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

static std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

Document Document::parse(std::string_view bytes)
{
    Document d;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t j = i;
        while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n')
            ++j;
        Line line;
        line.text.assign(bytes.substr(i, j - i));
        std::string_view t = trimBlanks(line.text);
        line.isSection = t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos;
        d.lines_.push_back(std::move(line));
        if (j < bytes.size() && bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n')
            j += 2;
        else if (j < bytes.size())
            j += 1;
        i = j;
    }
    return d;
}

std::string_view Document::sectionName(const Line& l)
{
    std::string_view t = trimBlanks(l.text);
    t.remove_prefix(1);
    t = t.substr(0, t.find(']'));
    return trimBlanks(t);
}

bool Document::keyOf(const Line& l, std::string_view& key, std::string_view& value)
{
    if (l.isSection)
        return false;
    std::string_view t = l.text;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trimBlanks(t.substr(0, eq));
    if (key.empty() || key.front() == ';')
        return false;
    value = t.substr(eq + 1);
    return true;
}

long Document::findSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isSection && equalsNoCase(sectionName(lines_[i]), section))
            return static_cast<long>(i);
    return -1;
}

long Document::sectionEnd(long header) const
{
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines_.size() && !lines_[i].isSection)
        ++i;
    return static_cast<long>(i);
}

long Document::findKey(std::string_view section, std::string_view key) const
{
    long h = findSection(section);
    if (h < 0)
        return -1;
    long end = sectionEnd(h);
    for (long i = h + 1; i < end; ++i) {
        std::string_view k, v;
        if (keyOf(lines_[static_cast<size_t>(i)], k, v) && equalsNoCase(k, key))
            return i;
    }
    return -1;
}

bool Document::hasSection(std::string_view section) const { return findSection(section) >= 0; }

std::optional<std::string> Document::get(std::string_view section, std::string_view key) const
{
    long i = findKey(section, key);
    if (i < 0)
        return std::nullopt;
    std::string_view k, v;
    keyOf(lines_[static_cast<size_t>(i)], k, v);
    // A value may carry blanks around it; callers trim what they need.
    return std::string(v);
}

void Document::set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + value.size() + 1);
    text.append(key).append("=").append(value);
    // A line break inside a value would split the line and corrupt the file;
    // the reader judges the value with a blank in its place.
    for (size_t i = key.size() + 1; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n')
            text[i] = ' ';
    long i = findKey(section, key);
    if (i >= 0) {
        lines_[static_cast<size_t>(i)].text = std::move(text);
        return;
    }
    long h = findSection(section);
    if (h < 0) {
        lines_.push_back({"[" + std::string(section) + "]", true});
        lines_.push_back({std::move(text), false});
        return;
    }
    // After the last key of the section, before any trailing blank lines.
    long end = sectionEnd(h);
    long at = h + 1;
    for (long j = h + 1; j < end; ++j)
        if (!trimBlanks(lines_[static_cast<size_t>(j)].text).empty())
            at = j + 1;
    lines_.insert(lines_.begin() + at, Line{std::move(text), false});
}

void Document::remove(std::string_view section, std::string_view key)
{
    long i = findKey(section, key);
    if (i >= 0)
        lines_.erase(lines_.begin() + i);
}

std::string Document::serialize() const
{
    std::string out;
    size_t total = 0;
    for (const Line& l : lines_)
        total += l.text.size() + 2;
    out.reserve(total);
    for (const Line& l : lines_) {
        out += l.text;
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> readBytes(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool replaceAtomically(const std::string& path, std::string_view bytes, std::string* why)
{
    auto fail = [&](const char* step) {
        if (why)
            *why = std::string(step) + ": " + std::strerror(errno);
        return false;
    };
    struct stat target{};
    bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        errno = EISDIR;
        return fail(path.c_str());
    }
    // A read-only file stays read-only, also for a privileged user.
    if (exists && ((target.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        errno = EACCES;
        return fail(path.c_str());
    }

    std::string tmp = path + ".tmpXXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return fail(path.c_str());
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int e = errno;
            ::close(fd);
            ::unlink(name.data());
            errno = e;
            return fail(path.c_str());
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::fchmod(fd, exists ? (target.st_mode & 07777) : 0644) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(name.data());
        errno = e;
        return fail(path.c_str());
    }
    if (::close(fd) != 0 || ::rename(name.data(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(name.data());
        errno = e;
        return fail(path.c_str());
    }
    return true;
}

namespace {
// The DAT reader asks for thousands of keys of one file in a row; keep the
// last file parsed while it is unchanged on disk.
struct Cache {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime{};
    Document doc;
    bool valid = false;
} cache;

bool sameAsCached(const std::string& path, const struct stat& st)
{
    return cache.valid && cache.path == path && cache.dev == st.st_dev && cache.ino == st.st_ino
        && cache.size == st.st_size && cache.mtime.tv_sec == st.st_mtim.tv_sec
        && cache.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

const Document* cached(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    if (sameAsCached(path, st))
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

Document load(const std::string& path)
{
    const Document* d = cached(path);
    return d ? *d : Document{};
}

bool save(const std::string& path, const Document& doc, std::string* why)
{
    cache.valid = false;
    return replaceAtomically(path, doc.serialize(), why);
}

bool write(const std::string& path, std::string_view section, std::string_view key,
           std::optional<std::string_view> value)
{
    struct stat st{};
    bool exists = ::stat(path.c_str(), &st) == 0;
    const Document* current = exists ? cached(path) : nullptr;
    if (exists && !current)
        return false; // unreadable: never replace it with a near-empty file
    if (!value && (!current || !current->get(section, key)))
        return true; // nothing to delete
    Document d = current ? *current : Document{};
    if (value)
        d.set(section, key, *value);
    else
        d.remove(section, key);
    return save(path, d);
}

} // namespace IniFile
