// The download command end to end against a scripted controller: the
// probe, the transfers, the decoders, the new DAT file and its load.
#include "download_fixture.h"
#include "link/link_busy.h"
#include "shell/caption.h"
#include "shell/download_commands.h"
#include "store/dat_items.h"
#include "store/dat_writer.h"
#include "store/settings_file.h"
#include "store/system_error.h"
#include "tests/shell/shell_doubles.h"

#include <sys/stat.h>

using namespace DownloadTesting;
using namespace Declarations;

namespace {

// The file that is open before each download, with CR LF line ends. Tests compare it byte for byte
// afterwards to show that a download never rewrites it.
const std::string OldDat = "[Version]\r\nFirmwareVersion=770\r\nConverted=770\r\nHasRTC=0\r\nHasEEPROM=0\r\n"
                           "HasZE7=0\r\nDVRWrite=0\r\n";

// The titles of every box shown, in order, so one comparison checks the whole sequence of dialogs
// a command raised.
std::vector<std::string> titles(const ScriptedDialogs& d)
{
    std::vector<std::string> out;
    for (const auto& b : d.messages())
        out.push_back(b.title);
    return out;
}

class DownloadCommandTest : public LinkTest {
protected:
    RecordingHost host;
    Shell::RecentFiles recent;
    // The load and save callbacks forward to FileLoad and FileWrite, so the download's reload and
    // save reach the real store code.
    Shell::FileCommands files{
        host, recent, {[](const auto& option) { return FileLoad(option); }, [] { return FileWrite(); }}};
    // Counts calls of the callback the window gets for showing no file. Failed transfers, failed
    // decodes and cancels expect 1; successful downloads and refusals expect 0.
    int noFileShown = 0;
    // Notes when the download's save shows (true) and hides (false) its wait window.
    struct : SaveNotice {
        std::vector<bool> calls;
        void saving(bool visible) override { calls.push_back(visible); }
    } saveNotice;
    // Members are built in declaration order, and the window takes host, files and saveNotice by
    // reference, so it must stay declared below them.
    Shell::DownloadWindow window{host, files, [this] { ++noFileShown; }, nullptr, nullptr, &saveNotice};

    void SetUp() override
    {
        LinkTest::SetUp();
        // Silence is measured by the one-second timer alone: a full image
        // takes thousands of passes, more than the overall limit's ticks.
        link.setAutoTick(false);
        // Each pass of event processing fires the main serial timer once; with auto-tick off, this
        // is the only tick the link gets.
        onEvents([this] { link.timers().VeriviMainSerialTimer_Timer(); });
        // A file is open, unchanged.
        dir.write("old.dat", OldDat);
        // The old file counts as loaded and saved, so no unsaved-changes box appears unless a test
        // sets DataSaved to false.
        store.DatFilePath = dir.file("old.dat");
        store.FileLoaded = true;
        store.DataSaved = true;
        // The caption is taken now, so tests can tell whether a download changed it or cleared it
        // to the no-file caption.
        host.caption = Shell::fGetCaption();
    }

    // Scripts a whole controller: the probe reply (by default "NO " with CR LF), the main image
    // ending with its marker on the last line, both boards and the version reply. Board scripts
    // are registered even when a test answers No to them, so fc.count shows whether they were
    // requested.
    void serveController(const EramImage& image, const std::string& probeReply = "NO \r\n")
    {
        fc.onLine(Link::ProbeCode, {FC::say(probeReply)});
        serveMainImage(fc, imageLines(image), MainEnd::MarkerWithLastLine);
        serveBoard(fc, "1SendRTCEram", "+SendRTCEram\r\n", "r", fullRtcRecords());
        serveBoard(fc, "1SendAPEram", "+SendAPEram\r\n", "o", apRecords);
        fc.onLine("1GetVersion", {FC::say("770\r\n+\r\n")});
    }

    // The DAT files other than the one that was open.
    std::vector<std::string> newDatFiles() const
    {
        std::vector<std::string> out;
        // Every DAT file in the folder except the old one, so a test can count what a download
        // created.
        for (const auto& [name, bytes] : datFiles(dir))
            if (name != "old.dat")
                out.push_back(name);
        return out;
    }
};

// Notes the stages a progress was shown.
struct StageLog : Link::Progress {
    // Records "caption|stage|total" for each progress that begins, so a test checks the stages,
    // their order and their totals.
    void begin(const std::string& caption, const std::string& stage, int total) override
    {
        stages.push_back(caption + "|" + stage + "|" + std::to_string(total));
    }
    void step(int) override {}
    void end() override {}
    // The cancel flag is reported until clearCancel resets it.
    bool cancelRequested() const override { return cancel; }
    void clearCancel() override { cancel = false; }

