/*
 * Looks a key up in a fixed sixteen-entry table, matching the whole text against each key's
 * character or its digit code.
 */
#include "link/dtmf_keys.h"

#include <array>

namespace DtmfKeys {

namespace {
struct Key {
    std::string_view name;
    std::string_view code;
    TonePair tones;
};
// clang-format off
constexpr std::array<Key, 16> keys{{
    {"1", "", {697, 1209}}, {"2", "", {697, 1336}}, {"3", "", {697, 1477}}, {"A", "13", {697, 1633}},
    {"4", "", {770, 1209}}, {"5", "", {770, 1336}}, {"6", "", {770, 1477}}, {"B", "14", {770, 1633}},
    {"7", "", {852, 1209}}, {"8", "", {852, 1336}}, {"9", "", {852, 1477}}, {"C", "15", {852, 1633}},
    {"*", "11", {941, 1209}}, {"0", "", {941, 1336}}, {"#", "12", {941, 1477}}, {"D", "16", {941, 1633}},
}};
// clang-format on
} // namespace

std::optional<TonePair> tonesOf(std::string_view key)
{
    // Empty text is turned away first: the ten keys whose code is empty would otherwise match it.
    if (key.empty())
        return std::nullopt;
    for (const Key& k : keys)
        if (key == k.name || key == k.code)
            return k.tones;
    return std::nullopt;
}

} // namespace DtmfKeys
