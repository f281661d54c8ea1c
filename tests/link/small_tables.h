/*
 * Builds the decoder's translators from three small tables: DTMF codes index key labels by number,
 * while CW and vocabulary codes are zero-padded before lookup. Each translator returns an empty
 * string for a code it does not know.
 */
#pragma once
// Small stand-in vocabularies for the decoder tests: a few CW and speech
// codes, and the DTMF key codes 1 to 16.
#include "link/load_eram.h"
#include "link/load_eram_fields.h"

#include <map>

inline LoadEram::Translators SmallTables()
{
    LoadEram::Translators t;
    t.dtmfDigit = [](const std::string& code) -> std::string {
        static const char* keys[] = {"",  "1", "2", "3", "4", "5", "6", "7", "8",
                                     "9", "0", "*", "#", "A", "B", "C", "D"};
        // keys[0] is never returned: an empty code, or a number below 1 or above 16, gives "". So
        // a number of 10 gives "0", 11 gives "*" and 16 gives "D".
        int n = int(LoadEram::NumberOf(code));
        return code.empty() || n < 1 || n > 16 ? "" : keys[n];
    };
    t.cwChar = [](const std::string& code) -> std::string {
        static const std::map<std::string, std::string> cw{{"01", "A"}, {"22", "W"}, {"30", "/"}};
        // A one-character code gets a leading zero to match the two-digit keys, so "1" is looked
        // up as "01" and gives "A". Longer codes are used as they are.
        std::string c = code.size() == 1 ? "0" + code : code;
        auto it = cw.find(c);
        return it == cw.end() ? "" : it->second;
    };
    t.vocabWord = [](const std::string& code) -> std::string {
        static const std::map<std::string, std::string> words{{"001", "ONE"}, {"002", "TWO"}, {"100", "REPEATER"}};
        std::string c = code;
        // Pads to three digits, so "2" is looked up as "002" and gives "TWO". An empty code stays
        // empty and finds nothing, and codes of three or more characters are looked up unchanged.
        while (!c.empty() && c.size() < 3)
            c = "0" + c;
        auto it = words.find(c);
        return it == words.end() ? "" : it->second;
    };
    return t;
}
