/*
 * Tests loading a DAT file end to end: the firmware check and its questions, equipment options
 * read or asked for, the Converted marker, the report and its summary box, the fixed read order, a
 * fresh store on each load, refusal of unreadable or binary files, and failure to write the
 * report. Each test writes a file into the fixture's folder, queues the dialog replies the load
 * will need, and calls FileLoad. It then checks the boxes shown, the store, the file on disk and
 * error.log.
 */
#include "dat_fixture.h"

#include "store/error_log.h"
#include "store/system_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace Declarations;
using namespace DatTesting;
using namespace std::string_literals;

namespace {

// One scripted reply: a button for Answer, typed text for Input, or a cancelled input box. Only
// the field that matches its kind is used.
struct Step {
    enum Kind { Answer, Input, CancelInput } kind;
    int answer = 0;
    std::string text;
};
Step say(int a) { return {Step::Answer, a, {}}; }
Step type(const std::string& t) { return {Step::Input, 0, t}; }
Step cancel() { return {Step::CancelInput, 0, {}}; }

// Queues the steps on d in list order, so a case's steps must follow the order in which the load
// asks its questions.
void script(ScriptedDialogs& d, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        if (s.kind == Step::Answer)
            d.answer(s.answer);
        else if (s.kind == Step::Input)
            d.input(s.text);
        else
            d.cancelInput();
    }
}

// The version-difference question for a file of firmware 600; the 7.70 case builds its own text by
// swapping 600 for 7.70.
const char* const differenceText =
    "This version of Verivi is for use with Firmware version 77xx\r\n"
    "This DAT file is for Firmware version 600\r\n\r\n"
    "This version of the Verivi is NOT consistent with the Firmware version of the DAT file\r\n"
    "Editing the DAT file with this version of the Verivi could create errors in your data\r\n\r\n"
    "Do you wish to continue editing this DAT file?";
const char* const overwriteText =
    "Do you wish to have Verivi overwrite the Version settings in your loaded dat file (this will prevent this "
    "error from occuring when you open this dat file in the future)?";
const char* const noVersionText =
    "This DAT file does not have a Firmware version\r\n\r\nWould you like to enter the version manually now?";
const char* const noVersionWarning =
    "Editing a DAT file for one version of the firmware with Verivi for a different version can create errors "
    "in your data\r\n\r\nThis Verivi is for Firmware version: 77xx";

} // namespace

// The baseline must load with no box at all, start its report with the load header and path, and
// save back to the same bytes.
TEST_F(DatTest, BaselineLoadsWithoutEntriesAndSavesUnchanged)
{
    writeDat(BaselineDat());
    ScriptedDialogs d;
    FileLoad();
    EXPECT_TRUE(d.shown().empty());
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_TRUE(entries().empty());
    std::string log = dir.read("error.log");
    EXPECT_TRUE(log.starts_with("RESULTS OF dat EDIT/VALIDATION\r\nLoad of file: " + store.DatFilePath + "\r\n"));
    ASSERT_TRUE(FileWrite());
    EXPECT_EQ(datBytes(), BaselineDat());
}