    std::vector<std::string> stages;
    bool cancel = false;
};

// transfers.cancel starts true, yet all three transfers run and one DAT file appears, so the
// download clears an old cancel before its first transfer. The totals are 4546 for the main image,
// 70 for RTC and 10 for the autopatch. Every decode stage reports a total of 0.
TEST_F(DownloadCommandTest, TransfersAndDecodesShowOnTheWindowsProgressAndAnOldCancelIsForgotten)
{
    StageLog transfers, decodes;
    transfers.cancel = true; // left from an earlier transfer
    window.transferProgress = &transfers;
    window.decodeProgress = &decodes;
    serveController(quietImage());
    // The three answers go to the confirmation, the RTC question and the ZE7 question.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::Yes);

    Shell::mnuVU40Download_Click(window);

    EXPECT_EQ(newDatFiles().size(), 1u);
    EXPECT_EQ(transfers.stages,
              (std::vector<std::string>{"Downloading From VU40|Downloading Data|4546",
                                        "Downloading From RTC|Downloading Data|70",
                                        "Downloading From Autopatch|Downloading Data|10"}));
    EXPECT_EQ(decodes.stages,
              (std::vector<std::string>{"Decoding ERAM|Decoding Controller Data|0", "Decode RTC|Decoding RTC Data|0",
                                        "Decode AP|Decoding Autopatch Data|0"}));
}

TEST_F(DownloadCommandTest, DownloadWritesAndLoadsANewDatFile)
{
    const EramImage image = quietImage();
    serveController(image);
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::Yes);

    Shell::mnuVU40Download_Click(window);

    // On failure, the second box's text and the error log are printed to show why the download
    // stopped early.
    ASSERT_EQ(
        titles(dialogs),
        (std::vector<std::string>{"Confirm Download", "Download from RTC", "Download from ZE7", "Download from VU40"}))
        << dialogs.messages()[1].text << dir.read("error.log");
    ASSERT_EQ(newDatFiles().size(), 1u);
    const std::string path = dir.file(newDatFiles()[0]);
    EXPECT_EQ(store.DatFilePath, path);
    // 23 characters: "Dwnld_" is 6, the yyyymmdd_hhmm stamp is 13 (8 digits, an underscore and 4
    // digits), and ".dat" is 4.
    EXPECT_TRUE(newDatFiles()[0].starts_with("Dwnld_") && newDatFiles()[0].size() == 23) << newDatFiles()[0];
    // Skips the 6-character prefix to take the 13-character stamp that the final box must quote.
    const std::string stamp = newDatFiles()[0].substr(6, 13);
    EXPECT_EQ(dialogs.messages()[3].text,
              "Your data has been downloaded and saved to file: \r\n" + path + "\r\n\r\nwhere " + stamp
                  + " is the date/time of the download in year month day hour minute (yyyymmdd_hhmm) format\r\n\r\n"
                    "The data will now be loaded into Verivi");
    EXPECT_EQ(dialogs.messages()[3].style, Dialogs::OKOnly | Dialogs::Information);
    EXPECT_EQ(dir.read("old.dat"), OldDat);
    // The save's wait window is shown once and hidden once, in that order.
    EXPECT_EQ(saveNotice.calls, (std::vector<bool>{true, false}));

    // Loaded with an empty report, as an Open shows it.
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_TRUE(viewed.empty());
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(host.shownLoads, 1);
    EXPECT_EQ(host.caption, Shell::fGetCaption());
    // The new file becomes the first recent entry, as an Open would make it.
    EXPECT_EQ(recent.entry(1), path);
    EXPECT_EQ(noFileShown, 0);
    EXPECT_TRUE(store.LoadedFromDownload);

