// Analog channels, meter alarms, remote-base setup and memories on loading.
#include "dat_item_cases.h"
#include "dat_load_case.h"

#include <algorithm>

using namespace DatTesting;

namespace {

// Builds the report entry for an item that failed: its heading line, the value received and the
// value it was defaulted to.
std::string error(const std::string& first, const std::string& received, const std::string& def)
{
    return entry(first, "Value received is '" + received + "'", "Value has been defaulted to " + def);
}

// Heading prefixes shared by the meter alarm entries and by the remote base memory entries.
const std::string alarmLabel = "Analog: Reference / Meter Alarms: Alarm Number: ";
const std::string memories = "Logic Alarms/R Base: Remote Base Memories: Memory Number ";

} // namespace

// Each case names the items written to the DAT file by section, key and value, the report entries
// expected, and the store values expected by field and index, with index 0 for a single item such
// as Vref. Meter values run up to 32767, so 32768 is defaulted to 0, and NONE is not a meter
// value. The reference voltage keeps NONE, but 600 is cut to 500.
TEST_F(DatGroupTest, AnalogChannelsAndMeterAlarms)
{
    // Meter number 0 turns the alarm off silently, leaving type 0 and meter 1. Trip values that
    // start with a minus sign or a lower-case a are both held as A250, and 35001 is too high.
    // Macro numbers are held with two digits, 7 as 07 and NONE as 00, up to 105; 106 falls back to
    // 90.
    run({
        {"unknown meter type",
         {{"Analog", "Meter(2)", "7"}},
         {error("Analog: Ch 2: Meter Type not valid -- DAT item: Meter(2)", "7", "0")},
         {{"Meter", 2, "0"}}},
        {"meter value above range",
         {{"Analog", "RealHigh(8)", "32768"}},
         {error("Analog: Ch 8: Actual High Value not valid -- DAT item: RealHigh(8)", "32768", "0")},
         {{"RealHigh", 8, "0"}}},
        {"meter value NONE",
         {{"Analog", "MeterLow(1)", "NONE"}},
         {error("Analog: Ch 1: Meter Low Value not valid -- DAT item: MeterLow(1)", "NONE", "0")},
         {{"MeterLow", 1, "0"}}},
        {"meter values kept",
         {{"Analog", "RealLow(3)", "32767"}, {"Analog", "MeterHigh(3)", "0"}},
         {},
         {{"RealLow", 3, "32767"}, {"MeterHigh", 3, "0"}}},
        {"missing channel value",
         {{"Analog", "RealLow(4)", std::nullopt}},
         {error("Analog: Ch 4: Actual Low Value not valid -- DAT item: RealLow(4)", "", "0")}},
        {"reference NONE", {{"Analog", "Vref", "NONE"}}, {}, {{"Vref", 0, "NONE"}}},
        {"reference too high",
         {{"Analog", "Vref", "600"}},
         {error("Analog: Reference / Meter Alarms: Reference Voltage not valid -- DAT item: Vref", "600", "500")},
         {{"Vref", 0, "500"}}},
        {"channel 0 disables the alarm",
         {{"Analog", "MeterAlarmType(3)", "2"}, {"Analog", "MeterNum(3)", "0"}},
         {},
         {{"MeterAlarmType", 3, "0"}, {"MeterNum", 3, "1"}}},
        {"empty alarm items take their values silently",
         {{"Analog", "MeterAlarmType(6)", std::nullopt},
          {"Analog", "MeterNum(6)", ""},
          {"Analog", "MeterSetPoint(6)", std::nullopt},
          {"Analog", "MeterMacro(6)", std::nullopt}},
         {},
         {{"MeterAlarmType", 6, "0"}, {"MeterNum", 6, "1"}, {"MeterSetPoint", 6, "0"}, {"MeterMacro", 6, "90"}}},
        {"bad alarm type and channel",
         {{"Analog", "MeterAlarmType(2)", "3"}, {"Analog", "MeterNum(2)", "9"}},
         {error(alarmLabel + "2: Alarm Type not valid -- DAT item: MeterAlarmType(2)", "3", "0"),
          error(alarmLabel + "2: Meter Number not valid -- DAT item: MeterNum(2)", "9", "1")}},
        {"negative trip values",
         {{"Analog", "MeterSetPoint(4)", "-250"}, {"Analog", "MeterSetPoint(5)", "a250"}},
         {},
         {{"MeterSetPoint", 4, "A250"}, {"MeterSetPoint", 5, "A250"}}},
        {"trip value too high",
         {{"Analog", "MeterSetPoint(4)", "35001"}},
         {error(alarmLabel + "4: Trip Value is not valid -- DAT item: MeterSetPoint(4)", "35001", "0")},
         {{"MeterSetPoint", 4, "0"}}},
        {"macro numbers in two-digit form",
         {{"Analog", "MeterMacro(1)", "7"}, {"Analog", "MeterMacro(2)", "NONE"}, {"Analog", "MeterMacro(3)", "105"}},
         {},
         {{"MeterMacro", 1, "07"}, {"MeterMacro", 2, "00"}, {"MeterMacro", 3, "105"}}},
        {"macro out of range",
         {{"Analog", "MeterMacro(5)", "106"}},
         {error(alarmLabel + "5: Macro To Call not valid -- DAT item: MeterMacro(5)", "106", "90")},
         {{"MeterMacro", 5, "90"}}},
    });
}