TEST_F(DatTest, VersionCheck)
{
    struct Case {
        const char* name;
        std::optional<std::string> firmware;
        std::vector<Step> steps;
        std::vector<std::pair<std::string, int>> boxes; // text and style of every message box
        bool loaded;
        std::string held;
        std::optional<std::string> fileFirmware;
        std::optional<std::string> fileVeriviVersion;
    };
    // Both the difference and overwrite questions are critical Yes/No boxes whose default is the
    // second button, No. In the cases, 771 shares the program's 77 and loads silently. The file's
    // text is compared as it stands, so 7.70 does not count as 770, while typed input is trimmed
    // and loses its point, so ' 7.71 ' is held as 771.
    const int question = Dialogs::YesNo | Dialogs::Question;
    const int difference = Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2;
    const int warning = Dialogs::Critical | Dialogs::OKOnly;
    // clang-format off
    const std::vector<Case> cases = {
        {"same major and minor version", "771", {}, {}, true, "771", "771", std::nullopt},
        {"another version, refused", "600", {say(Dialogs::No)}, {{differenceText, difference}}, false, "", "600",
         std::nullopt},
        {"another version, kept", "600", {say(Dialogs::Yes), say(Dialogs::No)},
         {{differenceText, difference}, {overwriteText, difference}}, true, "600", "600", std::nullopt},
        {"another version, overwritten", "600", {say(Dialogs::Yes), say(Dialogs::Yes)},
         {{differenceText, difference}, {overwriteText, difference}}, true, "770", "770", "770"},
        {"a version with a point does not match", "7.70", {say(Dialogs::Yes), say(Dialogs::No)},
         {{std::string(differenceText).replace(std::string(differenceText).find("600"), 3, "7.70"), difference},
          {overwriteText, difference}},
         true, "7.70", "7.70", std::nullopt},
        {"no version, not entered", std::nullopt, {say(Dialogs::No)},
         {{noVersionText, question}, {noVersionWarning, warning}}, true, "", std::nullopt, std::nullopt},
        {"empty version, not entered", "", {say(Dialogs::No)},
         {{noVersionText, question}, {noVersionWarning, warning}}, true, "", "", std::nullopt},
        {"no version, typed in", std::nullopt, {say(Dialogs::Yes), type(" 7.71 ")}, {{noVersionText, question}},
         true, "771", "771", std::nullopt},
        {"no version, typed in and found different", std::nullopt,
         {say(Dialogs::Yes), type("600"), say(Dialogs::Yes), say(Dialogs::No)},
         {{noVersionText, question}, {differenceText, difference}, {overwriteText, difference}}, true, "600", "600",
         std::nullopt},
        {"no version, typed in and then refused: the typed version is not kept", std::nullopt,
         {say(Dialogs::Yes), type("600"), say(Dialogs::No)}, {{noVersionText, question}, {differenceText, difference}},
         false, "", std::nullopt, std::nullopt},
        {"no version, input cancelled asks again", std::nullopt,
         {say(Dialogs::Yes), cancel(), say(Dialogs::No)},
         {{noVersionText, question}, {noVersionText, question}, {noVersionWarning, warning}}, true, "", "",
         std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        store.DatFilePath = dir.file("test.dat");
        // Each case sets or removes the firmware key and always removes VeriviVersion, so only the
        // overwrite case finds VeriviVersion (770) in the file afterwards.
        IniFile::Document doc = IniFile::Document::parse(BaselineDat());
        if (c.firmware)
            doc.set("Version", "FirmwareVersion", *c.firmware);
        else
            doc.remove("Version", "FirmwareVersion");
        doc.remove("Version", "VeriviVersion");
        writeDat(doc.serialize());
        // These snapshots let a refused load be shown to leave both the file and the earlier
        // report unchanged.
        const std::string before = datBytes();
        dir.write("error.log", "previous report");

        ScriptedDialogs d;
        script(d, c.steps);
        FileLoad();
        auto boxes = d.messages();
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].title, "VERSION DIFFERENCE");
            EXPECT_EQ(boxes[i].text, c.boxes[i].first);
            EXPECT_EQ(boxes[i].style, c.boxes[i].second);
        }
        // Input boxes are checked separately: each one asks for the mnn form and offers an empty
        // default.
        for (const ShownBox& b : d.shown())
            if (b.kind == ShownBox::Input) {
                EXPECT_EQ(b.title, "Enter Firmware Version");
                EXPECT_EQ(b.text,
                          "Enter Firmware Version for this DAT file in format mnn where m is major version "
                          "and nn is minor version (e.g., 528)");
                EXPECT_EQ(b.defaultText, "");
            }
        EXPECT_EQ(store.FileLoaded, c.loaded);
        EXPECT_EQ(store.FirmwareVersion, c.held);
        // The expected file value tells missing from empty. A cancelled input followed by No
        // leaves an empty FirmwareVersion key, while a plain No leaves none.
        EXPECT_EQ(fileValue("Version", "FirmwareVersion"), c.fileFirmware);
        EXPECT_EQ(fileValue("Version", "VeriviVersion"), c.fileVeriviVersion);
        // DVRTracks(1) shows whether the items were read: it is 0 after a load and empty after a
        // refusal.
        if (!c.loaded) {
            // Refused: nothing read or written, the earlier report and the
            // menus untouched.
            EXPECT_EQ(datBytes(), before);
            EXPECT_EQ(dir.read("error.log"), "previous report");
            EXPECT_EQ(optionMenus, OptionMenuState{});
            EXPECT_EQ(store.DVRTracks[1], "");
        } else {
            EXPECT_EQ(store.DVRTracks[1], "0");
        }
    }
}

