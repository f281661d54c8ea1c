#pragma once
// The sixteen keys of the standard DTMF keypad, each a row tone plus a
// column tone. A key is named by its character, or, for the six keys other
// than the digits, also by its digit code ("*" 11, "#" 12, "A" to "D" 13 to
// 16). "0" has only its character: the text "10" names no key.
#include <optional>
#include <string_view>

namespace DtmfKeys {

struct TonePair {
    int row; // Hz
    int column; // Hz
    bool operator==(const TonePair&) const = default;
};

// The tones of the key the whole text names (exact, case-sensitive);
// nullopt for any other text.
std::optional<TonePair> tonesOf(std::string_view key);

} // namespace DtmfKeys
