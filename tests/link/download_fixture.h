#pragma once
// Ground for the transfer, download and import tests: a temporary program
// folder, a scripted controller on a pseudo-terminal that serves memory
// images, scripted dialogs, and a quiet program state.
#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/load_eram.h"
#include "link/serial_link.h"
#include "link/transfers.h"
#include "platform/inifile.h"
#include "platform/program_folder.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/option_menus.h"
#include "store/store.h"
#include "store/viewer.h"

#include "eram_image.h"
#include "fake_controller.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace DownloadTesting {

using FC = FakeController;

// Lines as the controller sends them: CR LF after each.
inline std::vector<std::string> imageLines(const EramImage& image)
{
    std::vector<std::string> out;
    const std::string text = image.text("\r\n");
    size_t from = 0;
    for (size_t eol; (eol = text.find("\r\n", from)) != std::string::npos; from = eol + 2)
        out.push_back(text.substr(from, eol - from));
    return out;
}

inline std::string joined(const std::vector<std::string>& lines, size_t from = 0, size_t count = std::string::npos)
{
    std::string out;
    for (size_t i = from; i < lines.size() && i - from < count; ++i)
        out += lines[i] + "\r\n";
    return out;
}

// How the controller ends the main image.
enum class MainEnd {
    MarkerWithLastLine, // the last line and "Complete" in one read
    MarkerOnOwnLine, // "Complete" answers the last acknowledgement
    PlusOnOwnLine, // "+" answers the last acknowledgement
    None, // nothing: more lines, or silence
};

// The controller serves lines after "1SendEram", one per acknowledgement.
inline void serveMainImage(FC& fc, const std::vector<std::string>& lines, MainEnd end = MainEnd::MarkerOnOwnLine)
{
    std::vector<FC::Reply> acks{FC::silence()}; // the opening "OK" flushes
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string reply = lines[i] + "\r\n";
        if (i + 1 == lines.size() && end == MainEnd::MarkerWithLastLine)
            reply += "Complete\r\n";
        acks.push_back(FC::say(reply));
    }
    if (end == MainEnd::MarkerOnOwnLine)
        acks.push_back(FC::say("Complete\r\n"));
    if (end == MainEnd::PlusOnOwnLine)
        acks.push_back(FC::say("+\r\n"));
    fc.onLine("1SendEram", {FC::say(lines.empty() ? std::string() : lines[0] + "\r\n")});
    fc.onLine("OK", std::move(acks));
}

// A board answers its request with a header the transfer skips and, two
// passes later (so the two never meet in one read), its first record; then
// one record per acknowledgement, then "Complete".
inline void serveBoard(FC& fc, const std::string& request, const std::string& header, const std::string& ack,
                       const std::vector<std::string>& records, FC::Reply end = FC::say("Complete\r\n"))
{
    std::vector<FC::Reply> acks;
    for (size_t i = 1; i < records.size(); ++i)
        acks.push_back(FC::say(records[i] + "\r\n"));
    acks.push_back(std::move(end));
    fc.onLine(request, {FC::Reply{FC::Step{header, 0, false}, FC::Step{records.at(0) + "\r\n", 2, false}}});
    fc.onLine(ack, std::move(acks));
}

// A main image whose every setting the DAT reader takes as it stands (an
// all-zero memory holds a few values the controller never has).
// An image that decodes and loads with an empty validation report.
inline EramImage quietImage(int lines = LoadEram::LinesWithoutEEPROM) { return CompleteEramImage(lines); }

inline const std::vector<std::string> apRecords{"RA0015551234", "RA0027", "RT0011900", "RS 12A", "RR4"};
inline const std::vector<std::string> rtcRecords{"T101146520201Y1", "T201*001*002*2", "T301123"};

// An RTC board image with every memory it holds filled: remote-base memories
// 11 to 40, message macros 41 to 70 and DTMF memories 21 to 50.
inline std::vector<std::string> fullRtcRecords()
{
    std::vector<std::string> out;
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    for (int n = 1; n <= 30; ++n)
        out.push_back("T1" + two(n) + "1465202" + "12" + "1" + "1");
    for (int n = 1; n <= 30; ++n)
        out.push_back("T2" + two(n) + "*001*002*2");
    for (int n = 1; n <= 30; ++n)
        out.push_back("T3" + two(n) + "123");
    return out;
}

// Every DAT file in the program folder with its bytes.
inline std::vector<std::pair<std::string, std::string>> datFiles(const TempFolder& dir)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().extension() == ".dat")
            out.emplace_back(e.path().filename().string(), dir.read(e.path().filename().string()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

class LinkTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeController fc{1};
    ControllerLink link{fc};
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        using namespace Declarations;
        ComPort = 1;
        SerialDelay = 0;
        PortOpenFailed = 0;
        Link::Memfile = dir.file("download.mem");
        Link::APMemfile = dir.file("apdownload.mem");
        Link::RTCMemfile = dir.file("rtcdownload.mem");
        LoadEram::EEPROMProbeReply.clear();
        Startup::InitProgram(); // the option tables the DAT reader checks against
        ClearData();
        store.ProgramVersion = "7.70";
        store.ProgramVersionPrefix = "77";
        store.Converted.clear();
        store.HasRTC = store.HasEEPROM = store.HasZE7 = store.DVRWrite = false;
        store.LoadedFromDownload = false;
        store.LockTerminatorConflict = false;
        store.DatFilePath.clear();
        optionMenus = {};
        savedViewer_ = ViewerHook;
        ViewerHook = [this](const std::string& path) {
            viewed.push_back(path);
            return true;
        };
    }
    void TearDown() override
    {
        Link::ClosePort();
        Declarations::ComPort = 0;
        Declarations::ViewerHook = savedViewer_;
    }

    // Runs f at every pass of a polling loop, after the link's own step.
    void onEvents(std::function<void()> f)
    {
        auto linkHook = Waits::setEventsHook(nullptr);
        Waits::setEventsHook([linkHook, f] {
            linkHook();
            f();
        });
    }

    std::vector<std::string> viewed;

private:
    std::function<bool(const std::string&)> savedViewer_;
};

} // namespace DownloadTesting
