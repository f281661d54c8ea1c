// The Configure menu's link commands: settings, check marks and verivi.ini.
#include "link/link_busy.h"
#include "link/link_menus.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "link/ui/link_menu_actions.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/serial_control.h"
#include "shell/start_settings.h"

#include "fake_controller.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <QAction>
#include <gtest/gtest.h>

#include <memory>

using namespace Declarations;

namespace {

// The check marks of the link menu items, compared as a whole so that a failure prints all four
// through operator<<.
struct Marks {
    int com = 0; // checked Com item, 0 none
    int dtmfCom = 0; // checked PTT port item, 0 none
    bool dtr = false;
    bool rts = false;
    bool operator==(const Marks&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Marks& m)
{
    return o << "com " << m.com << " ptt " << m.dtmfCom << " dtr " << m.dtr << " rts " << m.rts;
}

// Reads items 1 to 8 of both port menus. A second checked item in either group fails the test, so
// at most one of each is reported.
Marks marksOf(const LinkMenus& menus)
{
    Marks m;
    for (int i = 1; i <= 8; ++i) {
        if (menus.comChecked(i)) {
            EXPECT_EQ(m.com, 0) << "two Com items checked";
            m.com = i;
        }
        if (menus.dtmfComChecked(i)) {
            EXPECT_EQ(m.dtmfCom, 0) << "two PTT items checked";
            m.dtmfCom = i;
        }
    }
    m.dtr = menus.dtrChecked();
    m.rts = menus.rtsChecked();
    return m;
}

class LinkMenusTest : public ::testing::Test {
protected:
    TempFolder dir;
    ScriptedDialogs dialogs;
    LinkMenus menus;
    // Counts onMarksChanged calls, so tests can check that a change asked for a repaint.
    int repaints = 0;

