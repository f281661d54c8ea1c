/*
 * Unit tests of the converter's parts in tarnex. They cover the function renumbering table,
 * ConvertMacroCodes on whole macro texts, the copy's file name, the normalised conversion marker
 * and its 766 threshold, and MakeCopy's byte copy and failures.
 */
#include "converter/tarnex.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarnex;

TEST(Renumbering, EveryMovedFunctionGetsItsNewNumber)
{
    struct Pair {
        long read;
        long written;
    };
    // In this table, 87..94 move to 331..338. 95..101 drop by 3 to 92..98, 102..108 drop by 2 to
    // 100..106, and 109..115 drop by 1 to 108..114. 331..333 go back to 87..89, and 336..338 go to
    // 698..700.
    const Pair moved[] = {
        {87, 331},  {88, 332},  {89, 333},  {90, 334},  {91, 335},  {92, 336},  {93, 337},  {94, 338},  {95, 92},
        {96, 93},   {97, 94},   {98, 95},   {99, 96},   {100, 97},  {101, 98},  {102, 100}, {103, 101}, {104, 102},
        {105, 103}, {106, 104}, {107, 105}, {108, 106}, {109, 108}, {110, 109}, {111, 110}, {112, 111}, {113, 112},
        {114, 113}, {115, 114}, {331, 87},  {332, 88},  {333, 89},  {336, 698}, {337, 699}, {338, 700},
    };
    for (Pair p : moved) {
        EXPECT_EQ(Renumbered(p.read), p.written) << p.read;
        EXPECT_EQ(ConvertMacroCodes(std::to_string(p.read)), " " + std::to_string(p.written)) << p.read;
    }
    // Numbers bordering the moved ranges, and the targets 698 and 700, map to nullopt.
    // ConvertMacroCodes writes such a number back unchanged, adding only the leading blank.
    for (long kept : {0L, 1L, 86L, 116L, 330L, 334L, 335L, 339L, 697L, 698L, 700L, 1005L}) {
        EXPECT_EQ(Renumbered(kept), std::nullopt) << kept;
        EXPECT_EQ(ConvertMacroCodes(std::to_string(kept)), " " + std::to_string(kept)) << kept;
    }
}

TEST(ConvertMacroCodes, RenumbersWholeTextsOrLeavesThemAsRead)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A text converts only as a whole: each token must be uppercase NONE, STORED-like words, or a
    // plain decimal number. A single bad token leaves the whole text as read, with no leading
    // blank. Bad tokens include lowercase, an exponent, a tab, a lone sign, two points, or an
    // empty token from a doubled, leading or trailing blank. "087", "87.0", "87." and "+87" all
    // count as 87, while 87.5 and -87 are kept as written.
    const Case cases[] = {
        {"87 95 102 109 331 336 334", " 331 92 100 108 87 698 334"},
        {"NONE STORED", " NONE STORED"},
        {"87 NONE", " 331 NONE"},
        // a renumbered function is not looked up again
        {"331 87", " 87 331"},
        {"087 87.0 87. +87", " 331 331 331 331"},
        {"87.5 -87 0 1005", " 87.5 -87 0 1005"},
        {"99999999999999999999999 87", " 99999999999999999999999 331"},
        // left exactly as read
        {"", ""},
        {"87  95", "87  95"},
        {"87 95 ", "87 95 "},
        {" 87", " 87"},
        {"87 ABC", "87 ABC"},
        {"87 none", "87 none"},
        {"87 1E2", "87 1E2"},
        {"87 9.5.1", "87 9.5.1"},
        {"87 -", "87 -"},
        {"87\t95", "87\t95"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertMacroCodes(c.in), c.out) << '"' << c.in << '"';
}

