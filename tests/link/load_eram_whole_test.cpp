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
#include "store_items.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <map>

using namespace LoadEram;
using Declarations::store;

namespace {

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
    CompleteEramImage(LinesWithEEPROM).write(dir.file("download.mem"));
    ASSERT_EQ(LoadEram::LoadEram(dir.file("download.mem")), Decoded);
    EEPROMProbeReply.clear();

    // One item of every area, as decoded.
    // clang-format off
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
    // clang-format on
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