    void SetUp() override
    {
        menus.onMarksChanged = [this] { ++repaints; };
    }
    // The link globals are shared by every test and live outside the temporary verivi.ini, so each
    // one touched is reset here.
    void TearDown() override
    {
        EXPECT_FALSE(SerialControl::main().isOpen());
        ComPort = DTMFComPort = WhichSend = 0;
        SerialDelay = DTMFDigitDelay = TxTemp = 0;
    }
    std::optional<std::string> key(const char* name) const
    {
        return IniFile::read(dir.file("verivi.ini"), "Main", name);
    }
    // A first start with these Main keys (port mappings already written stay).
    void start(const std::string& mainSection)
    {
        // Keeps any earlier content, such as port mappings written by missing(), ahead of the new
        // Main section, then loads as at start-up.
        std::string before = dir.exists("verivi.ini") ? dir.read("verivi.ini") : "";
        dir.write("verivi.ini", before + "[Main]\r\n" + mainSection);
        restart();
    }
    // What the main window's load does with the link settings.
    void restart()
    {
        // Read from the file, applied to the globals, then shown as marks; in this order the marks
        // reflect the values after their range checks.
        Shell::ApplyLinkValues(Shell::ReadLinkValues(dir.file("verivi.ini")));
        menus.ShowSettings();
    }
    // COM n names a device that does not exist.
    void missing(int n) const
    {
        // The Ports section maps COM n to a path in the temporary folder that is never created, so
        // the port test names that path as the device tried.
        IniFile::write(dir.file("verivi.ini"), "Ports", "COM" + std::to_string(n), dir.file("no-device"));
    }
};

TEST_F(LinkMenusTest, ChoosingASerialPortLeavesDtmfMode)
{
    FakeController com3{3};
    start("ComPort=0\r\nDTMFComPort=2\r\nWhichSend=1\r\n");
    ASSERT_EQ(marksOf(menus), (Marks{0, 2, true, false}));

    // From DTMF mode with PTT port 2 keyed by DTR, choosing COM3 writes ComPort 3 and DTMFComPort
    // 0. WhichSend stays 1 in memory and in the file, yet the DTR mark clears along with the PTT
    // mark.
    menus.mnuCom_Click(3);
    EXPECT_EQ(ComPort, 3);
    EXPECT_EQ(DTMFComPort, 0);
    EXPECT_EQ(WhichSend, 1);
    EXPECT_EQ(key("ComPort"), "3");
    EXPECT_EQ(key("DTMFComPort"), "0");
    EXPECT_EQ(key("WhichSend"), "1");
    EXPECT_EQ(marksOf(menus), (Marks{3, 0, false, false}));
    EXPECT_TRUE(dialogs.shown().empty()) << "COM3 exists";
    // The start and the click between them must have asked for at least two repaints.
    EXPECT_GE(repaints, 2);
}

TEST_F(LinkMenusTest, ChoosingAPttPortOrLineLeavesSerialMode)
{
    FakeController com2{2};
    missing(3);
    start("ComPort=3\r\nWhichSend=2\r\n");
    ASSERT_EQ(marksOf(menus), (Marks{3, 0, false, true}));

    // Choosing PTT port 2 zeroes ComPort in memory and file and keeps the RTS choice read at
    // start.
    menus.mnuDTMFCom_Click(2);
    EXPECT_EQ(ComPort, 0);
    EXPECT_EQ(DTMFComPort, 2);
    EXPECT_EQ(key("ComPort"), "0");
    EXPECT_EQ(key("DTMFComPort"), "2");
    EXPECT_EQ(marksOf(menus), (Marks{0, 2, false, true}));

    // COM3 is chosen and then the RTS line. The line choice leaves serial mode again, and with
    // both ports now 0 only the RTS mark remains.
    menus.mnuCom_Click(3);
    menus.mnuUseDTMFRTS_Click();
    EXPECT_EQ(ComPort, 0);
    EXPECT_EQ(WhichSend, 2);
    EXPECT_EQ(key("ComPort"), "0");
    EXPECT_EQ(key("WhichSend"), "2");
    EXPECT_EQ(marksOf(menus), (Marks{0, 0, false, true}));

    menus.mnuUseDTMFDTR_Click();
    EXPECT_EQ(WhichSend, 1);
    EXPECT_EQ(key("WhichSend"), "1");
    EXPECT_EQ(marksOf(menus), (Marks{0, 0, true, false}));
    // COM3 has no device in this test: one box, from the serial port choice.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(LinkMenusTest, AMissingPortIsReportedButStaysChosen)
{
    missing(5);
    missing(6);
    menus.mnuCom_Click(5);
    menus.mnuDTMFCom_Click(6);
    auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Com Port");
    EXPECT_EQ(boxes[0].style, Dialogs::Information);
    EXPECT_EQ(boxes[0].text,
              "ComPort 5 does not currently exist on this system.\r\n\r\nThis is normal if you are "
              "using a USB cable and you do not currently have the cable plugged into the computer."
              "\r\n\r\nDevice tried: "
                  + dir.file("no-device"));
    // Only the start of the second box is checked. PTT port 6 is still chosen and saved although
    // its device is missing, and choosing it cleared ComPort 5.
    EXPECT_EQ(boxes[1].text.rfind("ComPort 6 does not", 0), 0u);
    EXPECT_EQ(DTMFComPort, 6);
    EXPECT_EQ(key("DTMFComPort"), "6");
    EXPECT_EQ(marksOf(menus), (Marks{0, 6, false, false}));
}

// A port control whose every opening fails for the given reason.
class RefusingPort : public SerialControl {
public:
    // Installs itself in place of the current control for its lifetime, and every open records
    // why_ before raising, so each reason can be shown in turn.
    explicit RefusingPort(OpenFailure why) : why_(why), previous_(SerialControl::install(this)) {}
    ~RefusingPort() override { SerialControl::install(previous_); }
    bool isOpen() const override { return false; }
    void open() override
    {
        beginOpen();
        setOpenFailure(why_);
        Errors::raise(Errors::DeviceUnavailable, devicePath(commPort()));
    }
    void close() override {}
    void output(const std::string&) override { ADD_FAILURE() << "nothing is written by a port test"; }
    std::string input() override { return {}; }
    bool waitForInput(int) override { return false; }

protected:
    bool applyDTR(bool) override { return true; }
    bool applyRTS(bool) override { return true; }

private:
    OpenFailure why_;
    SerialControl* previous_;
};

// The port test and the opening of the serial link name the device they
// tried and the one reason that holds.
TEST_F(LinkMenusTest, APortThatWillNotOpenIsReportedWithItsDeviceAndItsOneReason)
{
    const std::string permission = "The device exists but you do not have permission to open it. To fix this, add "
                                   "your user to the 'dialout' group (sudo usermod -a -G dialout $USER), then log "
                                   "out and log in again.";
    struct {
        SerialControl::OpenFailure why;
        std::string portTest;
        std::string reason; // the line after the device in the link's box
    } cases[] = {
        {SerialControl::OpenFailure::NoDevice,
         "ComPort 7 does not currently exist on this system.\r\n\r\nThis is normal if you are using a USB cable "
         "and you do not currently have the cable plugged into the computer.\r\n\r\nDevice tried: /dev/ttyUSB6",
         "There is no such device on this system.\r\n"},
        {SerialControl::OpenFailure::NoPermission,
         "ComPort 7 exists on this system but you do not have permission to open it.\r\n\r\nDevice tried: "
         "/dev/ttyUSB6\r\n"
             + permission,
         permission + "\r\n"},
        {SerialControl::OpenFailure::InUse, "ComPort 7 is in use by another program.\r\n\r\nDevice tried: /dev/ttyUSB6",
         "The device is in use by another program.\r\n"},
        {SerialControl::OpenFailure::Other, "ComPort 7 could not be opened.\r\n\r\nDevice tried: /dev/ttyUSB6", ""},
    };
    // For each reason, choosing COM7 runs the port test, which shows the first box. OpenSerialPort
    // then fails with PortOpenFailed -1 and shows the second box. With no Ports entry, COM7 is
    // tried as /dev/ttyUSB6, and Other has no reason line at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portTest);
        RefusingPort port(c.why);
        ScriptedDialogs boxes;
        menus.mnuCom_Click(7);
        EXPECT_EQ(ComPort, 7);
        Declarations::OpenSerialPort();
        EXPECT_EQ(PortOpenFailed, -1);
        ASSERT_EQ(boxes.messages().size(), 2u);
        EXPECT_EQ(boxes.messages()[0].title, "Com Port");
        EXPECT_EQ(boxes.messages()[0].text, c.portTest);
        const std::string link = boxes.messages()[1].text;
        EXPECT_EQ(boxes.messages()[1].title, "Serial Port Error");
        EXPECT_EQ(link.rfind("COM7 could not be opened\r\n\r\nThis is most likely caused by", 0), 0u);
        EXPECT_TRUE(link.ends_with("6. The serial port is in use by another program\r\n\r\nDevice tried: "
                                   "/dev/ttyUSB6\r\n"
                                   + c.reason + "\r\nPlease check your connections and try again"))
            << link;
    }
}

TEST_F(LinkMenusTest, SerialDelayIsRefusedAboveOne)
{
    // The refused 5 is offered back as the default of the second prompt, where 1 is accepted and
    // saved.
    dialogs.input("5").input("1");
    menus.mnuSerialDelay_Click();
    EXPECT_EQ(SerialDelay, 1);
    EXPECT_EQ(key("SerialDelay"), "1");
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].title, "Serial Port Delay");
    EXPECT_EQ(dialogs.shown()[0].text, "Enter the delay time in milliseconds (1ms max)");
    EXPECT_EQ(dialogs.shown()[0].defaultText, "0");
    EXPECT_EQ(dialogs.shown()[1].text, "Value may be no greater than 1");
    EXPECT_EQ(dialogs.shown()[1].style, Dialogs::OKOnly);
    EXPECT_EQ(dialogs.shown()[2].defaultText, "5"); // the last answer
}

