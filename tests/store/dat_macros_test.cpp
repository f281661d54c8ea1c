// Macros, codes, port permissions, receiver and message macros on loading;
// the conversion of the old three-digit format.
#include "dat_load_case.h"

using namespace DatTesting;
using namespace Declarations;

namespace {

// Builds the three-line report entry with the received value in single quotes. Port restrictions,
// receiver macros, messages and the short macro code are reported this way, so an empty value
// shows as ''.
std::string quoted(const std::string& first, const std::string& received, const std::string& def)
{
    return entry(first, "Value received is '" + received + "'", "Value has been defaulted to " + def);
}
// Builds the same entry without quotes, which is how macro lists and the normal and extended codes
// are reported. An empty received value leaves the second line ending in a blank.
std::string bare(const std::string& first, const std::string& received, const std::string& def)
{
    return entry(first, "Value received is " + received, "Value has been defaulted to " + def);
}

// Marks the external EEPROM as fitted. Without it, extended macros, their codes and a port
// permission such as 95 are held empty and never reported.
const Change withEEPROM{"Version", "HasEEPROM", "1"};
// A marker of 7.37 is held as 737, below the 738 that the first test treats as the new format, so
// the macros are read in the old three-digit form and converted.
const Change oldFormat{"Version", "Converted", "7.37"};

// Text of the OK notice shown once for each converted macro list; the range names the list: 1-40
// for normal macros, 41-90 for short ones and 91-105 for extended ones.
std::string conversionBox(const std::string& range)
{
    return "Verivi has automatically updated Macro Functions " + range
        + " to the new format\r\n\r\n          PLEASE SAVE YOUR DAT FILE TO WRITE THESE UPDATED FUNCTIONS"
          "                                     NUMBERS BEFORE PROCEEDING";
}

} // namespace