TEST_F(DatTest, EquipmentOptionsComeFromTheFileOrTheUser)
{
    using Opt = std::optional<std::string>;
    // A file value of 0 or 1 is taken as it stands, even over an earlier HasZE7. A missing or
    // unclear RTC, ZE7 or EEPROM value is asked for, with one beep per question, and the answer is
    // written back as 1 or 0. DVRWrite is never asked for: when it is unclear the store keeps its
    // earlier value and the file keeps its text.
    struct Case {
        const char* name;
        Opt rtc, ze7, eeprom, dvr;
        bool ze7Before, dvrBefore;
        std::vector<std::string> questions; // titles, each answered in turn
        std::vector<int> answers;
        bool rtcAfter, ze7After, eepromAfter, dvrAfter;
        bool dvrMarked;
        Opt rtcFile, ze7File, eepromFile;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"all fitted", "1", "1", "1", "1", false, false, {}, {}, true, true, true, true, true, "1", "1", "1"},
        {"the file's own ZE7 decides", "0", "0", "0", "0", true, true, {}, {}, false, false, false, false, true,
         "0", "0", "0"},
        {"missing RTC is asked", std::nullopt, "0", "0", "0", false, false, {"RTC Installed?"}, {Dialogs::Yes},
         true, false, false, false, true, "1", "0", "0"},
        {"unclear ZE7 and EEPROM are asked", "0", "x", "2", "1", false, false, {"ZE7 Installed?", "EEPROM Installed?"},
         {Dialogs::No, Dialogs::Yes}, false, false, true, true, true, "0", "0", "1"},
        {"unclear voice-recorder choice is left alone", "0", "0", "0", "x", false, true, {}, {}, false, false, false,
         true, false, "0", "0", "0"},
        {"missing voice-recorder choice is left alone", "0", "0", "0", std::nullopt, false, false, {}, {}, false,
         false, false, false, false, "0", "0", "0"},
    };
    // clang-format on
    const std::map<std::string, std::string> questionText = {
        {"RTC Installed?", "Is this file for a controller with an RTC installed?"},
        {"ZE7 Installed?", "Is this file for a controller with an ZE7 installed?"},
        {"EEPROM Installed?", "Is this file for a controller with External EEPROM installed?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        store.DatFilePath = dir.file("test.dat");
        store.HasZE7 = c.ze7Before;
        store.DVRWrite = c.dvrBefore;
        // Marks left over from an earlier file, which every load must reset to match the values it
        // holds.
        optionMenus.DVR.yesChecked = optionMenus.RTC.noChecked = true; // stale marks of an earlier file
        writeBaseline({{"Version", "HasRTC", c.rtc},
                       {"Version", "HasZE7", c.ze7},
                       {"Version", "HasEEPROM", c.eeprom},
                       {"Version", "DVRWrite", c.dvr}});
        ScriptedDialogs d;
        for (int a : c.answers)
            d.answer(a);
        FileLoad();
        auto boxes = d.messages();
        ASSERT_EQ(boxes.size(), c.questions.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].title, c.questions[i]);
            EXPECT_EQ(boxes[i].text, questionText.at(c.questions[i]));
            EXPECT_EQ(boxes[i].style, Dialogs::YesNo | Dialogs::Question);
        }
        EXPECT_EQ(d.beeps(), static_cast<int>(c.questions.size()));
        EXPECT_TRUE(store.FileLoaded);
        EXPECT_EQ(store.HasRTC, c.rtcAfter);
        EXPECT_EQ(store.HasZE7, c.ze7After);
        EXPECT_EQ(store.HasEEPROM, c.eepromAfter);
        EXPECT_EQ(store.DVRWrite, c.dvrAfter);
        // Each option's first field is expected to be true, and its yes and no marks follow the
        // held value. The DVR marks are set only when the file gave a clear 0 or 1.
        EXPECT_EQ(optionMenus.RTC, (OptionMenuPair{true, c.rtcAfter, !c.rtcAfter}));
        EXPECT_EQ(optionMenus.ZE7, (OptionMenuPair{true, c.ze7After, !c.ze7After}));
        EXPECT_EQ(optionMenus.EEPROM, (OptionMenuPair{true, c.eepromAfter, !c.eepromAfter}));
        EXPECT_EQ(optionMenus.DVR, (OptionMenuPair{true, c.dvrMarked && c.dvrAfter, c.dvrMarked && !c.dvrAfter}));
        EXPECT_EQ(fileValue("Version", "HasRTC"), c.rtcFile);
        EXPECT_EQ(fileValue("Version", "HasZE7"), c.ze7File);
        EXPECT_EQ(fileValue("Version", "HasEEPROM"), c.eepromFile);
        // DVRWrite is never rewritten, so the file keeps whatever the case wrote, including a
        // missing key.
        EXPECT_EQ(fileValue("Version", "DVRWrite"), c.dvr);
    }
}

