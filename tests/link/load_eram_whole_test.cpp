// A complete memory image with a controller's ordinary values in every area,
// decoded, saved as a DAT file and loaded back: nothing may be lost on the way.
#include "eram_image.h"
#include "link/load_eram.h"
#include "link/load_eram_fields.h"
#include "platform/numbers.h"
#include "scripted_dialogs.h"
#include "shell/startup.h"
#include "store/dat_reader.h"
#include "store/dat_writer.h"
#include "store/statistics.h"
#include "store/store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <map>

using namespace LoadEram;
using Declarations::store;

namespace {

void Each(EramImage& image, int offset, int count, std::initializer_list<int> bytes)
{
    for (int i = 0; i < count; ++i)
        image.set(offset + i * int(bytes.size()), bytes);
}

void Words(EramImage& image, int offset, int count, int value)
{
    for (int i = 0; i < count; ++i)
        image.word(offset + 2 * i, value);
}

EramImage CompleteImage()
{
    EramImage m(LinesWithEEPROM);
    m.chars(0, "12").chars(4, "*9").set(10, {1});
    m.set(11, {50, 60, 70, 5, 6, 7, 8, 9, 10}).set(20, {10, 10, 10, 15, 15, 15}).set(26, {1, 1, 1, 0, 0, 0});
    Each(m, 32, 3, {5, 0});
    m.set(38, {1, 1, 1});
    Words(m, 41, 3, 250);
    m.set(47, {1, 0, 0, 0, 1, 1, 1, 0}).word(55, 100).set(57, {0, 0, 0});
    m.chars(60, "001090").set(67, {1, 1, 1, 1, 1, 1, 0, 0, 0});
    m.chars(76, "1234").chars(85, "5678").chars(94, "90AB");
    m.set(103, {0, 0, 0});
    Words(m, 106, 3, 800);
    m.word(112, 0).word(114, 1000).word(116, 1200);
    m.set(118, {20, 20, 20, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1});
    m.set(136, {0, 0, 0, 1, 1, 1});
    Words(m, 142, 3, 60);
    m.set(148, {30, 30, 30, 0, 0, 0, 10, 10, 10, 1, 1, 1});
    Words(m, 160, 3, 180);
    m.set(166, {1, 1, 1, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).word(184, 500);
    // Meters, their calibration and alarms.
    m.set(186, {224, 0, 62, 0, 227, 0, 101, 0, 150, 0, 176, 0, 0, 0, 224, 0});
    Words(m, 202, 8, 0);
    Words(m, 218, 8, 0);
    Words(m, 234, 8, 100);
    Words(m, 250, 8, 1000);
    m.set(266, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 0, 1, 2, 0, 1, 2});
    Each(m, 282, 8, {0, 0, 128, 63});
    m.set(314, {11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25});
    Each(m, 328, 3, {91, 21, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 373, 3, {21, 91, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 418, 9, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Scheduler and courtesy tones.
    for (int s = 0; s < 40; ++s)
        m.set(616 + s, {1 + s % 7}).set(656 + s, {s % 12 + 1}).set(696 + s, {s % 24})
            .set(736 + s, {s % 60}).set(776 + s, {1 + s % 90});
    Words(m, 856, 80, 1000);
    Words(m, 1016, 40, 100);
    Words(m, 1096, 40, 200);
    // Remote setup, DTMF memories, recorder, timers, message macros.
    m.set(1176, {1, 0, 5}).chars(1179, "*7").set(1186, {0, 1, 100, 100});
    Each(m, 1190, 20, {49, 50, 51, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 1410, 64, {10});
    Each(m, 1474, 20, {1});
    Words(m, 1494, 20, 5);
    m.set(1534, {0});
    Each(m, 1535, 10, {1});
    Words(m, 1545, 3, 30);
    m.set(1551, {1, 0});
    Words(m, 1553, 6, 60);
    Each(m, 1565, 6, {30});
    m.chars(1571, "99");
    Each(m, 1576, 40, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    // Identifier extras, macros and codes.
    m.set(1976, {1, 2, 3, 0, 0, 0, 4, 5, 6});
    Each(m, 1985, 40, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 2625, 40, {0x21, 0x43, 0, 0, 0});
    Each(m, 2825, 50, {5, 0, 0, 0, 0, 0, 0});
    Each(m, 3175, 50, {0x65, 0, 0, 0, 0});
    // Ports, codes, tail messages, memories, regeneration, pending identifiers.
    Each(m, 3425, 90, {1});
    Words(m, 3515, 3, 10);
    m.set(3521, {1, 1, 1, 0}).chars(3525, "5").chars(3531, "*99").chars(3536, "D").word(3538, 5).set(3540, {1});
    m.set(3541, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 1, 1});
    Words(m, 3553, 3, 10);
    m.set(3559, {3, 3, 3});
    for (int i = 0; i < 10; ++i)
        m.chars(3562 + 8 * i, "1465202");
    Each(m, 3642, 10, {12});
    Each(m, 3652, 10, {1});
    m.set(3662, {23, 40}).chars(3664, "#").set(3670, {0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 10, 10, 10, 0});
    m.chars(3688, "*8").chars(3695, "*9").set(3702, {13, 12, 41, 42});
    m.chars(3706, "*1").chars(3712, "*2").chars(3718, "*3");
    Each(m, 3724, 9, {1});
    Each(m, 3733, 9, {190, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Recorder chip, statistics, RSSI, daylight saving, extended macros.
    m.set(3931, {5});
    Each(m, 3932, 64, {20});
    Each(m, 3996, 3, {0, 0, 72, 66});
    Each(m, 4008, 3, {1, 1, 0, 0});
    m.set(4020, {0, 10, 10, 10, 90, 90, 90});
    Each(m, 4027, 15, {2});
    m.chars(4042, "031").chars(4046, "112").set(4050, {2, 0, 1, 2});
    Each(m, 4098, 15, {7, 255, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 4413, 15, {0x87, 0, 0, 0, 0});
    return m;
}

// The same text, or the same whole number written in another form.
bool SameValue(const std::string& decoded, const std::string& loaded)
{
    std::string a = Trim(decoded);
    if (a == loaded)
        return true;
    auto x = Numbers::DigitString(a);
    auto y = Numbers::DigitString(loaded);
    return x && y && *x == *y;
}

// Every key=value line of a DAT file, by key (the keys are unique across
// its sections).
std::map<std::string, std::string> DatKeys(const std::string& text)
{
    std::map<std::string, std::string> keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        size_t eq = line.find('=');
        if (!line.empty() && line[0] != '[' && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
        at = end + 2;
    }
    return keys;
}

// Calls f(key, value) for every configuration item, arrays element by element.
template <typename F>
void ForEachItem(const Declarations::Items& items, F f)
{
#define TEXT(n) f(std::string(#n), items.n);
#define TEXTS(n, c)                                                                                                  \
    for (int i = 1; i <= c; ++i)                                                                                     \
        f(std::string(#n "(") + std::to_string(i) + ")", items.n[i]);
#define FLAG(n)
#define FLAGS(n, c)
#include "store/store_items.def"
#undef TEXT
#undef TEXTS
#undef FLAG
#undef FLAGS
}

} // namespace

TEST(WholeImage, DecodesEveryAreaAndSurvivesSaveAndLoad)
{
    TempFolder dir;
    Startup::InitProgram();
    Declarations::ClearData();
    store.HasRTC = false;
    store.HasZE7 = true;
    store.DVRWrite = false;
    EEPROMProbeReply = "YES";
    CompleteImage().write(dir.file("download.mem"));
    ASSERT_EQ(LoadEram::LoadEram(dir.file("download.mem")), Decoded);
    EEPROMProbeReply.clear();

    // One item of every area, as decoded.
    const std::pair<std::string, std::string> decoded[] = {
        {store.PreAccessPrefix, "12"},        {store.HangTime1[3], "70"},          {store.KerchunkTime[2], "500"},
        {store.CurrentPortUnlock[3], "90AB"}, {store.CWTone2[1], "0000"},          {store.CWTone2[2], " 1000"},
        {store.Vref, "500"},                  {store.Meter[7], "0"},               {store.MeterHigh[8], "1000"},
        {store.MeterSetPoint[8], "100"},      {store.RcvMacroInactive[3], "25"},   {store.CWID1[2], "W A 1"},
        {store.CWID2[3], "A W"},              {store.InitialID3[3], "ONE"},    {store.DOW[8], "1"},
        {store.Hours[40], "15"},              {store.MacroToRun[3], "03"},         {store.P1Dur4[10], "200"},
        {store.DTMFRegenPrefix[1], "*7"},     {store.DTMF[20], "1 2 3"},           {store.DVRRowsUsed[20], " 5"},
        {store.GeneralTimerMacro[6], "30"},   {store.MessageMacro[40], "ONE TWO"}, {store.ID3Extras[3], "6"},
        {store.Macro[40], "1 2 3"},           {store.MacroCode[40], "1234"},       {store.ShortMacro[50], "5"},
        {store.ShortMacroCode[50], "56"},     {store.PortToAllow[90], "1"},        {store.Lock, "*99"},
        {store.Terminator, "D"},              {store.ClockCorrection, "5"},        {store.FreqString[10], "1465202"},
        {store.DTMFSpeech[3], "42"},          {store.APTimerExtendPrefix, "*3"},   {store.PendingID3[3], "REPEATER"},
        {store.ISDSelect, "0"},               {store.DVRSeconds[128], "20"},       {store.RSSIHigh[3], "90"},
        {store.PortToAllow[105], "2"},        {store.DSTMonthStop, "11"},          {store.DSTEndHour, "2"},
        {store.ExtendedMacro[15], "7 300"},   {store.ExtendedMacroCode[15], "78"},
        {Declarations::TXTotalTime[3], "50"}, {Declarations::TXKeyupCount[3], "257"},
    };
    for (const auto& [value, expected] : decoded)
        EXPECT_EQ(value, expected);
    EXPECT_TRUE(store.HasEEPROM);

    // Saved as the download saves it: every decoded item the file holds has
    // its decoded value there.
    const Declarations::Items decodedItems = store;
    store.FirmwareVersion = "770";
    store.LoadedFromDownload = true;
    store.DatFilePath = dir.file("Dwnld_test.dat");
    ScriptedDialogs dialogs;
    ASSERT_TRUE(Declarations::FileWrite());
    auto keys = DatKeys(dir.read("Dwnld_test.dat"));
    int written = 0;
    std::vector<std::string> changed;
    ForEachItem(decodedItems, [&](const std::string& key, const std::string& value) {
        auto it = keys.find(key);
        if (it == keys.end())
            return;
        ++written;
        if (it->second != value)
            changed.push_back(key + " '" + value + "' written as '" + it->second + "'");
    });
    EXPECT_GT(written, 1500);
    EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);

    // Loaded back: every item the reader takes keeps its decoded value. The
    // reader takes values without their outer blanks and writes some numbers
    // in its own form (macro 5 as 05); items the image leaves empty take the
    // reader's defaults.
    Declarations::ClearData();
    Declarations::FileLoad();
    ASSERT_TRUE(store.FileLoaded);
    std::vector<std::string> lost;
    std::map<std::string, std::string> loaded;
    ForEachItem(store, [&](const std::string& key, const std::string& value) { loaded[key] = value; });
    ForEachItem(decodedItems, [&](const std::string& key, const std::string& value) {
        if (keys.count(key) && !value.empty() && !loaded[key].empty() && !SameValue(value, loaded[key]))
            lost.push_back(key + " '" + value + "' loaded as '" + loaded[key] + "'");
    });
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
    // The statistics are no DAT items: the load leaves them as decoded.
    EXPECT_EQ(Declarations::TXKeyupCount[1], "257");
}
