/*
 * Builds the data that items carry. The Item factories cover the one-line common case and a
 * steps-only entry. Context turns command text and values into per-key DTMF entries that end with
 * the terminator. Pause entries and the two text tests let the plan check values before anything
 * is sent.
 */
#include "upload/upload_item.h"

#include "platform/text.h"


namespace Upload {

Item Item::single(std::string name, bool selected, std::string line, Keys keys, int& flag)
{
    Item item;
    item.name = std::move(name);
    item.selected = selected;
    item.lines.push_back(Line{std::move(line)});
    item.keys = std::move(keys);
    item.flags.push_back(&flag);
    return item;
}

Item Item::stepsOnly(std::string name, int steps)
{
    Item item;
    item.name = std::move(name);
    item.steps = steps;
    return item;
}

Keys Context::command(std::string_view fixed)
{
    Keys keys;
    // Only "*" changes, into the star key's entry "11", so "*101" gives the keys 11, 1, 0, 1.
    for (char c : fixed)
        keys.push_back(c == '*' ? std::string("11") : std::string(1, c));
    return keys;
}

Keys Context::digits(std::string_view value)
{
    Keys keys;
    // Upper-cased key by key, so "1a" plays as 1, A.
    for (char c : value)
        keys.push_back(std::string(1, Text::UpperAscii(c)));
    return keys;
}

Keys Context::keys(std::string_view fixed, std::string_view value) const
{
    Keys k = command(fixed);
    append(k, digits(value));
    k.push_back(terminator());
    return k;
}

Keys Context::keys(std::string_view fixed, std::string_view index, std::string_view value) const
{
    Keys k = command(fixed);
    append(k, digits(index));
    append(k, digits(value));
    k.push_back(terminator());
    return k;
}

Keys pause(int ms) { return {"~" + std::to_string(ms)}; }

int pauseOf(std::string_view key)
{
    if (key.size() < 2 || key[0] != '~')
        return -1;
    int ms = 0;
    for (char c : key.substr(1)) {
        // The bound is checked before each multiplication, which keeps the int in range: "~50"
        // gives 50, while "~" (too short) and "~5x" give -1.
        if (c < '0' || c > '9' || ms > 100000)
            return -1;
        ms = ms * 10 + (c - '0');
    }
    return ms;
}

void append(Keys& a, const Keys& b) { a.insert(a.end(), b.begin(), b.end()); }

bool isPrintableAscii(std::string_view text)
{
    for (char c : text) {
        // Cast so that bytes above 127 compare as large values rather than as negative ones.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126)
            return false;
    }
    return true;
}

bool isDtmfKeys(std::string_view text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D')))
            return false;
    return true;
}

} // namespace Upload