TEST_F(LinkMenusTest, SerialDelayRefusesEveryValueAboveOne)
{
    // Values above 1 are refused whatever their form, and the retry of 0 is saved. Accepted
    // answers are kept in verivi.ini as typed, while the global takes the rounded leading number:
    // 1.4 ms gives 1 and -3 gives 0.
    struct {
        const char* answer;
        bool refused;
        long value;
    } cases[] = {{"2", true, 0},       {"1.5", true, 0}, {"99999999999", true, 0}, {"1e400", true, 0},
                 {"1.4 ms", false, 1}, {"0", false, 0},  {"-3", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedDialogs boxes;
        boxes.input(c.answer);
        if (c.refused)
            boxes.input("0");
        // Starting from 1 shows that each outcome replaces the old delay instead of leaving it
        // standing.
        SerialDelay = 1;
        menus.mnuSerialDelay_Click();
        EXPECT_EQ(SerialDelay, c.value);
        EXPECT_EQ(key("SerialDelay"), c.refused ? "0" : c.answer);
        EXPECT_EQ(boxes.messages().size(), c.refused ? 1u : 0u);
    }
}

TEST_F(LinkMenusTest, CancelInADelayBoxChangesNothing)
{
    start("SerialDelay=1\r\nDTMFDelay=80\r\nTxTemp=300\r\n");
    // 7 is refused as above 1, and the cancel on the retry ends the serial delay prompt; the other
    // two cancels go to the DTMF and transmit delay prompts. Globals and file keep the values
    // loaded at start.
    dialogs.input("7").cancelInput().cancelInput().cancelInput();
    menus.mnuSerialDelay_Click();
    menus.mnuDTMFDelay_Click();
    menus.mnuConfigureTXDelay_Click();
    EXPECT_EQ(SerialDelay, 1);
    EXPECT_EQ(DTMFDigitDelay, 80);
    EXPECT_EQ(TxTemp, 300);
    EXPECT_EQ(key("SerialDelay"), "1");
    EXPECT_EQ(key("DTMFDelay"), "80");
    EXPECT_EQ(key("TxTemp"), "300");
}

TEST_F(LinkMenusTest, DtmfDelaysKeepTheTextAsTypedAndRestoreItsNumber)
{
    start("ComPort=4\r\nDTMFDelay=50\r\n");
    // The file keeps each answer as typed while its leading number is used now: 80 ms gives 80,
    // and 2.5e2 milliseconds after leading blanks gives 250. A restart reads the same numbers
    // back.
    dialogs.input("80 ms").input("  2.5e2 milliseconds");
    menus.mnuDTMFDelay_Click();
    menus.mnuConfigureTXDelay_Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "DTMF Interdigit Delay");
    EXPECT_EQ(dialogs.shown()[0].text, "Enter the delay time in milliseconds");
    EXPECT_EQ(dialogs.shown()[0].defaultText, "50");
    EXPECT_EQ(DTMFDigitDelay, 80);
    EXPECT_EQ(TxTemp, 250);
    EXPECT_EQ(key("DTMFDelay"), "80 ms");
    EXPECT_EQ(key("TxTemp"), "  2.5e2 milliseconds");
    // The link mode is left alone.
    EXPECT_EQ(ComPort, 4);
    EXPECT_TRUE(menus.comChecked(4));

    DTMFDigitDelay = TxTemp = 0;
    restart();
    EXPECT_EQ(DTMFDigitDelay, 80);
    EXPECT_EQ(TxTemp, 250);
}