TEST_F(DatGroupTest, MacroListsAndCodes)
{
    // A case with entries has its summary box answered No. A defaulted code is 1090 followed by
    // the macro's overall number: code 7 gives 10907, short code 1 is macro 41 and gives 109041,
    // and extended code 15 is macro 105 and gives 1090105. Runs of blanks collapse to one and
    // lower-case codes are raised; a short macro takes six functions and an extended one twenty.
    run({
        {"blanks brought to one", {{"Macros", "Macro(3)", "1   45  901"}}, {}, {{"Macro", 3, "1 45 901"}}},
        {"none", {{"Macros", "Macro(3)", "none"}}, {}, {{"Macro", 3, "NONE STORED"}}},
        {"marker 738 is the new format",
         {{"Version", "Converted", "738"}, {"Macros", "Macro(3)", "1  45 901"}},
         {},
         {{"Macro", 3, "1 45 901"}}},
        {"missing", {{"Macros", "Macro(4)", std::nullopt}}, {}, {{"Macro", 4, "NONE STORED"}}},
        {"invalid function",
         {{"Macros", "Macro(3)", "1  255"}},
         {bare("Macros: Macro Number 3: Contains invalid macro functions -- DAT item: Macro(3)", "1 255",
               "NONE STORED")},
         {{"Macro", 3, "NONE STORED"}}},
        {"short macro over its six slots",
         {{"Macros", "ShortMacro(2)", "1 2 3 4 5 6 7"}},
         {bare("Macros: Macro Number 2: Exceeds allowed number of macro functions -- DAT item: ShortMacro(2)",
               "1 2 3 4 5 6 7", "NONE STORED")},
         {{"ShortMacro", 2, "NONE STORED"}}},
        {"short macro of six slots",
         {{"Macros", "ShortMacro(2)", "1 2 3 4 5 6"}},
         {},
         {{"ShortMacro", 2, "1 2 3 4 5 6"}}},
        {"short macro with an invalid function",
         {{"Macros", "ShortMacro(9)", "255"}},
         {bare("Macros: Macro Number 9: Contains invalid macro functions -- DAT item: ShortMacro(9)", "255",
               "NONE STORED")}},
        {"extended macros need the EEPROM",
         {{"Macros", "ExtendedMacro(2)", "1 255"}},
         {},
         {{"ExtendedMacro", 2, ""}, {"ExtendedMacroCode", 2, ""}}},
        {"extended macro with an invalid function",
         {withEEPROM, {"Macros", "ExtendedMacro(2)", "1 255"}},
         {bare("Macros: Macro Number 92: Contains invalid macro functions -- DAT item: ExtendedMacro(2)", "1 255",
               "NONE STORED")}},
        {"extended macro over its twenty slots",
         {withEEPROM, {"Macros", "ExtendedMacro(2)", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21"}},
         {bare("Macros: Macro Number 2: Exceeds allowed number of macro functions -- DAT item: ExtendedMacro(2)",
               "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21", "NONE STORED")}},
        {"missing extended macro",
         {withEEPROM, {"Macros", "ExtendedMacro(5)", std::nullopt}},
         {},
         {{"ExtendedMacro", 5, "NONE STORED"}}},
        {"lower-case code", {{"Macros", "MacroCode(7)", "12ab"}}, {}, {{"MacroCode", 7, "12AB"}}},
        {"code of nine digits",
         {{"Macros", "MacroCode(7)", "123456789"}},
         {bare("Macros: Macro Number 7: Code not valid -- DAT item: MacroCode(7)", "123456789", "10907")},
         {{"MacroCode", 7, "10907"}}},
        {"empty short code",
         {{"Macros", "ShortMacroCode(1)", ""}},
         {quoted("Macros: Macro Number 41 (Short Macro 1): Code not valid -- DAT item: ShortMacroCode(1)", "",
                 "109041")},
         {{"ShortMacroCode", 1, "109041"}}},
        {"empty extended code",
         {withEEPROM, {"Macros", "ExtendedMacroCode(15)", ""}},
         {bare("Macros: Macro Number 105: Code not valid -- DAT item: ExtendedMacroCode(15)", "", "1090105")},
         {{"ExtendedMacroCode", 15, "1090105"}}},
    });
}

// A port permission defaults to 123 for the values 21 at port 50, 0 and 99, and a receiver macro
// defaults to 90 but keeps NONE. A message is upper-cased and its blanks collapsed, but it becomes
// NONE STORED when empty or ten words long. Messages above 40 stay empty while the baseline has no
// clock board.
TEST_F(DatGroupTest, PortPermissionsReceiverAndMessageMacros)
{
    run({
        {"ports out of order",
         {{"Macros", "PortToAllow(50)", "21"}},
         {quoted("Macros: Port Restrictions: Port 50 not valid -- DAT item: PortToAllow(50)", "21", "123")},
         {{"PortToAllow", 50, "123"}}},
        {"none codes of other kinds",
         {{"Macros", "PortToAllow(1)", "0"}, {"Macros", "PortToAllow(2)", "99"}},
         {quoted("Macros: Port Restrictions: Port 1 not valid -- DAT item: PortToAllow(1)", "0", "123"),
          quoted("Macros: Port Restrictions: Port 2 not valid -- DAT item: PortToAllow(2)", "99", "123")}},
        {"port of an extended macro without EEPROM",
         {{"Macros", "PortToAllow(95)", "21"}},
         {},
         {{"PortToAllow", 95, ""}}},
        {"port of an extended macro with EEPROM",
         {withEEPROM, {"Macros", "PortToAllow(95)", "13"}},
         {},
         {{"PortToAllow", 95, "13"}}},
        {"receiver macros",
         {{"Macros", "RcvMacroActive(1)", "NONE"},
          {"Macros", "RcvMacroActive(3)", "0"},
          {"Macros", "RcvMacroInactive(3)", "106"}},
         {quoted("Macros: Port 3 RcvMacroActive not valid -- DAT item: RcvMacroActive(3)", "0", "90"),
          quoted("Macros: Port 3 RcvMacroInactive not valid -- DAT item: RcvMacroInactive(3)", "106", "90")},
         {{"RcvMacroActive", 1, "NONE"}, {"RcvMacroActive", 3, "90"}, {"RcvMacroInactive", 3, "90"}}},
        {"report order: permissions, receiver macros, then messages",
         {{"MessageMacros", "MessageMacro(1)", ""},
          {"Macros", "RcvMacroInactive(1)", "0"},
          {"Macros", "PortToAllow(90)", "0"}},
         {quoted("Macros: Port Restrictions: Port 90 not valid -- DAT item: PortToAllow(90)", "0", "123"),
          quoted("Macros: Port 1 RcvMacroInactive not valid -- DAT item: RcvMacroInactive(1)", "0", "90"),
          quoted("Message: Number 1 not valid -- DAT item: MessageMacro(1)", "", "NONE STORED")}},
        {"messages in normal form",
         {{"MessageMacros", "MessageMacro(3)", "one   two"}},
         {},
         {{"MessageMacro", 3, "ONE TWO"}}},
        {"empty message",
         {{"MessageMacros", "MessageMacro(5)", ""}},
         {quoted("Message: Number 5 not valid -- DAT item: MessageMacro(5)", "", "NONE STORED")},
         {{"MessageMacro", 5, "NONE STORED"}}},
        {"message of ten words",
         {{"MessageMacros", "MessageMacro(6)", "ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE"}},
         {quoted("Message: Number 6 not valid -- DAT item: MessageMacro(6)", "ONE ONE ONE ONE ONE ONE ONE ONE ONE ONE",
                 "NONE STORED")}},
        {"messages above 40 without the clock board",
         {{"MessageMacros", "MessageMacro(50)", "bad bad"}},
         {},
         {{"MessageMacro", 50, ""}}},
    });
    // After the loop the store holds only the last case, so the Changed mark that the
    // receiver-macros case set on port 3 must not survive into a later load.
    EXPECT_EQ(store.RcvMacroInactiveChanged[3], 0); // the last load defaulted nothing
}

TEST_F(DatGroupTest, AnEmptyReceiverMacroIsMarkedForSending)
{
    // Both values are defaulted and marked Changed for sending, yet only one entry is made, so the
    // summary box is answered No once.
    load({{"Macros", "RcvMacroActive(2)", ""}, {"Macros", "RcvMacroInactive(1)", "200"}}, true);
    EXPECT_EQ(store.RcvMacroActive[2], "90");
    EXPECT_EQ(store.RcvMacroActiveChanged[2], Changed);
    EXPECT_EQ(store.RcvMacroInactiveChanged[1], Changed);
    EXPECT_EQ(store.RcvMacroActiveChanged[1], 0);
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(DatGroupTest, EmptyMessagesAboveFortyAreNoneStoredWithTheClockBoard)
{
    // A quiet file for the larger equipment: an empty one loaded and saved.
    std::string version = quietVersion;
    // The clock board lets messages above 40 be read.
    version.replace(version.find("HasRTC=0"), 8, "HasRTC=1");
    writeDat(version);
    {
        AnswerNo quiet;
        FileLoad();
    }
    // This first load and save leaves a file with every key present, so the edits below work on a
    // full file: message 50 is blanked and message 70 removed.
    ASSERT_TRUE(FileWrite());
    IniFile::Document doc = IniFile::Document::parse(datBytes());
    doc.set("MessageMacros", "MessageMacro(50)", "");
    doc.remove("MessageMacros", "MessageMacro(70)");
    writeDat(doc.serialize());
    ScriptedDialogs d;
    FileLoad();
    // Neither edit gives an entry: above 40, an empty or missing message becomes NONE STORED
    // silently, whereas the empty message 5 in the earlier test is reported.
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(store.MessageMacro[50], "NONE STORED");
    EXPECT_EQ(store.MessageMacro[70], "NONE STORED");
}

TEST_F(DatGroupTest, OldFormatMacrosAreConvertedWithOneBoxPerList)
{
    // Two OK notices come first, for the normal list (Macro 3) and the short list (ShortMacro 7).
    // The summary box for the single entry is then answered No.
    load({oldFormat,
          {"Macros", "Macro(3)", "001 045 123"},
          {"Macros", "ShortMacro(7)", "001 010"},
          {"Macros", "Macro(5)", std::nullopt}},
         true, 2);
    // In normal form at once: no blank after the last number.
    EXPECT_EQ(store.Macro[3], "1 45 123");
    EXPECT_EQ(store.ShortMacro[7], "1 10");
    // A missing macro normalises to "NONE STORED", which the conversion then
    // cuts into pieces that are no functions; a stored "NONE STORED" is
    // taken as it is.
    EXPECT_EQ(
        entries(),
        std::vector<std::string>{bare("Macros: Macro Number 5: Contains invalid macro functions -- DAT item: Macro(5)",
                                      "NON ST RED", "NONE STORED")});
    // The entry shows the pieces the conversion cut from NONE STORED (NON, ST and RED), and the
    // macro is then defaulted back.
    EXPECT_EQ(store.Macro[5], "NONE STORED");
    std::vector<std::string> texts;
    for (const ShownBox& b : boxes)
        texts.push_back(b.text);
    // There are two conversion notices and the summary box; without the EEPROM the extended list
    // gives no notice.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], conversionBox("1-40"));
    EXPECT_EQ(boxes[0].style, Dialogs::OKOnly);
    EXPECT_EQ(boxes[0].title, ""); // no title of its own
    EXPECT_EQ(texts[1], conversionBox("41-90"));
    EXPECT_EQ(boxes[2].title, "DAT File Errors");

    // After a save the file is in the new format, loads unchanged and saves
    // back byte for byte.
    ASSERT_TRUE(FileWrite());
    EXPECT_EQ(fileValue("Macros", "Macro(3)"), "1 45 123");
    const std::string saved = datBytes();
    // The reload must take the saved file as the new format, converting and reporting nothing;
    // saving again then reproduces the same bytes.
    ScriptedDialogs d;
    FileLoad();
    EXPECT_EQ(store.Macro[3], "1 45 123");
    EXPECT_TRUE(entries().empty());
    ASSERT_TRUE(FileWrite());
    EXPECT_EQ(datBytes(), saved);
}

TEST_F(DatGroupTest, OldFormatExtendedMacrosConvertOnlyWithTheEEPROM)
{
    std::vector<Change> file = {oldFormat, withEEPROM, {"Macros", "ExtendedMacro(1)", "001 002"}};
    // No entry is expected, so the summary box is not answered.
    load(file, false);
    EXPECT_TRUE(entries().empty()) << entries().front();
    EXPECT_EQ(store.ExtendedMacro[1], "1 2");
    EXPECT_EQ(store.ExtendedMacro[2], "NONE STORED"); // missing: no conversion, no entry
    // With only an extended macro in the old form, the single notice names the range 91-105.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, conversionBox("91-105"));
}