TEST_F(DatTest, ConvertedMarkerIsTheNumberWithoutItsPoint)
{
    // The marker keeps its digits and drops its point: 7.38 and 0738 both give 738, and 7.7 gives
    // 77. A missing or non-numeric marker gives 0.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {"7.38", "738"}, {"738", "738"},  {std::nullopt, "0"}, {"770", "770"},  {"7.7", "77"},  {"abc", "0"},
        {"0738", "738"}, {"7.36", "736"}, {"7.66", "766"},     {"7.11", "711"}, {"6.97", "697"}};
    for (const auto& [marker, held] : cases) {
        SCOPED_TRACE(marker.value_or("(missing)"));
        writeBaseline({{"Version", "Converted", marker}});
        ScriptedDialogs d;
        FileLoad();
        EXPECT_EQ(store.Converted, held);
    }
}

TEST_F(DatTest, AReportThatCannotBeWrittenEndsTheProgramAfterTheBoxes)
{
    // The version typed in before the failure stays out of the file. The
    // report's entries are written in large pieces: a disk that takes none
    // shows at the end of the items, still inside the load's handler.
    struct Case {
        const char* what;
        std::function<int(const std::string& report)> makeUnwritable;
        // location is text the first system-error box must contain; needsDevFull skips the case on
        // systems where /dev/full cannot be written.
        const char* location;
        bool needsDevFull;
    };
    // A folder at the report's path makes opening the report fail, while a link to /dev/full lets
    // it open but fails the writes, so the two cases expect different locations.
    const Case cases[] = {
        {"a folder where the report goes", [](const std::string& r) { return ::mkdir(r.c_str(), 0755); },
         "Location = Declarations: FileLoad: Open Error File\r\n", false},
        {"a full disk", [](const std::string& r) { return ::symlink("/dev/full", r.c_str()); },
         "Location = Declarations: FileLoad\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsDevFull && ::access("/dev/full", W_OK) != 0)
            continue; // no /dev/full here
        // Without a firmware version the load asks for one, answered below with Yes and 770. The
        // bad HangTime1 gives an entry, so the report has something to write.
        IniFile::Document doc = IniFile::Document::parse(BaselineDat());
        doc.remove("Version", "FirmwareVersion");
        doc.set("Timers", "HangTime1(1)", "x");
        writeDat(doc.serialize());
        const std::string before = datBytes();
        // The path must be free so that mkdir or symlink can create it; each returns 0 on success.
        std::filesystem::remove(dir.file("error.log"));
        ASSERT_EQ(c.makeUnwritable(dir.file("error.log")), 0);
        ScriptedDialogs d;
        d.answer(Dialogs::Yes).input("770");
        EXPECT_EQ(FileLoad(), LoadResult::Fatal);
        EXPECT_FALSE(store.FileLoaded);
        EXPECT_FALSE(ErrorLogOpen());
        EXPECT_EQ(datBytes(), before);
        auto boxes = d.messages();
        // Three boxes are expected: the no-version question, the system error with its number and
        // location, and the closing notice that the program will end.
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].text, noVersionText);
        EXPECT_EQ(boxes[1].title, SystemErrorTitle);
        EXPECT_NE(boxes[1].text.find("Error Number = 75\r\n"), std::string::npos);
        EXPECT_NE(boxes[1].text.find(c.location), std::string::npos);
        EXPECT_EQ(boxes[2].title, SystemErrorTitle);
        EXPECT_EQ(boxes[2].style, Dialogs::Critical | Dialogs::OKOnly);
        EXPECT_EQ(boxes[2].text,
                  "An error occurred while loading from dat file:\r\n\r\n" + store.DatFilePath
                      + "\r\n\r\nTHE DATA FROM THE dat FILE IS INCOMPLETE OR ERRONEOUS.  DO NOT USE IT!!!\r\n"
                        "The program will now terminate.  Please check the dat file for errors, and the run the "
                        "program again.\r\n"
                        "If the error continues, please notify Raduva and make sure you give them the information "
                        "above.");
    }
}