// RadioType 6 is defaulted to 2. A Yaesu model is held only with radio type 3: with type 1, or
// with the defaulted type, YaesuType 4 becomes 0 without an entry of its own, while type 3 with no
// model is reported and gets 1. The prefix is upper-cased, and six characters are too many, so it
// falls back to A7.
TEST_F(DatGroupTest, RemoteBaseSetup)
{
    const std::string setup = "Logic Alarms/R Base: Remote Base Setup: ";
    // clang-format off
    run({
        {"radio type 6", {{"Remote", "RadioType", "6"}, {"Remote", "YaesuType", "4"}},
         {error(setup + "Radio Type not valid -- DAT item: RadioType", "6", "2")},
         {{"RadioType", 0, "2"}, {"YaesuType", 0, "0"}}},
        {"Yaesu model of another radio", {{"Remote", "RadioType", "1"}, {"Remote", "YaesuType", "4"}}, {},
         {{"RadioType", 0, "1"}, {"YaesuType", 0, "0"}}},
        {"Yaesu radio without model", {{"Remote", "RadioType", "3"}, {"Remote", "YaesuType", std::nullopt}},
         {error(setup + "Yaesu Type not valid -- DAT item: YaesuType", "", "1")}, {{"YaesuType", 0, "1"}}},
        {"Yaesu non-Yaesu model kept", {{"Remote", "RadioType", "3"}, {"Remote", "YaesuType", "0"}}, {},
         {{"YaesuType", 0, "0"}}},
        {"lower-case prefix", {{"Remote", "RemoteBasePrefix", "a7"}}, {}, {{"RemoteBasePrefix", 0, "A7"}}},
        {"prefix too long", {{"Remote", "RemoteBasePrefix", "123456"}},
         {error(setup + "Remote Base Prefix not valid -- DAT item: RemoteBasePrefix", "123456", "A7")},
         {{"RemoteBasePrefix", 0, "A7"}}},
    });
    // clang-format on
}

