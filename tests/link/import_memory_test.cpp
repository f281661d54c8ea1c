// Import of memory-image files made elsewhere, and the line-end conversion
// of the board images.
#include "download_fixture.h"
#include "link/import_memory.h"
#include "shell/caption.h"
#include "shell/download_commands.h"
#include "store/dat_items.h"
#include "store/dat_writer.h"
#include "store/settings_file.h"
#include "store/system_error.h"
#include "tests/shell/shell_doubles.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

using namespace DownloadTesting;
using namespace Declarations;

namespace {

// The minimal DAT file loaded before each import; tests compare it afterwards to show an import
// writes a new file and never rewrites this one.
const std::string OldDat = "[Version]\r\nFirmwareVersion=770\r\nConverted=770\r\nHasRTC=0\r\nHasEEPROM=0\r\n"
                           "HasZE7=0\r\nDVRWrite=0\r\n";

// The end goes after every line, the last included, so {"a", "b"} with "\n" gives "a\nb\n" and an
// empty list gives "".
std::string withEnds(const std::vector<std::string>& lines, const std::string& eol)
{
    std::string out;
    for (const auto& l : lines)
        out += l + eol;
    return out;
}

// The titles of the message boxes in the order they were shown.
std::vector<std::string> titles(const ScriptedDialogs& d)
{
    std::vector<std::string> out;
    for (const auto& b : d.messages())
        out.push_back(b.title);
    return out;
}

// ---- the line-end conversion ------------------------------------------------

class ConvertLinux : public ::testing::Test {
protected:
    TempFolder dir;
    ScriptedDialogs dialogs;
};

// converted defaults to the CRLF form of the four lines, the empty third line included; only the
// binary case sets its own.
struct ConvertCase {
    const char* name;
    std::string bytes;
    std::string converted = "RA0015551234\r\nRS 12A\r\n\r\nRR4\r\n";
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class ConvertLineEnds : public ConvertLinux, public ::testing::WithParamInterface<ConvertCase> {};

// The converted copy is the source path with ".win" appended, which convert_Linux also returns.
// The source stays byte for byte as it was, and no dialog appears.
TEST_P(ConvertLineEnds, KeepEveryLineWithCRLF)
{
    dir.write("ap.mem", GetParam().bytes);

    EXPECT_EQ(Link::convert_Linux(dir.file("ap.mem")), dir.file("ap.mem.win"));

    EXPECT_EQ(dir.read("ap.mem.win"), GetParam().converted);
    EXPECT_EQ(dir.read("ap.mem"), GetParam().bytes);
    EXPECT_TRUE(dialogs.shown().empty());
}

// In the mixed case "\n\r" counts as two line ends and yields the empty line, and the last line
// gets CRLF though it had no end. The binary input is 13 bytes and its output 16, as each of its
// two lines gains a CR (plus an LF after RR4).
INSTANTIATE_TEST_SUITE_P(LineEnds, ConvertLineEnds,
                         ::testing::Values(ConvertCase{"LF", "RA0015551234\nRS 12A\n\nRR4\n"},
                                           ConvertCase{"CRLF", "RA0015551234\r\nRS 12A\r\n\r\nRR4\r\n"},
                                           ConvertCase{"CR", "RA0015551234\rRS 12A\r\rRR4\r"},
                                           ConvertCase{"MixedWithoutLastEnd", "RA0015551234\r\nRS 12A\n\rRR4"},
                                           // Bytes that are no text are copied too: the board decoder
                                           // passes over the lines it cannot use.
                                           ConvertCase{"Binary", std::string("RA001\0\x01\x02\xff\nRR4", 13),
                                                       std::string("RA001\0\x01\x02\xff\r\nRR4\r\n", 16)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A case with nullopt writes no file, so the converter meets a missing path.
struct UnusableCase {
    const char* name;
    std::optional<std::string> bytes; // nullopt: no such file
};
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class ConvertUnusable : public ConvertLinux, public ::testing::WithParamInterface<UnusableCase> {};

// A missing file and an empty one fail alike: an empty path comes back and one system-error box
// names the source file.
TEST_P(ConvertUnusable, GivesNothingAndTellsWhy)
{
    if (GetParam().bytes)
        dir.write("ap.mem", *GetParam().bytes);

    EXPECT_EQ(Link::convert_Linux(dir.file("ap.mem")), "");

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, SystemErrorTitle);
    EXPECT_NE(
        dialogs.messages()[0].text.find("Error while converting file " + dir.file("ap.mem") + " from Linux to Windows"),
        std::string::npos)
        << dialogs.messages()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Files, ConvertUnusable,
                         ::testing::Values(UnusableCase{"Missing", std::nullopt}, UnusableCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the import command -----------------------------------------------------

class ImportTest : public LinkTest {
protected:
    // host records what the window asks of the shell (loads shown, unloads, ending the program).
    // noFileShown counts the calls the window makes when it is left with no file to show.
    RecordingHost host;
    Shell::RecentFiles recent;
    Shell::FileCommands files{
        host, recent, {[](const auto& option) { return FileLoad(option); }, [] { return FileWrite(); }}};
    int noFileShown = 0;
    Shell::DownloadWindow window{host, files, [this] { ++noFileShown; }};

    // The old file is marked loaded and saved, so the unsaved-changes prompt only comes up where a
    // test clears DataSaved.
    void SetUp() override
    {
        LinkTest::SetUp();
        dir.write("old.dat", OldDat);
        store.DatFilePath = dir.file("old.dat");
        store.FileLoaded = true;
        store.DataSaved = true;
    }
    void TearDown() override
    {
        // No import outcome, failed ones included, may end the program.
        EXPECT_FALSE(host.ended) << "the program was ended";
        LinkTest::TearDown();
    }

    // The DAT files the import created: every DAT file in the folder except old.dat.
    std::vector<std::string> newDatFiles() const
    {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : datFiles(dir))
            if (name != "old.dat")
                out.push_back(name);
        return out;
    }
    // OK to the final box; then the reader asks for the firmware version an
    // import cannot know.
    void answerFinalBoxes() { dialogs.answer(Dialogs::OK).answer(Dialogs::Yes).input("770"); }
};

// The parameter is the line end used to write all three images.
class ImportLineEnds : public ImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportLineEnds, BuildsAndLoadsADatFileFromTheThreeImages)
{
    const std::string eol = GetParam();
    quietImage().write(dir.file("main.mem"), eol);
    dir.write("rtc.mem", withEnds(fullRtcRecords(), eol) + "Complete" + eol);
    dir.write("ap.mem", withEnds(apRecords, eol) + "Complete" + eol);
    // Replies are used in order. Yes to the RTC box leads to the RTC image being asked for, and
    // Yes to the ZE7 box to the AP image.
    dialogs.openFile(dir.file("main.mem"))
        .answer(Dialogs::Yes)
        .openFile(dir.file("rtc.mem"))
        .answer(Dialogs::Yes)
        .openFile(dir.file("ap.mem"));
    answerFinalBoxes();

    // The command is called directly with the window, without going through the menu.
    Shell::mnuImportLinux_Click(window);

    const auto t = titles(dialogs);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 3),
              (std::vector<std::string>{"Download from RTC", "Download from ZE7", "Download from VU40"}));
    EXPECT_EQ(std::count(t.begin(), t.end(), "DAT File Errors"), 0);
    ASSERT_EQ(newDatFiles().size(), 1u);
    EXPECT_EQ(store.DatFilePath, dir.file(newDatFiles()[0]));
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(host.shownLoads, 1);
    EXPECT_EQ(recent.entry(1), store.DatFilePath);
    // The main image is read as chosen, while both board images are read through their converted
    // ".win" copies.
    EXPECT_EQ(Link::Memfile, dir.file("main.mem"));
    EXPECT_EQ(Link::APMemfile, dir.file("ap.mem.win"));
    EXPECT_EQ(Link::RTCMemfile, dir.file("rtc.mem.win"));
    // The AP copy has CRLF ends even when the image came with LF ones.
    EXPECT_EQ(dir.read("ap.mem.win"), withEnds(apRecords, "\r\n") + "Complete\r\n");
    EXPECT_TRUE(store.HasRTC);
    EXPECT_TRUE(store.HasZE7);
    // The version comes from the "770" typed in answerFinalBoxes, as an import has no controller
    // to ask.
    EXPECT_EQ(store.FirmwareVersion, "770");
    // These settings can only have come from the AP, RTC and main images, and HasRTC is written as
    // 1 because the RTC box was answered Yes.
    EXPECT_EQ(ReadSetting("Autopatch", Dat::Key("AutoDial", 1), store.DatFilePath), "5551234");
    EXPECT_EQ(ReadSetting("Autopatch", "RingNumber", store.DatFilePath), "4");
    EXPECT_EQ(ReadSetting("Remote", Dat::Key("FreqString", 11), store.DatFilePath), "1465202");
    EXPECT_EQ(ReadSetting("Version", "HasRTC", store.DatFilePath), "1");
    EXPECT_EQ(dir.read("old.dat"), OldDat);
    // Nothing goes near the controller.
    EXPECT_EQ(fc.received(), "");
}

// Cases are named by the first character of the line end: CRLF or LF.
INSTANTIATE_TEST_SUITE_P(Ends, ImportLineEnds, ::testing::Values("\r\n", "\n"),
                         [](const auto& info) { return std::string(info.param[0] == '\r' ? "CRLF" : "LF"); });

// The decoder reads the lines it needs and only judges the values it uses.
struct AcceptedMainCase {
    const char* name;
    // A function, so each case builds its image only when its test runs.
    std::function<std::string()> bytes;
};

class ImportAcceptedImage : public ImportTest, public ::testing::WithParamInterface<AcceptedMainCase> {};

TEST_P(ImportAcceptedImage, BuildsAndLoadsADatFile)
{
    dir.write("main.mem", GetParam().bytes());
    // No to both board boxes, so only the main image is decoded.
    dialogs.openFile(dir.file("main.mem")).answer(Dialogs::No).answer(Dialogs::No);
    answerFinalBoxes();

    Shell::mnuImportLinux_Click(window);

    const auto t = titles(dialogs);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 3),
              (std::vector<std::string>{"Download from RTC", "Download from ZE7", "Download from VU40"}))
        << dialogs.messages()[0].text;
    EXPECT_EQ(std::count(t.begin(), t.end(), "DAT File Errors"), 0) << dir.read("error.log");
    ASSERT_EQ(newDatFiles().size(), 1u);
    EXPECT_TRUE(store.FileLoaded);
    // The first hang time comes from entry 11 of the image.
    EXPECT_EQ(store.HangTime1[1], quietImage().at(11));
}

