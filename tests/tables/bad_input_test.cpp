// Every check answers 0 or 8, and every look-up answers a row or -1, for any
// text at all; none of them throws.
#include "table_fakes.h"

#include "tables/init_alarms_remote.h"
#include "tables/init_analog.h"
#include "tables/init_dtmf.h"
#include "tables/init_ids.h"
#include "tables/init_port_switches.h"
#include "tables/init_scheduler.h"
#include "tables/init_timers.h"

#include <functional>

namespace {

// Builds fixed edge-case texts, then every single byte from 0 to 255, then 300 pseudo-random
// strings. The fixed texts are blanks, NONE forms, signs, decimals, an exponent, hex, a doubled
// blank, tab and CR LF, non-ASCII byte sequences, and very long runs. The embedded-NUL entry is
// built with an explicit length of 3 so the NUL stays in the string.
std::vector<std::string> NastyTexts()
{
    // clang-format off
    std::vector<std::string> texts = {"", " ", "   ", "NONE", "NONE STORED", "none", std::string(30, '9'),
                                      "-1", "+1", "1.5", "1E2", "0x1F", "1 2", "1  2", "\t", "\r\n",
                                      std::string("1\0" "2", 3), std::string(70000, '5'),
                                      std::string(5000, ' '), "A", "AA", "\xff\xfe", "\xef\xbc\x95"};
    // clang-format on
    for (int b = 0; b < 256; ++b)
        texts.emplace_back(1, static_cast<char>(b));
    // The fixed seed makes the same list on every run. The length is the top byte of the next
    // state modulo 16, so 0 to 15. For example, seed 7 steps to 1025555898, whose top byte 61
    // gives 61 % 16 = 13 characters.
    uint32_t seed = 7;
    for (int i = 0; i < 300; ++i) {
        std::string t;
        seed = seed * 1664525u + 1013904223u;
        const int len = static_cast<int>((seed >> 24) % 16);
        for (int k = 0; k < len; ++k) {
            seed = seed * 1664525u + 1013904223u;
            // Each character is the top byte of a fresh state, so any byte, NUL included, can
            // appear.
            t += static_cast<char>(seed >> 24);
        }
        texts.push_back(t);
    }
    return texts;
}

class BadInput : public TablesTest {};

TEST_F(BadInput, ChecksAnswerZeroOrEight)
{
    using Check = std::function<int(const std::string&)>;
    // The names appear only in failure messages. Checks that take a second argument get a fixed
    // one, and fCheckIDSpeakTime is fed the bad text on each side in turn.
    const std::vector<std::pair<const char*, Check>> checks = {
        {"macro functions", [](const std::string& t) { return Init_Macros::fCheckMacroFunctions(t); }},
        {"subset range", [](const std::string& t) { return Init_Macros::fCheckMacroSubsetRange(t); }},
        {"vocab words", [](const std::string& t) { return Init_IDs::fCheckVocabWords(t); }},
        {"voice id", [](const std::string& t) { return Init_IDs::fCheckVoiceID(t); }},
        {"message macro", [](const std::string& t) { return Init_IDs::fCheckMessageMacro(t); }},
        {"cw chars", [](const std::string& t) { return Init_IDs::fCheckCWChars(t); }},
        {"cw id", [](const std::string& t) { return Init_IDs::fCheckCWID(t); }},
        {"dtmf memory", [](const std::string& t) { return Init_DTMF::fCheckDTMFMemory(t); }},
        {"day", [](const std::string& t) { return Init_Scheduler::fCheckDayOfWeek(t); }},
        {"month", [](const std::string& t) { return Init_Scheduler::fCheckMonth(t); }},
        {"hour", [](const std::string& t) { return Init_Scheduler::fCheckStartHour(t); }},
        {"week", [](const std::string& t) { return Init_Scheduler::fCheckWeekOfMonth(t); }},
        {"digits", [](const std::string& t) { return Init_Alarms_Remote::fCheckDigitsOnly(t, 1); }},
        {"ctcss code", [](const std::string& t) { return Init_Alarms_Remote::fCheckMemoryCTCSSCode(t, 1); }},
        {"ctcss mode", [](const std::string& t) { return Init_Alarms_Remote::fCheckMemoryCTCSSMode(t, 1); }},
        {"radio mode", [](const std::string& t) { return Init_Alarms_Remote::fCheckMemoryRadioMode(t, 1); }},
        {"trip", [](const std::string& t) { return Init_Analog::fCheckTripValue(t); }},
        {"speak time value", [](const std::string& t) { return Init_Timers::fCheckIDSpeakTime(t, "5"); }},
        {"speak time minutes", [](const std::string& t) { return Init_Timers::fCheckIDSpeakTime("60", t); }},
    };
    // Every text goes through every check; any return other than 0 or 8, or any exception, fails
    // the test.
    for (const auto& text : NastyTexts())
        for (const auto& [name, check] : checks) {
            const int r = check(text);
            EXPECT_TRUE(r == 0 || r == 8) << name << " gave " << r;
        }
}

TEST_F(BadInput, LookUpsAnswerARowOrMinusOneAndTextsStayBounded)
{
    using Index = std::function<int(const std::string&)>;
    // Each look-up is paired with its row count, and a result must be -1 or a row from 1 to that
    // count. For example, fDTMFDigitCode may answer only -1 or 1 to 16.
    const std::vector<std::pair<Index, int>> indexes = {
        {[](const std::string& t) { return Init_Macros::fFunctionIndex(t); }, 970},
        {[](const std::string& t) { return Init_Macros::fPortSelectionIndex(t, 2); }, 9},
        {[](const std::string& t) { return Init_IDs::fVocabIndex(t); }, 257},
        {[](const std::string& t) { return Init_IDs::fCWCharIndex(t); }, 43},
        {[](const std::string& t) { return Init_IDs::fIDExtrasIndex(t); }, 12},
        {[](const std::string& t) { return Init_DTMF::fDTMFDigitCode(t); }, 16},
        {[](const std::string& t) { return Init_Alarms_Remote::fRadioTypeIndex(t); }, 8},
        {[](const std::string& t) { return Init_Timers::fTailMessageNumIndex(t); }, 4},
    };
    for (const auto& text : NastyTexts()) {
        for (const auto& [index, rows] : indexes) {
            const int r = index(text);
            EXPECT_TRUE(r == -1 || (r >= 1 && r <= rows)) << r;
        }
        // Reverse look-ups and counts must stay small and non-negative whatever they are given,
        // even for the 70000-character text.
        EXPECT_LE(Init_IDs::fVocabCodeWord(text).size(), 16u);
        EXPECT_LE(Init_IDs::fCWCodeChar(text).size(), 10u);
        EXPECT_LE(Init_DTMF::fDTMFCodeDigit(text).size(), 1u);
        EXPECT_GE(Init_Macros::fMacroSlotCount(text), 0);
        EXPECT_GE(Init_IDs::fCountWords(text), 0);
        EXPECT_GE(Init_DTMF::fCountDTMFDigits(text), 0);
        (void)Init_Macros::fDescribeMacro(text);
        // Normal forms hold no blank at an end and no doubled blank.
        for (const std::string& normal : {Init_Macros::fNormalizeMacro(text), Init_IDs::fNormalizeWordList(text),
                                          Init_DTMF::fSpaceDTMFDigits(text)}) {
            // Empty results are skipped because front() and back() are undefined on an empty
            // string.
            if (normal.empty() || normal == "NONE STORED")
                continue;
            EXPECT_NE(normal.front(), ' ');
            EXPECT_NE(normal.back(), ' ');
            EXPECT_EQ(normal.find("  "), std::string::npos);
        }
    }
}

} // namespace
