#include "converter/tarnex.h"

#include "platform/inifile.h"
#include "store/settings_file.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tarnex {
namespace {

// The new numbering of the functions that moved; every other number stays.
struct Move {
    long firstRead;
    long lastRead;
    long firstWritten;
};
constexpr Move moves[] = {
    {87, 94, 331}, {95, 101, 92}, {102, 108, 100}, {109, 115, 108}, {331, 333, 87}, {336, 338, 698},
};

// The marker written by this program and by the main program's DAT writer.
constexpr const char* currentVersion = "770";
// Files marked this or later already have the new numbering.
constexpr double firstConvertedMarker = 766;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "digits[.digits]" (at least one digit) at the start of s; the length
// read, or 0 when s does not start with a number. Never throws or overflows.
size_t unsignedNumber(std::string_view s, double& value)
{
    size_t i = 0;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    auto r = std::from_chars(s.data(), s.data() + i, value, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // Too many digits for a double: huge unless every integer digit is 0.
        bool huge = false;
        for (size_t k = 0; k < i && s[k] != '.'; ++k)
            huge = huge || s[k] != '0';
        value = huge ? DBL_MAX : 0.0;
    }
    return i;
}

// The number a text begins with (leading blanks, a sign, digits and one
// point); 0 when it begins with none.
double leadingNumber(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    double v = 0;
    if (unsignedNumber(s.substr(i), v) == 0)
        return 0;
    return negative ? -v : v;
}

// The value of a token that is wholly a number ("87", "087", "87.0", "-3").
std::optional<double> wholeNumber(std::string_view token)
{
    size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    double v = 0;
    size_t n = unsignedNumber(token.substr(i), v);
    if (n == 0 || i + n != token.size())
        return std::nullopt;
    return negative ? -v : v;
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string indexedKey(const char* stem, size_t index) { return std::string(stem) + "(" + std::to_string(index) + ")"; }

} // namespace

std::optional<long> Renumbered(long function)
{
    for (const Move& m : moves)
        if (function >= m.firstRead && function <= m.lastRead)
            return m.firstWritten + (function - m.firstRead);
    return std::nullopt;
}

std::string ConvertMacroCodes(const std::string& text)
{
    if (text.empty())
        return text;
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t blank = text.find(' ', start);
        std::string_view token =
            std::string_view(text).substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        out += ' ';
        if (token == "NONE" || token == "STORED") {
            out += token;
        } else {
            std::optional<double> v = wholeNumber(token);
            if (!v)
                return text;
            std::optional<long> to;
            if (*v == std::floor(*v) && std::fabs(*v) < 1e9)
                to = Renumbered(static_cast<long>(*v));
            if (to)
                out += std::to_string(*to);
            else
                out += token;
        }
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    return out;
}

std::string CopyName(const std::string& chosen)
{
    // Four characters, not bytes: a UTF-8 sequence is never cut in half.
    size_t end = chosen.size();
    for (int chars = 0; chars < 4 && end > 0; ++chars) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(chosen[end]) & 0xC0) == 0x80)
            --end;
    }
    return chosen.substr(0, end) + "_converted.dat";
}

std::string ConversionMarker(const std::string& storedValue)
{
    double v = leadingNumber(storedValue);
    if (v == 0)
        return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, r.ptr);
    std::erase(text, '.');
    return text;
}

bool IsAlreadyConverted(const std::string& marker)
{
    double v = 0;
    const char* first = marker.data();
    const char* last = marker.data() + marker.size();
    auto r = std::from_chars(first, last, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double: huge when the exponent is positive.
        bool negative = !marker.empty() && marker[0] == '-';
        bool tiny = marker.find("e-") != std::string::npos;
        return !negative && !tiny;
    }
    return r.ec == std::errc() && v >= firstConvertedMarker;
}

bool MakeCopy(const std::string& from, const std::string& to, std::string* why)
{
    errno = 0;
    std::optional<std::string> bytes = IniFile::readBytes(from);
    if (!bytes) {
        if (why)
            *why = from + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    return IniFile::replaceAtomically(to, *bytes, why);
}

MacroLists ReadDatLists(const std::string& file)
{
    // Read once: the file may be large, and there are 105 keys to take.
    const IniFile::Batch dat(file);
    auto read = [&](const char* section, const std::string& key) {
        return upper(Declarations::SettingText(dat.document().find(section, key)));
    };
    MacroLists lists;
    lists.hasEeprom = leadingNumber(read("Version", "HASEEPROM")) != 0;
    for (size_t i = 0; i < lists.full.size(); ++i)
        lists.full[i] = read("Macros", indexedKey("Macro", i + 1));
    for (size_t i = 0; i < lists.shortMacros.size(); ++i)
        lists.shortMacros[i] = read("Macros", indexedKey("ShortMacro", i + 1));
    if (lists.hasEeprom)
        for (size_t i = 0; i < lists.extended.size(); ++i)
            lists.extended[i] = read("Macros", indexedKey("ExtendedMacro", i + 1));
    return lists;
}

void ConvertLists(MacroLists& lists)
{
    for (std::string& m : lists.full)
        m = ConvertMacroCodes(m);
    for (std::string& m : lists.shortMacros)
        m = ConvertMacroCodes(m);
    for (std::string& m : lists.extended)
        m = ConvertMacroCodes(m);
}

bool WriteDatLists(const std::string& file, const MacroLists& lists, const std::function<void()>& letEventsRun,
                   std::string* why)
{
    // Gathered and written once, atomically: the copy is converted whole or
    // not at all.
    IniFile::Batch dat(file);
    for (const char* key : {"VeriviVersion", "FirmwareVersion", "Converted"})
        dat.set("Version", key, currentVersion);
    auto setAll = [&](const char* stem, const auto& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (letEventsRun)
                letEventsRun();
            dat.set("Macros", indexedKey(stem, i + 1), list[i]);
        }
    };
    setAll("Macro", lists.full);
    setAll("ShortMacro", lists.shortMacros);
    setAll("ExtendedMacro", lists.extended);
    return dat.commit(why);
}

} // namespace tarnex