// Blanks are removed from a frequency. Five digits are padded to 1465202 with only a warning. The
// seventh digit is the offset, so 1470004 becomes 1470002. A letter makes the whole frequency
// default to 1465202, and the entry shows it upper-cased. Eight digits pass whole.
TEST_F(DatGroupTest, RemoteBaseMemories)
{
    // NONE in any case, and the older NONE STORED, mark an empty memory and are held as NONE. Tone
    // codes are held with two digits, 5 as 05, and 50 or an empty code falls back to 10. CTCSS
    // mode 3 or a missing mode becomes 0. Radio mode 0 becomes 4 silently, while 6 gets an entry.
    // Empty fields are reported under a heading that names the Ram_ item. Without the RTC, memory
    // 11 is not read, so FreqString[11] stays empty.
    run({
        {"blanks inside a frequency", {{"Remote", "FreqString(2)", "146 520 3"}}, {}, {{"FreqString", 2, "1465203"}}},
        {"short frequency",
         {{"Remote", "FreqString(3)", "14652"}},
         {"WARNING ONLY\r\n"
          + entry(memories + "3: Frequency less than required number of digits -- DAT item: FreqString(3)",
                  "Value received is '14652'", "Value has been padded to 1465202")},
         {{"FreqString", 3, "1465202"}}},
        {"bad offset digit",
         {{"Remote", "FreqString(4)", "1470004"}},
         {error(memories + "4: Offset not valid -- DAT item: FreqString(4)", "4", "2")},
         {{"FreqString", 4, "1470002"}}},
        {"letter in a frequency",
         {{"Remote", "FreqString(5)", "146520x"}},
         {error(memories + "5: Frequency not valid -- DAT item: FreqString(5)", "146520X", "1465202")},
         {{"FreqString", 5, "1465202"}}},
        {"long frequency passes whole", {{"Remote", "FreqString(6)", "14652021"}}, {}, {{"FreqString", 6, "14652021"}}},
        // An empty memory stays empty.
        {"memory without data",
         {{"Remote", "FreqString(7)", "none"},
          {"Remote", "CTCSS(7)", "NONE"},
          {"Remote", "CTCSSMode(7)", "NONE"},
          {"Remote", "RadioMode(7)", "NONE"}},
         {},
         {{"FreqString", 7, "NONE"}, {"CTCSS", 7, "NONE"}, {"CTCSSMode", 7, "NONE"}, {"RadioMode", 7, "NONE"}}},
        // An erased memory that an older program saved as "NONE STORED" is no
        // memory at 146.520 MHz.
        {"erased memory of an older file",
         {{"Remote", "FreqString(8)", "NONE STORED"},
          {"Remote", "CTCSS(8)", "NONE"},
          {"Remote", "CTCSSMode(8)", "NONE"},
          {"Remote", "RadioMode(8)", "NONE"}},
         {},
         {{"FreqString", 8, "NONE"}, {"CTCSS", 8, "NONE"}, {"CTCSSMode", 8, "NONE"}, {"RadioMode", 8, "NONE"}}},
        {"CTCSS codes",
         {{"Remote", "CTCSS(2)", "5"}, {"Remote", "CTCSS(3)", "50"}, {"Remote", "CTCSS(4)", ""}},
         {error(memories + "3: CTCSS Code not valid -- DAT item: CTCSS(3)", "50", "10"),
          error("Logic Alarms/R Base: Memory Number 4: Ram_CTCSS(4) not valid -- DAT item: CTCSS(4)", "", "10")},
         {{"CTCSS", 2, "05"}, {"CTCSS", 3, "10"}, {"CTCSS", 4, "10"}}},
        {"CTCSS modes",
         {{"Remote", "CTCSSMode(4)", "3"}, {"Remote", "CTCSSMode(5)", std::nullopt}},
         {error(memories + "4: CTCSS Off/En/Dec not valid -- DAT item: CTCSSMode(4)", "3", "0"),
          error("Logic Alarms/R Base: Memory Number 5: Ram_CTCSSMode(5) not valid -- DAT item: CTCSSMode(5)", "", "0")},
         {{"CTCSSMode", 4, "0"}, {"CTCSSMode", 5, "0"}}},
        {"radio modes",
         {{"Remote", "RadioMode(3)", "0"}, {"Remote", "RadioMode(8)", "6"}},
         {error("Logic Alarms/R Base: Memory Number 8: Ram_RadioMode(8) not valid -- DAT item: RadioMode(8)", "6",
                "4")},
         {{"RadioMode", 3, "4"}, {"RadioMode", 8, "4"}}},
        {"memories above ten are not read without the clock board",
         {{"Remote", "FreqString(11)", "bad"}},
         {},
         {{"FreqString", 11, ""}}},
    });
}