TEST_F(DatTest, FilesOfAnyBytesLoadWithoutACrash)
{
    // Hand-made edge cases: an empty file, a file starting with NUL bytes, mixed line ends with
    // names in any case, a 100000-digit value, and 200000 opening brackets.
    std::vector<std::string> files = {
        "",
        "\0\0\0\xff\xfe[Version\r\n=\r\n==\r\n[]\r\n[DVR]]\r\nDVRTracks(1)\r\n"s,
        "[dvr]\rDVRTracks(1)=5\rdvrtracks(1)=6\ndvrTRACKS(2)=7\r\n[DVR]\r\nDVRTracks(3)=8\r\n",
        "[DVR]\r\nDVRTracks(1)=" + std::string(100000, '9') + "\r\n",
        std::string(200000, '['),
    };
    // The fixed seed makes the 40 random files of 600 pieces each the same on every run. The
    // pieces mix separators, huge numbers, stray bytes and real section and key names.
    std::mt19937 random(20261212);
    // clang-format off
    const std::string pieces[] = {"[", "]", "=", "\r", "\n", "\r\n", "(", ")", "1", "0", "3", "99999999999999999999",
                                  "-", ".", "A", "a", "NONE", "NONE STORED", " ", "\x01", "\xff", "#", "*",
                                  "Version", "HasRTC", "Converted", "DVR", "DVRTracks", "Timers", "TimeOut",
                                  "PIDTime", "IDSpeakTime", "PortSwitches", "RSSIHigh", "SpeechOverride", "Alarms",
                                  "AlarmLowMacroNum", "Scheduler", "Hours", "MonthToRun", "ClockCorrection",
                                  "Courtesy", "P1Tone5", "DTMF", "DTMFDur"};
    // clang-format on
    for (int f = 0; f < 40; ++f) {
        std::string bytes;
        for (int i = 0; i < 600; ++i)
            bytes += pieces[random() % std::size(pieces)];
        files.push_back(bytes);
    }
    for (size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE("file " + std::to_string(f));
        ResetProgramState();
        store.DatFilePath = dir.file("test.dat");
        writeDat(files[f]);
        AnswerNo anyAnswer;
        // A NUL makes it binary data, refused before the first question.
        const bool binary = files[f].find('\0') != std::string::npos;
        // Every file without a NUL must load; a file with a NUL is refused and left byte for byte
        // as written.
        EXPECT_EQ(FileLoad(), binary ? LoadResult::Refused : LoadResult::Loaded);
        EXPECT_EQ(store.FileLoaded, !binary);
        if (binary) {
            EXPECT_EQ(datBytes(), files[f]);
        }
    }
    // Line ends of every kind, section and key names in any case.
    ResetProgramState();
    store.DatFilePath = dir.file("test.dat");
    writeDat(files[2]);
    AnswerNo anyAnswer;
    FileLoad();
    // files[2] mixes lone CR, lone LF and CRLF line ends. Its lower-case [dvr] section and keys
    // still match, and of the duplicate DVRTracks(1) lines the first, 5, is kept.
    EXPECT_EQ(store.DVRTracks[1], "5");
    EXPECT_EQ(store.DVRTracks[2], "7");
    EXPECT_EQ(store.DVRTracks[3], "0"); // the first section of a name is the one read
}