TEST_F(LinkMenusTest, ATypedDelayThatWouldFreezeReadsAsZeroNowAndAtTheNextStart)
{
    start("");
    // 2000000000 lies above the 10000 limit and -300 below zero, so both read as 0 now and again
    // after a restart, while the file keeps the typed text.
    dialogs.input("2000000000").input("-300");
    menus.mnuDTMFDelay_Click();
    menus.mnuConfigureTXDelay_Click();
    EXPECT_EQ(DTMFDigitDelay, 0);
    EXPECT_EQ(TxTemp, 0);
    EXPECT_EQ(key("DTMFDelay"), "2000000000");
    EXPECT_EQ(key("TxTemp"), "-300");
    DTMFDigitDelay = TxTemp = 7;
    restart();
    EXPECT_EQ(DTMFDigitDelay, 0);
    EXPECT_EQ(TxTemp, 0);
}

// One start-up file per case: its Main section, the six globals expected from it and the marks
// they should show.
struct RestoreCase {
    const char* name;
    const char* main;
    int comPort, dtmfComPort, whichSend;
    long serialDelay, dtmfDelay, txTemp;
    Marks marks;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class StartUp : public LinkMenusTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(StartUp, ReadsTheSixKeysAndSetsTheMarks)
{
    const RestoreCase& c = GetParam();
    start(c.main);
    EXPECT_EQ(ComPort, c.comPort);
    EXPECT_EQ(DTMFComPort, c.dtmfComPort);
    EXPECT_EQ(WhichSend, c.whichSend);
    EXPECT_EQ(SerialDelay, c.serialDelay);
    EXPECT_EQ(DTMFDigitDelay, c.dtmfDelay);
    EXPECT_EQ(TxTemp, c.txTemp);
    EXPECT_EQ(marksOf(menus), c.marks);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Worked rows: 2.5 rounds to 2 and 3.5 to 4; ComPort=COM3 and an empty WhichSend read as 0. 9, -1
// and 3 are kept but match no menu item, so no mark shows, and values past their range read as 0,
// not clamped. 2E+1x reads 20; delays accept 0 to 10000 and SerialDelay 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Files, StartUp,
    ::testing::Values(
        RestoreCase{"Empty", "", 0, 0, 0, 0, 0, 0, {}},
        RestoreCase{
            "SerialMode", "ComPort=2\r\nSerialDelay=1\r\nWhichSend=2\r\n", 2, 0, 2, 1, 0, 0, {2, 0, false, true}},
        RestoreCase{"DtmfMode",
                    "ComPort=0\r\nDTMFComPort=8\r\nWhichSend=1\r\nDTMFDelay=40\r\nTxTemp=250ms\r\n",
                    0,
                    8,
                    1,
                    0,
                    40,
                    250,
                    {0, 8, true, false}},
        RestoreCase{
            "RoundingHalvesToEven", "TxTemp=2.5\r\nDTMFDelay=3.5\r\nSerialDelay= 0.5\r\n", 0, 0, 0, 0, 4, 2, {}},
        RestoreCase{"NotANumber", "TxTemp=abc\r\nComPort=COM3\r\nWhichSend=\r\n", 0, 0, 0, 0, 0, 0, {}},
        RestoreCase{"PortsOutsideTheMenu", "ComPort=9\r\nDTMFComPort=-1\r\nWhichSend=3\r\n", 9, -1, 3, 0, 0, 0, {}},
        RestoreCase{"BeyondTheirRange",
                    "ComPort=70000\r\nWhichSend=40000\r\nTxTemp=9999999999\r\nDTMFDelay=1e400\r\n",
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    {}},
        RestoreCase{"Exponent", "TxTemp=1e3\r\nDTMFDelay=2E+1x\r\n", 0, 0, 0, 0, 20, 1000, {}},
        // No pause from the file may freeze the program.
        RestoreCase{"DelaysThatWouldFreeze",
                    "SerialDelay=2000000000\r\nDTMFDelay=10001\r\nTxTemp=-5\r\n",
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    {}},
        RestoreCase{
            "DelaysAtTheirLimits", "SerialDelay=1\r\nDTMFDelay=10000\r\nTxTemp=1e4\r\n", 0, 0, 0, 1, 10000, 10000, {}},
        RestoreCase{"NegativeSerialDelay", "SerialDelay=-1\r\n", 0, 0, 0, 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkMenusTest, LinkCommandsBeepWhileTheLinkIsBusy)
{
    start("ComPort=1\r\n");
    {
        // The download operation holds the link busy until the closing brace, so each of the seven
        // menu commands meets a busy link.
        Link::Operation download;
        // Nothing below may show a box or touch a port.
        menus.mnuCom_Click(2);
        menus.mnuDTMFCom_Click(2);
        menus.mnuUseDTMFDTR_Click();
        menus.mnuUseDTMFRTS_Click();
        menus.mnuSerialDelay_Click();
        menus.mnuDTMFDelay_Click();
        menus.mnuConfigureTXDelay_Click();
    }
    // One beep per refused command, with no box and nothing saved: the file still has ComPort 1
    // and never gains a DTMFComPort key.
    EXPECT_EQ(dialogs.beeps(), 7);
    EXPECT_EQ(ComPort, 1);
    EXPECT_EQ(key("ComPort"), "1");
    EXPECT_FALSE(key("DTMFComPort").has_value());
    EXPECT_EQ(marksOf(menus), (Marks{1, 0, false, false}));
}

TEST_F(LinkMenusTest, PortTestDoesNotRaiseTheModemLines)
{
    FakeController com1{1};
    SerialControl& port = SerialControl::main();
    // Lines left up by an earlier keying are dropped by the port test for COM1, which leaves the
    // port closed and shows no box since COM1 has a device.
    port.setDTREnable(true); // as the last keying left them
    port.setRTSEnable(true);
    menus.mnuCom_Click(1);
    EXPECT_FALSE(port.dtrEnable());
    EXPECT_FALSE(port.rtsEnable());
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LinkMenusTest, MenuItemsShowTheMarksTheSettingsGive)
{
    missing(4);
    std::vector<std::unique_ptr<QAction>> owned;
    // The test owns each QAction it hands to BindLinkMenus: items 1 to 8 of both port menus plus
    // the two line items and the transmit delay item.
    auto item = [&] { return owned.emplace_back(std::make_unique<QAction>()).get(); };
    LinkMenuActions a;
    for (int i = 1; i <= 8; ++i) {
        a.com[i] = item();
        a.dtmfCom[i] = item();
    }
    a.useDTR = item();
    a.useRTS = item();
    a.txDelay = item();
    QObject context;
    start("DTMFComPort=7\r\nWhichSend=2\r\n");
    BindLinkMenus(menus, a, &context);
    EXPECT_TRUE(a.dtmfCom[7]->isChecked());
    EXPECT_TRUE(a.useRTS->isChecked());
    EXPECT_FALSE(a.useDTR->isChecked());

    // Choosing the missing COM4 still selects it. Afterward only its item is checked, and every
    // PTT mark and the RTS mark clear.
    a.com[4]->trigger();
    EXPECT_EQ(ComPort, 4);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(a.com[i]->isChecked(), i == 4) << i;
        EXPECT_FALSE(a.dtmfCom[i]->isChecked()) << i;
    }
    EXPECT_FALSE(a.useRTS->isChecked());

    {
        Link::Operation upload;
        a.com[2]->trigger(); // refused: no mark may stay behind
        a.useDTR->trigger();
    }
    // The refused triggers leave the marks as they were: COM4 checked, COM2 and DTR unchecked.
    EXPECT_FALSE(a.com[2]->isChecked());
    EXPECT_TRUE(a.com[4]->isChecked());
    EXPECT_FALSE(a.useDTR->isChecked());

    // The transmit delay item prompts, sets TxTemp and saves 120 as typed.
    dialogs.input("120");
    a.txDelay->trigger();
    EXPECT_EQ(TxTemp, 120);
    EXPECT_EQ(key("TxTemp"), "120");
}

TEST(LeadingNumber, ReadsSignDigitsPointAndExponent)
{
    // Leading blanks and tabs are skipped, and a sign must touch its digits. An exponent without
    // digits is ignored, so 1e reads 1. Parsing stops at a second point or at the x of 0x10, and
    // text with no leading number reads 0.
    struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},       {"  42abc", 42}, {"-7", -7},  {"+3.25", 3.25}, {".5", 0.5},
                 {"1e3", 1000}, {"1e", 1},       {"1e+", 1},  {"2E-1", 0.2},   {"abc", 0},
                 {"- 5", 0},    {"1.2.3", 1.2},  {"0x10", 0}, {"\t9", 9},      {"12 34", 12}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Link::LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