// With the clock board the memories above ten are read too; an empty field
// there is reported by its first test, as is an empty radio mode anywhere.
TEST_F(DatGroupTest, EmptyMemoryFieldsFailTheirFirstTest)
{
    // HasRTC=1 turns on the memories above ten. Memory 2 gets an empty radio mode, every field of
    // memory 11 is empty or missing, and memory 12 has a valid frequency to contrast with them.
    load({{"Version", "HasRTC", "1"},
          {"Remote", "RadioMode(2)", ""},
          {"Remote", "FreqString(11)", ""},
          {"Remote", "CTCSS(11)", std::nullopt},
          {"Remote", "CTCSSMode(11)", ""},
          {"Remote", "RadioMode(11)", std::nullopt},
          {"Remote", "FreqString(12)", "1470003"}},
         true);
    // Collects every report entry of the load; has looks one up by its whole text.
    const std::vector<std::string> all = entries();
    const auto has = [&](const std::string& e) { return std::find(all.begin(), all.end(), e) != all.end(); };
    const std::string first = "Logic Alarms/R Base: Memory Number ";
    for (const std::string& e : {
             error(first + "2: Ram_RadioMode(2) not valid -- DAT item: RadioMode(2)", "", "4"),
             error(first + "11: Ram_Freqstring(11) not valid -- DAT item: FreqString(11)", "", "1465202"),
             error(first + "11: Ram_CTCSS(11) not valid -- DAT item: CTCSS(11)", "", "10"),
             error(first + "11: Ram_CTCSSMode(11) not valid -- DAT item: CTCSSMode(11)", "", "0"),
             error(first + "11: Ram_RadioMode(11) not valid -- DAT item: RadioMode(11)", "", "4"),
         })
        EXPECT_TRUE(has(e)) << e;
    // Memories above ten get no short-frequency warning besides, and a good one is kept.
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(),
                      [](const std::string& e) { return e.find("DAT item: FreqString(11)") != std::string::npos; }),
        1);
    // 1470003 has seven digits and an accepted offset, so memory 12 raises no entry at all.
    EXPECT_FALSE(has(error(first + "12: Ram_Freqstring(12) not valid -- DAT item: FreqString(12)", "", "1465202")));
    EXPECT_EQ(Declarations::store.FreqString[12], "1470003");
    // The empty frequency of memory 11 is held as the default 1465202, and the empty radio mode of
    // memory 2 as 4.
    EXPECT_EQ(Declarations::store.FreqString[11], "1465202");
    EXPECT_EQ(Declarations::store.RadioMode[2], "4");
}

// The remote-base memory line joins the tone code and its mode with no
// separator, and the tone form plays the meter number as one key: a longer
// form of the same number is held, and saved, in the form the line takes.
using DatLineFieldForms = DatItemTest;