TEST_F(DatTest, EntriesBringTheSummaryBoxAndTheOfferToViewTheReport)
{
    const std::string summary =
        "There were errors and/or warnings in your dat file and default values have been assigned.\r\n\r\n"
        "RESAVE YOUR DAT FILE IN ORDER TO UPDATE IT WITH THOSE CHANGES AND THEN DO A COMPLETE UPLOAD TO PROGRAM "
        "CONTROLLER WITH THOSE CHANGES\r\n\r\nThe error log is located at \r\n"
        + dir.file("error.log")
        + "\r\n\r\nDo you want to view the error log now?\r\n  YES to view error log\r\n  NO to bypass viewing for "
          "now\r\n  (you can always view it later by clicking File|View Error Log\r\n   or by opening it with "
          "gedit, kate or some other text editor)";
    // viewerStarts sets whether the fixture's viewer launch succeeds; views is how many times the
    // report path reaches it, and boxes is how many message boxes appear.
    struct Case {
        const char* name;
        int answer;
        bool viewerStarts;
        size_t views;
        size_t boxes;
    };
    const Case cases[] = {
        {"not viewed", Dialogs::No, true, 0, 1},
        {"viewed", Dialogs::Yes, true, 1, 1},
        {"viewer cannot start", Dialogs::Yes, false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewed.clear();
        viewerStarts = c.viewerStarts;
        // A load marked as coming from a download heads the report with the download line instead
        // of "Load of file".
        store.LoadedFromDownload = true;
        // The bad FanTime gives the single entry that brings up the summary box.
        writeBaseline({{"Timers", "FanTime", "x"}});
        ScriptedDialogs d;
        d.answer(c.answer);
        FileLoad();
        auto boxes = d.messages();
        ASSERT_EQ(boxes.size(), c.boxes);
        EXPECT_EQ(boxes[0].title, "DAT File Errors");
        EXPECT_EQ(boxes[0].style, Dialogs::YesNo | Dialogs::Exclamation);
        EXPECT_EQ(boxes[0].text, summary);
        // When the viewer cannot start, a second box with the exclamation icon follows.
        if (c.boxes == 2) {
            EXPECT_EQ(Dialogs::iconOf(boxes[1].style), Dialogs::Exclamation);
        }
        // A Yes passes the report path to the viewer once, even when the viewer then fails to
        // start.
        EXPECT_EQ(viewed, std::vector<std::string>(c.views, dir.file("error.log")));
        EXPECT_TRUE(store.FileLoaded);
        EXPECT_FALSE(store.LoadErrorsFound);
        EXPECT_FALSE(store.LoadWarningsFound);
        EXPECT_EQ(store.ErrorLogPath, dir.file("error.log"));
        EXPECT_TRUE(dir.read("error.log")
                        .starts_with("RESULTS OF dat EDIT/VALIDATION\r\n"
                                     "Download from controller into file: "
                                     + store.DatFilePath + "\r\n"));
        EXPECT_EQ(entries().size(), 1u);
    }
}

TEST_F(DatTest, ALoadStartsWithAnEmptyStoreAndNoStaleConflict)
{
    // Leftovers from an earlier session that every load must clear: a lock-terminator conflict,
    // unsaved data, a DTMF memory beyond this file's range, and a Changed mark.
    store.LockTerminatorConflict = true;
    store.DataSaved = false;
    store.DTMF[30] = "1 2"; // beyond this file's memories
    store.FanTimeChanged = Changed;
    writeDat(BaselineDat());
    ScriptedDialogs d;
    FileLoad();
    EXPECT_FALSE(store.LockTerminatorConflict);
    EXPECT_TRUE(store.DataSaved);
    EXPECT_EQ(store.DTMF[30], "");
    EXPECT_EQ(store.FanTimeChanged, 0);
    EXPECT_TRUE(store.FileLoaded);
}

TEST_F(DatTest, GroupsAreReadInTheirFixedOrder)
{
    // Listed in the order the writer saves them; the report follows the reader's order.
    writeBaseline({{"Timers", "HangTime1(2)", "x"},
                   {"PortSwitches", "TailMessageNum(1)", "x"},
                   {"Timers", "AnnounceTime(1)", "x"},
                   {"Timers", "FanTime", "x"},
                   {"Scheduler", "DOW(1)", "x"},
                   {"Courtesy", "P1Tone1(1)", "x"},
                   {"DTMF", "DTMFDur", "x"},
                   {"PortSwitches", "TxEnable(1)", "x"},
                   {"PortSwitches", "RSSIHigh(3)", "x"},
                   {"PortSwitches", "TxKeySelect", "x"}});
    ScriptedDialogs d;
    d.answer(Dialogs::No);
    FileLoad();
    std::vector<std::string> keys;
    for (const std::string& e : entries()) {
        // Each entry's first line ends with the DAT item name, taken here as its last word.
        std::string first = e.substr(0, e.find("\r\n"));
        keys.push_back(first.substr(first.rfind(' ') + 1));
    }
    // Timers and PortSwitches items interleave in the reader's order: AnnounceTime, then
    // TailMessageNum, then HangTime1 ahead of FanTime.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"AnnounceTime(1)", "TailMessageNum(1)", "HangTime1(2)", "FanTime", "DOW(1)",
                                        "P1Tone1(1)", "RSSIHigh(3)", "DTMFDur", "TxEnable(1)", "TxKeySelect"}));
}