    // What the controller and its boards hold is in the file.
    EXPECT_EQ(ReadSetting("Version", "FirmwareVersion", path), "770");
    EXPECT_EQ(ReadSetting("Version", "HasRTC", path), "1");
    EXPECT_EQ(ReadSetting("Version", "HasZE7", path), "1");
    EXPECT_EQ(store.FirmwareVersion, "770");
    EXPECT_EQ(ReadSetting("Autopatch", Dat::Key("AutoDial", 1), path), "5551234");
    EXPECT_EQ(ReadSetting("Autopatch", "RingNumber", path), "4");
    EXPECT_EQ(ReadSetting("Remote", Dat::Key("FreqString", 11), path), "1465202");
    // verivi.ini names the memory file that was written, and that file holds the image text
    // exactly.
    EXPECT_EQ(ReadSetting("Main", "MemFile", dir.file("verivi.ini")), dir.file("download.mem"));
    EXPECT_EQ(dir.read("download.mem"), image.text());

    // The road, in order.
    const std::vector<std::string> requests{Link::ProbeCode, "1SendEram", "1SendRTCEram", "1SendAPEram", "1GetVersion"};
    std::vector<std::string> sent;
    for (const auto& l : fc.lines())
        if (std::find(requests.begin(), requests.end(), l) != requests.end())
            sent.push_back(l);
    EXPECT_EQ(sent, requests);
    // After the command the port is closed and the link is no longer busy.
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_FALSE(Link::Busy());
}

// A file whose lock code equals the terminator opens the unlock codes
// dialog as it is shown; its Send must find the link free.
TEST_F(DownloadCommandTest, TheNewFileIsShownWithTheLinkFree)
{
    struct : RecordingHost {
        // Starts true, so the check below passes only if showLoadedFile actually ran and saw the
        // link free.
        bool busyAtShow = true;
        void showLoadedFile() override
        {
            RecordingHost::showLoadedFile();
            busyAtShow = Link::Busy();
        }
    } shownHost;
    Shell::DownloadWindow shown{shownHost, files, [] {}, nullptr, nullptr, &saveNotice};
    serveController(quietImage());
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::Yes);

    Shell::mnuVU40Download_Click(shown);

    ASSERT_EQ(shownHost.shownLoads, 1);
    EXPECT_FALSE(shownHost.busyAtShow);
    EXPECT_FALSE(Link::Busy());
}

TEST_F(DownloadCommandTest, AReloadThatFailsBeyondRepairEndsTheProgram)
{
    serveController(quietImage());
    // A folder where the error report would go makes the report impossible to write. The answers
    // are Yes to confirm and No to both boards.
    ASSERT_EQ(::mkdir(dir.file("error.log").c_str(), 0755), 0); // the report cannot be written
    dialogs.answer(Dialogs::Yes).answer(Dialogs::No).answer(Dialogs::No);

    Shell::mnuVU40Download_Click(window);

    EXPECT_TRUE(host.ended);
    EXPECT_EQ(host.exitCode, EXIT_FAILURE);
    EXPECT_FALSE(store.FileLoaded);
    EXPECT_EQ(host.shownLoads, 0);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().title, SystemErrorTitle);
    // The last box is the system error, and it says the program is ending; the host records
    // EXIT_FAILURE and nothing is shown as loaded.
    EXPECT_NE(dialogs.messages().back().text.find("The program will now terminate."), std::string::npos);
}

TEST_F(DownloadCommandTest, NoBoardsAreAskedForWhenTheAnswersAreNo)
{
    // Both options start on from the old file, and the No answers must still win.
    store.HasRTC = store.HasZE7 = true; // from the file that was open
    serveController(quietImage());
    dialogs.answer(Dialogs::Yes).answer(Dialogs::No).answer(Dialogs::No);

    Shell::mnuVU40Download_Click(window);

    ASSERT_TRUE(store.FileLoaded);
    // The new file records both boards as absent, neither board is requested, and the version is
    // still read once.
    EXPECT_EQ(ReadSetting("Version", "HasRTC", store.DatFilePath), "0");
    EXPECT_EQ(ReadSetting("Version", "HasZE7", store.DatFilePath), "0");
    EXPECT_EQ(fc.count("1SendRTCEram"), 0);
    EXPECT_EQ(fc.count("1SendAPEram"), 0);
    EXPECT_EQ(fc.count("1GetVersion"), 1);
    // The RTC question has the second button, No, as its default.
    EXPECT_EQ(dialogs.messages()[1].style, Dialogs::YesNo | Dialogs::Question | Dialogs::DefaultButton2);
}