INSTANTIATE_TEST_SUITE_P(Files, ImportAcceptedImage,
                         ::testing::Values(AcceptedMainCase{"LinesAfterTheImage",
                                                            [] {
                                                                // 500 lines that are not memory bytes and two blank
                                                                // lines after a complete image are ignored.
                                                                std::string t = quietImage().text("\r\n");
                                                                for (int i = 0; i < 500; ++i)
                                                                    t += "x,not a memory byte\r\n";
                                                                return t + "\r\n\r\n";
                                                            }},
                                           AcceptedMainCase{"LongerThanAnyMemory",
                                                            [] {
                                                                EramImage image = quietImage(LoadEram::LinesWithEEPROM);
                                                                // The 59 extra lines go after an image already sized
                                                                // for the external EEPROM, so the file is longer
                                                                // than any memory the decoder knows.
                                                                return image.text("\r\n") + EramImage(59).text("\r\n");
                                                            }},
                                           AcceptedMainCase{"CREnds", [] { return quietImage().text("\r"); }},
                                           AcceptedMainCase{"DroppedBytesAndLenientLines",
                                                            [] {
                                                                EramImage image = quietImage();
                                                                image
                                                                    .value(820,
                                                                           "\x01\x7fnot a byte") // read and dropped
                                                                    .value(821, "-1"); // read and dropped
                                                                std::string t = image.text("\n");
                                                                // Line 11 without its comma, line 12 with an odd
                                                                // leading field.
                                                                t.replace(t.find("\n11,") + 1, 3, "");
                                                                // "\n12,v" becomes "\nodd leading field,v": only the
                                                                // field before the comma changes.
                                                                t.replace(t.find("\n12,") + 1, 2, "odd leading field");
                                                                return t;
                                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

// No RTC image is chosen and the AP image is empty, which conversion rejects. Each failure only
// gives a "Download error" box that is answered OK, and the import goes on to a loaded DAT file.
TEST_F(ImportTest, BoardFilesThatCannotBeUsedOnlyWarn)
{
    quietImage().write(dir.file("main.mem"));
    dir.write("ap.mem", ""); // nothing to convert
    dialogs.openFile(dir.file("main.mem"))
        .answer(Dialogs::Yes)
        .openFile("") // no RTC image chosen
        .answer(Dialogs::OK)
        .answer(Dialogs::Yes)
        .openFile(dir.file("ap.mem"))
        .answer(Dialogs::OK)
        .answer(Dialogs::OK);
    answerFinalBoxes();
    // The RTC board's memories were never read: the load defaults them and
    // offers the report.
    dialogs.answer(Dialogs::No);

    Shell::mnuImportLinux_Click(window);

    const auto t = titles(dialogs);
    ASSERT_GE(t.size(), 6u);
    EXPECT_EQ(t.back(), "DAT File Errors");
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 6),
              (std::vector<std::string>{"Download from RTC", "Download error", "Download from ZE7", SystemErrorTitle,
                                        "Download error", "Download from VU40"}));
    EXPECT_EQ(dialogs.messages()[1].text,
              "The Linux RTC mem file was not selected\r\n\r\n"
              "The program will proceed without the RTC Option data");
    // An AP image that failed to convert is reported as not found, though the file is there.
    EXPECT_EQ(dialogs.messages()[4].text,
              "The Linux AP mem file was not found\r\n\r\n"
              "The program will proceed without the AP Option data");
    EXPECT_TRUE(store.FileLoaded);
    // Both flags stay 1 because the user answered Yes to both boards, even though neither image
    // could be used.
    EXPECT_EQ(ReadSetting("Version", "HasRTC", store.DatFilePath), "1");
    EXPECT_EQ(ReadSetting("Version", "HasZE7", store.DatFilePath), "1");
}

TEST_F(ImportTest, AnImageWithExternalEEPROMImportsWithoutItWhenNoProbeFoundIt)
{
    // The extra lines of an EEPROM-sized image are ignored, and the DAT file records that there is
    // no EEPROM.
    quietImage(LoadEram::LinesWithEEPROM).write(dir.file("main.mem"), "\n");
    dialogs.openFile(dir.file("main.mem")).answer(Dialogs::No).answer(Dialogs::No);
    answerFinalBoxes();

    Shell::mnuImportLinux_Click(window);

    EXPECT_TRUE(store.FileLoaded);
    EXPECT_FALSE(store.HasEEPROM);
    EXPECT_EQ(ReadSetting("Version", "HasEEPROM", store.DatFilePath), "0");
}

TEST_F(ImportTest, ANewDatFileThatCannotBeWrittenLeavesNothingShownAsLoaded)
{
    // A folder in the place of the new file, for this minute and the next.
    for (std::time_t t : {std::time(nullptr), std::time(nullptr) + 60}) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        // A stamp such as "20240131_0905": date, underscore, hour and minute.
        std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M", &local);
        std::filesystem::create_directories(Link::DownloadDatPath(stamp));
    }
    quietImage().write(dir.file("main.mem"));
    dialogs.openFile(dir.file("main.mem")).answer(Dialogs::No).answer(Dialogs::No);

    Shell::mnuImportLinux_Click(window);

    const auto t = titles(dialogs);
    // The write fails before the final "Download from VU40" box, which never appears.
    EXPECT_EQ(std::count(t.begin(), t.end(), "Download from VU40"), 0);
    EXPECT_FALSE(store.FileLoaded);
    EXPECT_EQ(store.DatFilePath, dir.file("old.dat"));
    EXPECT_EQ(noFileShown, 1);
    EXPECT_EQ(host.shownLoads, 0);
    EXPECT_EQ(dir.read("old.dat"), OldDat);
}

// The unsaved-changes prompt of the import asks about opening another file.
TEST_F(ImportTest, UnsavedChangesAreOfferedForSavingFirst)
{
    // An unsaved file triggers the prompt, and Cancel stops the import before anything is
    // unloaded.
    store.DataSaved = false;
    dialogs.answer(Dialogs::Cancel);

    Shell::mnuImportLinux_Click(window);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "UNSAVED CHANGES IN YOUR DAT FILE");
    EXPECT_EQ(dialogs.messages()[0].text,
              "You have not saved your current .DAT file changes.\r\n"
              "All changes will be lost unless you save the file.\r\n\r\n"
              "Do you want to save the current .DAT file before opening a different "
              ".DAT file?");
    EXPECT_EQ(dialogs.messages()[0].style, Dialogs::YesNoCancel | Dialogs::Exclamation);
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(host.unloads, 0);
}