TEST_F(DatTest, AFileThatCannotBeReadOrIsNoTextIsRefusedBeforeTheStoreChanges)
{
    // A good load first fills the store, so that a refused load can be seen to keep HangTime1(1)
    // at 55 and leave error.log alone.
    writeBaseline({{"Timers", "HangTime1(1)", "55"}});
    store.DatFilePath = dir.file("test.dat");
    {
        AnswerNo quiet;
        ASSERT_EQ(FileLoad(), LoadResult::Loaded);
    }
    ASSERT_EQ(store.HangTime1[1], "55");
    const std::string log = dir.read("error.log");
    // The baseline with one NUL appended counts as binary; a folder named like a DAT file cannot
    // be read and fails with EISDIR.
    dir.write("binary.dat", BaselineDat() + std::string(1, '\0'));
    std::filesystem::create_directory(dir.file("folder.dat"));
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("binary.dat"),
         "The file is not a DAT file\r\n\r\n" + dir.file("binary.dat")
             + "\r\n\r\nIt holds binary data (a NUL byte).  Nothing was loaded and the file "
               "was not changed."},
        {dir.file("folder.dat"),
         "The file could not be read\r\n\r\n" + dir.file("folder.dat") + "\r\n\r\n" + std::strerror(EISDIR)
             + ".  Nothing was loaded."},
    };
    for (const auto& [path, text] : cases) {
        SCOPED_TRACE(path);
        store.FileLoaded = true;
        store.DatFilePath = path;
        ScriptedDialogs d;
        // The version key passed with the call is not applied either, so HasRTC stays false.
        EXPECT_EQ(FileLoad(VersionKey{"HasRTC", "1"}), LoadResult::Refused);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "File Open Error");
        EXPECT_EQ(d.messages()[0].text, text);
        EXPECT_FALSE(store.FileLoaded);
        EXPECT_EQ(store.HangTime1[1], "55");
        EXPECT_FALSE(store.HasRTC);
        EXPECT_EQ(dir.read("error.log"), log);
    }
    EXPECT_EQ(dir.read("binary.dat"), BaselineDat() + std::string(1, '\0'));
}
