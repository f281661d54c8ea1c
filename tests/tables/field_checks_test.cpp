// Remote-base memory fields, meter trip values and the pending-ID speech time.
#include "table_fakes.h"

#include "tables/init_alarms_remote.h"
#include "tables/init_analog.h"
#include "tables/init_timers.h"

namespace {

// An empty fixture over TablesTest, so these tests share its fixture under their own suite name.
class FieldChecks : public TablesTest {};

// Every check answers 0 to accept and 8 to reject. Per the cases, a trip value is an optional
// single A or a, followed by digits from 0 to 35000. Leading zeros count as nothing, so thirty
// zeros then 35000 passes, while thirty nines is rejected and must not wrap into range.
TEST_F(FieldChecks, TripValue)
{
    const struct {
        const char* text;
        int result;
        // clang-format off
    } cases[] = {
        {"A", 8},      {"a", 8},      {"A0", 0},     {"a0", 0},     {"A35000", 0}, {"35000", 0},
        {"35001", 8},  {"A35001", 8}, {"AA5", 8},    {"-5", 8},     {"", 8},       {"0", 0},
        {" 5", 8},     {"A 5", 8},    {"5A", 8},     {"B5", 8},     {"1.5", 8},
        {"000000000000000000000000035000", 0}, {"999999999999999999999999999999", 8},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Init_Analog::fCheckTripValue(c.text), c.result) << '"' << c.text << '"';
}

// The speech time in seconds must fit in the minutes times 60: with "2" the bound is 120, with
// "1.5" it is 90, and with "7.65" it is 459. Minutes of "0" or a huge number leave 15300 as the
// only ceiling. Blanks around the minutes are accepted, while empty, non-numeric or negative
// minutes reject.
TEST_F(FieldChecks, SpeechTimeFitsThePendingIDTime)
{
    const struct {
        const char* value;
        const char* minutes;
        int result;
        // clang-format off
    } cases[] = {
        {"120", "2", 0},      {"121", "2", 8},      {"15300", "0", 0},  {"15301", "0", 8},
        {"NONE", "5", 0},     {"0", "0", 0},        {"", "5", 8},       {"abc", "5", 8},
        {"300", "5", 0},      {"301", "5", 8},      {"120", "", 8},     {"120", "x", 8},
        {"120", " 2 ", 0},    {"90", "1.5", 0},     {"91", "1.5", 8},   {"15300", "999999999999999999999", 0},
        {"15301", "9999", 8}, {"1", "-1", 8},   {"459", "7.65", 0}, {"460", "7.65", 8},
        // a pending-ID timer that is switched off sets no bound
        {"120", "NONE", 0},   {"15300", "NONE", 0}, {"NONE", "NONE", 0}, {"15301", "NONE", 8},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Init_Timers::fCheckIDSpeakTime(c.value, c.minutes), c.result)
            << '"' << c.value << "\" in \"" << c.minutes << '"';
}

TEST_F(FieldChecks, RemoteBaseMemoryFields)
{
    using Check = int (*)(std::string_view, int);
    const struct {
        const char* name;
        Check check;
        std::vector<std::string> valid;
        std::vector<std::string> invalid;
    } cases[] = {
        {"frequency",
         Init_Alarms_Remote::fCheckDigitsOnly,
         {"0", "146520", std::string(40, '9')},
         {"", "146.520", "NONE", " 1", "1-2"}},
        {"CTCSS code", Init_Alarms_Remote::fCheckMemoryCTCSSCode, {"NONE", "0", "49", "07"}, {"50", "", "none", "-1"}},
        {"CTCSS mode", Init_Alarms_Remote::fCheckMemoryCTCSSMode, {"NONE", "0", "2"}, {"3", "", "NONE "}},
        {"radio mode", Init_Alarms_Remote::fCheckMemoryRadioMode, {"NONE", "1", "5"}, {"0", "6", ""}},
    };
    for (const auto& c : cases) {
        // Each text goes through memory 1 and memory 40, so the accepted set must be the same for
        // both memory numbers. Frequency takes any run of digits, even 40 long. The CTCSS code,
        // CTCSS mode and radio mode take exact upper-case NONE or a number in 0..49, 0..2 and 1..5
        // respectively.
        for (int memory : {1, 40}) {
            for (const auto& text : c.valid)
                EXPECT_EQ(c.check(text, memory), 0) << c.name << " \"" << text << "\" memory " << memory;
            for (const auto& text : c.invalid)
                EXPECT_EQ(c.check(text, memory), 8) << c.name << " \"" << text << "\" memory " << memory;
        }
    }
}

} // namespace