TEST_F(ImportTest, NoMainImageChosenOnlyBeeps)
{
    // An empty path means the open dialog was cancelled, which only gives a beep.
    dialogs.openFile("");

    Shell::mnuImportLinux_Click(window);

    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(host.unloads, 0);
    EXPECT_TRUE(newDatFiles().empty());
}

struct BadMainCase {
    const char* name;
    std::function<std::string()> bytes;
    // The area the decoder was reading, quoted in the system error's "Location" line.
    std::string step; // the area the report names
};
void PrintTo(const BadMainCase& c, std::ostream* os) { *os << c.name; }

class ImportBadMainImage : public ImportTest, public ::testing::WithParamInterface<BadMainCase> {};

TEST_P(ImportBadMainImage, EndsWithItsBoxAndNoNewDatFile)
{
    dir.write("main.mem", GetParam().bytes());
    dialogs.openFile(dir.file("main.mem"));

    Shell::mnuImportLinux_Click(window);

    // Each bad image gives exactly these two boxes, and the old file stays the current path though
    // it is no longer shown as loaded.
    ASSERT_EQ(titles(dialogs), (std::vector<std::string>{SystemErrorTitle, "ERAM Decode Error"}));
    EXPECT_NE(dialogs.messages()[0].text.find("Location = LoadEram: LoadEram: " + GetParam().step + "\r\n"),
              std::string::npos)
        << dialogs.messages()[0].text;
    EXPECT_EQ(dialogs.messages()[1].text,
              "An error occurred while decoding the download\r\n\r\n"
              "The data is not complete and is not useable\r\n\r\n"
              "Please try the download again");
    EXPECT_TRUE(newDatFiles().empty());
    EXPECT_EQ(dir.read("old.dat"), OldDat);
    EXPECT_FALSE(store.FileLoaded);
    EXPECT_EQ(noFileShown, 1);
    EXPECT_EQ(host.shownLoads, 0);
    EXPECT_EQ(store.DatFilePath, dir.file("old.dat"));
}