TEST_F(DownloadCommandTest, AnImageWithoutEndStopsAtTheLineLimitAndItsTailMissesTheVersionRead)
{
    // Forty lines past the limit with no end marker. The transfer keeps exactly MainImageLineLimit
    // lines, and the forty extra lines never reach the version read, so the firmware comes from
    // the "770" reply.
    const EramImage image = quietImage(Link::MainImageLineLimit + 40);
    fc.onLine(Link::ProbeCode, {FC::say("NO \r\n")});
    serveMainImage(fc, imageLines(image), MainEnd::None);
    fc.onLine("1GetVersion", {FC::say("770\r\n+\r\n")});
    dialogs.answer(Dialogs::Yes).answer(Dialogs::No).answer(Dialogs::No);

    Shell::mnuVU40Download_Click(window);

    // No version question about a firmware made of image lines.
    EXPECT_EQ(
        titles(dialogs),
        (std::vector<std::string>{"Confirm Download", "Download from RTC", "Download from ZE7", "Download from VU40"}));
    EXPECT_EQ(store.FirmwareVersion, "770");
    // For example, with a limit L the controller gets L + 1 OKs: one to open the transfer and one
    // per line kept.
    EXPECT_EQ(fc.count("OK"), Link::MainImageLineLimit + 1); // the opening one, then one per line kept
    const std::string mem = dir.read("download.mem");
    EXPECT_EQ(std::count(mem.begin(), mem.end(), '\n'), Link::MainImageLineLimit);
}

TEST_F(DownloadCommandTest, AFailedBoardOnlyWarns)
{
    // No RTC board is scripted, so its request meets silence and times out.
    fc.onLine(Link::ProbeCode, {FC::say("NO \r\n")});
    serveMainImage(fc, imageLines(quietImage()), MainEnd::MarkerOnOwnLine);
    fc.onLine("1GetVersion", {FC::say("770\r\n+\r\n")});
    // Yes, RTC yes, OK to the time-out and the warning, ZE7 no.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::OK).answer(Dialogs::OK).answer(Dialogs::No);
    // The RTC board's memories were never read: the load defaults them and
    // offers the report.
    dialogs.answer(Dialogs::OK).answer(Dialogs::No);

    Shell::mnuVU40Download_Click(window);

    ASSERT_EQ(titles(dialogs),
              (std::vector<std::string>{"Confirm Download", "Download from RTC", "Serial Timeout", "Download error",
                                        "Download from ZE7", "Download from VU40", "DAT File Errors"}));
    EXPECT_EQ(dialogs.messages()[3].text,
              "The RTC Option data could NOT be downloaded\r\n\r\n"
              "The program will proceed without the RTC Option data");
    ASSERT_TRUE(store.FileLoaded);
    // The RTC option stays on in the new file, because it was answered Yes; only its data is
    // missing.
    EXPECT_EQ(ReadSetting("Version", "HasRTC", store.DatFilePath), "1");
}

// ---- refusals: nothing is sent and nothing changes --------------------------