TEST(CopyName, ConvertedIsPutInPlaceOfTheLastFourCharacters)
{
    struct Case {
        const char* chosen;
        const char* copy;
    };
    // The last four characters are dropped whatever they are. They are counted as characters, not
    // bytes, so ".DAT" becomes "_converted.dat" and "ab€é" loses all four.
    const Case cases[] = {
        {"/x/club.dat", "/x/club_converted.dat"},
        {"/x/club.DAT", "/x/club_converted.dat"},
        {"/x/club_converted.dat", "/x/club_converted_converted.dat"},
        {"/x/my.club.dat", "/x/my.club_converted.dat"},
        // characters, not bytes: "\u20ac" and "\u00e9" are one character each
        {"/x/ab\u20ac\u00e9", "/x/_converted.dat"},
        {"/x/r\u00e9p.dat", "/x/r\u00e9p_converted.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyName(c.chosen), c.copy) << c.chosen;
}

TEST(ConversionMarker, NormalisedAsTheDatReaderHoldsItAndConvertedFrom766)
{
    struct Case {
        std::string stored;
        const char* marker;
        bool converted;
    };
    // The stored value's digits are kept with the decimal point removed. So 7.66 and 766 both give
    // 766, while 7.7 gives 77, which is below 766 and so is not treated as converted. Text with no
    // leading number gives 0. Very large values keep their exponent form, and even a 400-digit
    // value gives a marker that counts as converted.
    const Case cases[] = {
        {"", "0", false},
        {"abc", "0", false},
        {"0", "0", false},
        {"738", "738", false},
        {"7.38", "738", false},
        {"765", "765", false},
        {"7.65", "765", false},
        {"766", "766", true},
        {"7.66", "766", true},
        {"7.660", "766", true},
        {"0.0766", "00766", true},
        {"766abc", "766", true},
        {"770", "770", true},
        {"7.7", "77", false},
        {"-770", "-770", false},
        {"1000000", "1e+06", true},
        {"99999999999999999999999999", "1e+26", true},
        {std::string(400, '9'), "17976931348623157e+308", true},
    };
    for (const Case& c : cases) {
        std::string marker = ConversionMarker(c.stored);
        EXPECT_EQ(marker, c.marker) << c.stored;
        // IsAlreadyConverted is given the normalised marker, not the stored text.
        EXPECT_EQ(IsAlreadyConverted(marker), c.converted) << c.stored;
    }
}

TEST(MakeCopy, CopiesByteForByteOverAnEarlierCopy)
{
    TempFolder dir;
    // LF, CRLF and lone CR line ends plus a non-ASCII byte show that MakeCopy copies raw bytes,
    // with no change to line ends or encoding.
    const std::string bytes = "[Version]\nConverted=738\r\n[Macros]\rMacro(1)=87 \xE9\r\n";
    dir.write("club.dat", bytes);
    dir.write("club_converted.dat", "an earlier copy");
    std::string why;
    ASSERT_TRUE(MakeCopy(dir.file("club.dat"), dir.file("club_converted.dat"), &why)) << why;
    EXPECT_EQ(dir.read("club_converted.dat"), bytes);
    EXPECT_EQ(dir.read("club.dat"), bytes);
}

TEST(MakeCopy, FailsWithAReasonWhenTheCopyCannotBeMade)
{
    TempFolder dir;
    dir.write("club.dat", "[Version]\r\n");
    dir.write("locked_converted.dat", "keep me");
    ::chmod(dir.file("locked_converted.dat").c_str(), 0444);
    std::filesystem::create_directories(dir.file("folder_converted.dat/inside"));

    struct Case {
        std::string from;
        std::string to;
    };
    // A missing source, a read-only target, a directory at the target path and a missing parent
    // folder must each fail with a non-empty reason. The locked copy must stay untouched, and a
    // missing source must leave no target behind.
    const Case cases[] = {
        {dir.file("missing.dat"), dir.file("missing_converted.dat")},
        {dir.file("club.dat"), dir.file("locked_converted.dat")},
        {dir.file("club.dat"), dir.file("folder_converted.dat")},
        {dir.file("club.dat"), dir.file("no/such/folder/club_converted.dat")},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(MakeCopy(c.from, c.to, &why)) << c.to;
        EXPECT_FALSE(why.empty()) << c.to;
    }
    EXPECT_EQ(dir.read("locked_converted.dat"), "keep me");
    EXPECT_FALSE(dir.exists("missing_converted.dat"));
}