// Empty, binary and board images all fail at the first area. 3000 lines fall short inside the
// macros that run from 2823 to 3172. Setting entry 1195 to 300 fails in the DTMF memories, 1190 to
// 1409.
INSTANTIATE_TEST_SUITE_P(Files, ImportBadMainImage,
                         ::testing::Values(BadMainCase{"Empty", [] { return std::string(); }, "PreAccess Prefix (0-3)"},
                                           BadMainCase{"Truncated", [] { return EramImage(3000).text("\n"); },
                                                       "Macro 41-90 (2823 - 3172)"},
                                           BadMainCase{"OneLineShort",
                                                       [] {
                                                           std::string t = quietImage().text("\r");
                                                           // rfind from the second-last byte finds the end of
                                                           // the next-to-last line, so the substring keeps that
                                                           // end and drops only the last line.
                                                           return t.substr(0, t.rfind('\r', t.size() - 2) + 1);
                                                       },
                                                       "DSTEndHour(4052)"},
                                           BadMainCase{"ABadValueWhereOneIsUsed",
                                                       [] { return quietImage().value(1195, "300").text("\r\n"); },
                                                       "DTMF Memories (1190 - 1409)"},
                                           BadMainCase{"Binary",
                                                       [] {
                                                           std::string b;
                                                           for (int i = 0; i < 40000; ++i)
                                                               b.push_back(char((i * 131 + 7) % 256));
                                                           return b;
                                                       },
                                                       "PreAccess Prefix (0-3)"},
                                           BadMainCase{"ABoardImageInstead", [] { return withEnds(apRecords, "\n"); },
                                                       "PreAccess Prefix (0-3)"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