// Each item writes one value and gives the entries expected and the form held. Leading zeros are
// dropped down to the field's width in the line: CTCSS keeps two digits, so 000 becomes 00 and
// 0049 becomes 49, while the modes and the meter number keep one, so 002 becomes 2. RadioMode 0
// becomes 4 silently, but 00 is reported, as are MeterNum 00 and 09. NONE passes in every field.
TEST_F(DatLineFieldForms, ALongerFormOfANumberIsHeldInTheLinesForm)
{
    const std::string memory1 = memories + "1: ";
    const std::string ramRadioMode = "Logic Alarms/R Base: Memory Number 1: Ram_RadioMode(1) not valid -- DAT item: ";
    run({
        item("Remote", "CTCSS(1)", "000", {}, "00"),
        item("Remote", "CTCSS(1)", "0049", {}, "49"),
        item("Remote", "CTCSS(1)", "007", {}, "07"),
        item("Remote", "CTCSS(1)", "NONE", {}, "NONE"),
        item("Remote", "CTCSS(1)", "0050",
             {error(memory1 + "CTCSS Code not valid -- DAT item: CTCSS(1)", "0050", "10")}, "10"),
        item("Remote", "CTCSSMode(1)", "01", {}, "1"),
        item("Remote", "CTCSSMode(1)", "002", {}, "2"),
        item("Remote", "CTCSSMode(1)", "00", {}, "0"),
        item("Remote", "CTCSSMode(1)", "NONE", {}, "NONE"),
        item("Remote", "CTCSSMode(1)", "03",
             {error(memory1 + "CTCSS Off/En/Dec not valid -- DAT item: CTCSSMode(1)", "03", "0")}, "0"),
        item("Remote", "RadioMode(1)", "01", {}, "1"),
        item("Remote", "RadioMode(1)", "005", {}, "5"),
        item("Remote", "RadioMode(1)", "0", {}, "4"),
        item("Remote", "RadioMode(1)", "NONE", {}, "NONE"),
        item("Remote", "RadioMode(1)", "00", {error(ramRadioMode + "RadioMode(1)", "00", "4")}, "4"),
        item("Remote", "RadioMode(1)", "06", {error(ramRadioMode + "RadioMode(1)", "06", "4")}, "4"),
        item("Analog", "MeterNum(2)", "01", {}, "1"),
        item("Analog", "MeterNum(2)", "008", {}, "8"),
        item("Analog", "MeterNum(2)", "NONE", {}, "NONE"),
        item("Analog", "MeterNum(2)", "00",
             {error(alarmLabel + "2: Meter Number not valid -- DAT item: MeterNum(2)", "00", "1")}, "1"),
        item("Analog", "MeterNum(2)", "09",
             {error(alarmLabel + "2: Meter Number not valid -- DAT item: MeterNum(2)", "09", "1")}, "1"),
    });
}

// What a save wrote loads back as it was, without an entry.
TEST_F(DatLineFieldForms, TheSavedFormsLoadBackUnchanged)
{
    // writeBaseline writes these longer forms. The loop then loads and saves the file twice, and
    // the bytes after the second save must match those after the first.
    writeBaseline({{"Remote", "CTCSS(3)", "000"},
                   {"Remote", "CTCSSMode(3)", "01"},
                   {"Remote", "RadioMode(3)", "005"},
                   {"Analog", "MeterNum(4)", "01"},
                   {"Analog", "MeterAlarmType(5)", "1"},
                   {"Analog", "MeterNum(5)", "NONE"}});
    std::string first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Program state is reset each round, so the second load starts from nothing but the saved
        // file.
        ResetProgramState();
        Declarations::store.DatFilePath = dir.file("test.dat");
        {
            // Any message from the load is absorbed; the report must be empty anyway.
            ScriptedDialogs quiet;
            Declarations::FileLoad();
        }
        ASSERT_TRUE(Declarations::store.FileLoaded);
        EXPECT_TRUE(entries().empty());
        ASSERT_TRUE(Declarations::FileWrite());
        if (round == 0)
            first = datBytes();
    }
    // An empty result means the two saves are identical byte for byte.
    EXPECT_EQ(firstDifference(first, datBytes()), "");
    // The file now holds the line's forms: 000 saved as 00, 01 as 1 and 005 as 5.
    EXPECT_EQ(fileValue("Remote", "CTCSS(3)"), "00");
    EXPECT_EQ(fileValue("Remote", "CTCSSMode(3)"), "1");
    EXPECT_EQ(fileValue("Remote", "RadioMode(3)"), "5");
    EXPECT_EQ(fileValue("Analog", "MeterNum(4)"), "1");
    EXPECT_EQ(fileValue("Analog", "MeterNum(5)"), "NONE");
    // A meter number NONE leaves its alarm enabled, load after load.
    EXPECT_EQ(Declarations::store.MeterAlarmType[5], "1");
}