struct RefusalCase {
    const char* name;
    // Changes the fixture, host or dialogs before the click, so that one guard refuses.
    std::function<void(DownloadCommandTest&, RecordingHost&, ScriptedDialogs&)> arrange;
    std::vector<std::string> titles;
};
// Prints the case name in gtest output instead of the raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class DownloadRefusals : public DownloadCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DownloadRefusals, LeaveEverythingAsItWas)
{
    // A value a reload would not keep; if it survives, the store was neither cleared nor reloaded.
    store.Lock = "999";
    GetParam().arrange(*this, host, dialogs);

    Shell::mnuVU40Download_Click(window);

    EXPECT_EQ(titles(dialogs), GetParam().titles);
    // Nothing at all reaches the controller, not even the probe.
    EXPECT_EQ(fc.received(), "");
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(store.Lock, "999");
    EXPECT_EQ(store.DatFilePath, dir.file("old.dat"));
    EXPECT_EQ(host.unloads, 0);
    EXPECT_EQ(noFileShown, 0);
    EXPECT_TRUE(newDatFiles().empty());
    EXPECT_FALSE(Link::Busy());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadRefusals,
    ::testing::Values(
        RefusalCase{"GuardRefuses", [](auto&, RecordingHost& h, auto&) { h.guardResult = 8; }, {}},
        RefusalCase{"UnsavedChangesCancelled",
                    [](auto&, auto&, ScriptedDialogs& d) {
                        // With unsaved changes, Cancel on the save question ends the command.
                        store.DataSaved = false;
                        d.answer(Dialogs::Cancel);
                    },
                    {"UNSAVED CHANGES IN YOUR DAT FILE"}},
        RefusalCase{"DTMFMode", [](auto&, auto&, auto&) { ComPort = 0; }, {"Unable to download in DTMF Mode"}},
        RefusalCase{
            "NotConfirmed", [](auto&, auto&, ScriptedDialogs& d) { d.answer(Dialogs::No); }, {"Confirm Download"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadCommandTest, UnsavedChangesPromptAsksAboutTheDownload)
{
    store.DataSaved = false;
    dialogs.answer(Dialogs::Cancel);

    Shell::mnuVU40Download_Click(window);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "You have not saved your current .DAT file changes.\r\n"
              "All changes will be lost unless you save the file.\r\n\r\n"
              "Do you want to save the current .DAT file before downloading from the "
              "controller?");
    EXPECT_EQ(dialogs.messages()[0].style, Dialogs::YesNoCancel | Dialogs::Exclamation);
}

// Only the confirmation is answered, and the probe has no reply scripted.
TEST_F(DownloadCommandTest, ASilentProbeChangesNothing)
{
    store.Lock = "999";
    dialogs.answer(Dialogs::Yes);

    Shell::mnuVU40Download_Click(window);

    EXPECT_EQ(titles(dialogs), (std::vector<std::string>{"Confirm Download", "Serial Timeout"}));
    EXPECT_EQ(dialogs.messages()[1].text,
              "Unable to establish connection with controller. Please check serial "
              "connection and press OK to continue.");
    // Three empty lines go out before the probe code, and nothing after it.
    EXPECT_EQ(fc.lines(), (std::vector<std::string>{"", "", "", Link::ProbeCode}));
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_EQ(store.Lock, "999");
    EXPECT_EQ(host.unloads, 0);
    EXPECT_NE(host.caption.find("old.dat"), std::string::npos); // still loaded, still named
    EXPECT_FALSE(link.port().isOpen());
    // After the timeout the port is closed and timer 1 is off, so nothing keeps polling.
    EXPECT_FALSE(link.timers().enabled1());
}

struct ProbeCase {
    // kept is what LoadEram::EEPROMProbeReply must hold afterwards; hasEEPROM is the option that
    // reply sets.
    const char* name;
    FC::Reply reply;
    std::string kept;
    bool hasEEPROM;
};
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class ProbeReplies : public DownloadCommandTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeReplies, SetTheEEPROMOptionFromTheFirstRead)
{
    // Only the probe is scripted, so the main transfer meets silence and the boxes end with
    // Download Error. The EEPROM option is still set from the probe's first read.
    fc.onLine(Link::ProbeCode, {GetParam().reply});
    dialogs.answer(Dialogs::Yes);

    Shell::mnuVU40Download_Click(window); // the main transfer then meets silence

    EXPECT_EQ(LoadEram::EEPROMProbeReply, GetParam().kept);
    EXPECT_EQ(store.HasEEPROM, GetParam().hasEEPROM);
    EXPECT_EQ(titles(dialogs), (std::vector<std::string>{"Confirm Download", "Serial Timeout", "Download Error"}));
}

INSTANTIATE_TEST_SUITE_P(Replies, ProbeReplies,
                         ::testing::Values(ProbeCase{"Yes", FC::say("YES\r\n"), "YES", false},
                                           ProbeCase{"BlanksTrimmed", FC::say(" NO\r\n"), "NO", false},
                                           ProbeCase{"Plus", FC::say("+\r\n"), "+\r\n", true},
                                           ProbeCase{"SplitAfterItsFirstCharacter",
                                                     FC::Reply{FC::Step{"Y", 0, false}, FC::Step{"ES\r\n", 2, false}},
                                                     "Y", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a controller that sends bad data ---------------------------------------

struct BadControllerCase {
    const char* name;
    std::function<void(FC&)> mainImage;
    std::vector<std::string> titles;
    std::string decodeStep; // the area a failed decode names; "" for a failed transfer
};
void PrintTo(const BadControllerCase& c, std::ostream* os) { *os << c.name; }

class BadController : public DownloadCommandTest, public ::testing::WithParamInterface<BadControllerCase> {};

// Whether the transfer or the decode fails, the store ends as after a failed load. It shows no
// file and no loaded file, keeps the old path, writes no new DAT file, leaves the old file's bytes
// as they were, and requests neither board nor the version.
TEST_P(BadController, EndsWithItsBoxAndNoNewDatFile)
{
    fc.onLine(Link::ProbeCode, {FC::say("NO \r\n")});
    GetParam().mainImage(fc);
    dialogs.answer(Dialogs::Yes);

    Shell::mnuVU40Download_Click(window);

    ASSERT_EQ(titles(dialogs), GetParam().titles);
    if (!GetParam().decodeStep.empty()) {
        // A decode failure's system error names the failing area as "LoadEram: LoadEram: "
        // followed by the area.
        EXPECT_NE(dialogs.messages()[1].text.find("Location = LoadEram: LoadEram: " + GetParam().decodeStep + "\r\n"),
                  std::string::npos)
            << dialogs.messages()[1].text;
    }
    EXPECT_TRUE(newDatFiles().empty());
    EXPECT_EQ(dir.read("old.dat"), OldDat);
    // As after a failed load: nothing shows as loaded.
    EXPECT_FALSE(store.FileLoaded);
    EXPECT_EQ(noFileShown, 1);
    EXPECT_EQ(host.shownLoads, 0);
    EXPECT_EQ(store.DatFilePath, dir.file("old.dat"));
    // The old file was cleared: the caption no longer names it.
    EXPECT_EQ(host.caption, Shell::fNoFileCaption());
    EXPECT_EQ(host.caption.find("old.dat"), std::string::npos);
    EXPECT_EQ(fc.count("1SendRTCEram") + fc.count("1SendAPEram") + fc.count("1GetVersion"), 0);
    EXPECT_FALSE(link.port().isOpen());
}

// The boxes of a failed decode: the confirmation, the system error and the decode error.
const std::vector<std::string> decodeError{"Confirm Download", SystemErrorTitle, "ERAM Decode Error"};

INSTANTIATE_TEST_SUITE_P(Cases, BadController,
                         ::testing::Values(BadControllerCase{"StopsMidTransfer",
                                                             [](FC& fc) {
                                                                 auto lines = imageLines(quietImage());
                                                                 // Cut to 2000 lines with no marker: silence follows,
                                                                 // so the transfer itself fails.
                                                                 lines.resize(2000);
                                                                 serveMainImage(fc, lines, MainEnd::None);
                                                             },
                                                             {"Confirm Download", "Serial Timeout", "Download Error"},
                                                             ""},
                                           BadControllerCase{"Truncated",
                                                             [](FC& fc) {
                                                                 auto lines = imageLines(quietImage());
                                                                 // Cut to 4000 lines, then a marker: the transfer
                                                                 // ends normally, and the decode fails at the area
                                                                 // named in this case.
                                                                 lines.resize(4000);
                                                                 serveMainImage(fc, lines, MainEnd::MarkerOnOwnLine);
                                                             },
                                                             decodeError, "Total TX Uptime (3996)"},
                                           BadControllerCase{"Garbage",
                                                             [](FC& fc) {
                                                                 auto lines = imageLines(quietImage());
                                                                 lines[1234] = "\x01\x7f\x02garbage";
                                                                 serveMainImage(fc, lines, MainEnd::MarkerOnOwnLine);
                                                             },
                                                             decodeError, "DTMF Memories (1190 - 1409)"},
                                           BadControllerCase{"ValueOutOfRange",
                                                             [](FC& fc) {
                                                                 auto lines = imageLines(quietImage());
                                                                 lines[77] = "77,256";
                                                                 serveMainImage(fc, lines, MainEnd::MarkerOnOwnLine);
                                                             },
                                                             decodeError, "Current Port Unlock (76-102)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape in the progress window while the main memory comes in.
struct CancelOnMainTransfer : Link::Progress {
    void begin(const std::string& caption, const std::string&, int) override
    {
        // Cancel is asked for only when the main image transfer begins, and stays until the
        // download clears it.
        cancel = caption == "Downloading From VU40";
    }
    void step(int) override {}
    void end() override {}
    bool cancelRequested() const override { return cancel; }
    void clearCancel() override { cancel = false; }
    bool cancel = false;
};

TEST_F(DownloadCommandTest, ACancelledDownloadSaysSoAndNamesNoFile)
{
    CancelOnMainTransfer progress;
    window.transferProgress = &progress;
    serveController(quietImage());
    dialogs.answer(Dialogs::Yes);

    Shell::mnuVU40Download_Click(window);

    // Told once that it was cancelled; nothing about cables.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, "Download Canceled. Click OK to return to Verivi");
    for (const auto& box : dialogs.messages())
        EXPECT_EQ(box.text.find("cables"), std::string::npos) << box.title;
    // The download clears the cancel it acted on, and ends as a failed download does: no file
    // loaded, the no-file caption, the port closed and the link free.
    EXPECT_FALSE(progress.cancel);
    EXPECT_TRUE(newDatFiles().empty());
    EXPECT_FALSE(store.FileLoaded);
    EXPECT_EQ(noFileShown, 1);
    EXPECT_EQ(host.caption, Shell::fNoFileCaption());
    EXPECT_EQ(host.caption.find("old.dat"), std::string::npos);
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_FALSE(Link::Busy());
}

// The decoder reads the lines it needs: a controller that sends no end
// marker and more lines than the memory holds, or lines in shapes the
// decoder reads leniently, still gives a loaded DAT file.
struct AcceptedImageCase {
    const char* name;
    std::function<std::vector<std::string>()> lines;
    MainEnd end;
};

class AcceptedImages : public DownloadCommandTest, public ::testing::WithParamInterface<AcceptedImageCase> {};

TEST_P(AcceptedImages, DecodeIntoALoadedDatFile)
{
    fc.onLine(Link::ProbeCode, {FC::say("NO \r\n")});
    serveMainImage(fc, GetParam().lines(), GetParam().end);
    fc.onLine("1GetVersion", {FC::say("770\r\n+\r\n")});
    // Yes to confirm, No to both boards, then OK.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::No).answer(Dialogs::No).answer(Dialogs::OK);

    Shell::mnuVU40Download_Click(window);

    ASSERT_EQ(
        titles(dialogs),
        (std::vector<std::string>{"Confirm Download", "Download from RTC", "Download from ZE7", "Download from VU40"}))
        << dialogs.messages()[1].text;
    ASSERT_EQ(newDatFiles().size(), 1u);
    EXPECT_TRUE(store.FileLoaded);
    EXPECT_TRUE(viewed.empty()); // an empty validation report
    EXPECT_EQ(store.HangTime1[1], quietImage().at(11));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedImages,
    ::testing::Values(AcceptedImageCase{"NoEndMarkerAndMoreLinesThanTheMemory",
                                        [] {
                                            auto lines = imageLines(quietImage());
                                            // 600 lines beyond the memory, with no end marker; the
                                            // decoder reads only the lines it needs.
                                            for (int i = 0; i < 600; ++i)
                                                lines.push_back("9999,garbage " + std::to_string(i));
                                            return lines;
                                        },
                                        MainEnd::None},
                      AcceptedImageCase{"DroppedBytesAndLenientLines",
                                        [] {
                                            auto lines = imageLines(quietImage());
                                            lines[820] =
                                                "820,\x01\x7fnot a byte"; // schedule resume/suspend: read and dropped
                                            lines[821] = "821,-1"; // read and dropped too
                                            lines[11] = quietImage().at(11); // no comma: the whole line is the value
                                            lines[12] = "odd leading field," + quietImage().at(12);
                                            return lines;
                                        },
                                        MainEnd::MarkerOnOwnLine}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadCommandTest, ASecondLinkCommandMeanwhileOnlyBeeps)
{
    fc.onLine(Link::ProbeCode, {FC::say("NO \r\n")});
    dialogs.answer(Dialogs::Yes);
    int nested = 0;
    // The first event pass clicks again while the download is running; the counter keeps later
    // passes from re-entering.
    onEvents([&] {
        if (nested++ == 0)
            Shell::mnuVU40Download_Click(window);
    });

    Shell::mnuVU40Download_Click(window);

    EXPECT_EQ(dialogs.beeps(), 1);
    // The nested click only beeps once, and the probe goes out once.
    EXPECT_EQ(fc.count(Link::ProbeCode), 1);
}

} // namespace
