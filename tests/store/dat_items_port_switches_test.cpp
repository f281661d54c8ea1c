/*
 * Checks the Port Switches section: the on/off switches with their silent and reported defaults,
 * the RSSI thresholds and their change flag, and how many entries a section stripped of its switch
 * keys gives.
 */
#include "dat_item_cases.h"

using namespace Declarations;
using namespace DatTesting;
using DatPortSwitchItems = DatItemTest;

namespace {
const char* const PS = "PortSwitches";
std::string entry(const std::string& label, const std::string& key, const std::string& value, const std::string& d)
{
    return lines(label + " not valid -- DAT item: " + key, "Value received is '" + value + "'",
                 "Value has been defaulted to " + d);
}
std::string rssi(int p, const std::string& key, const std::string& value)
{
    // RSSI entries have their own first line, with the port after a colon and no "-- DAT item:"
    // marker, and always name 50 as the default.
    return lines("RSSI Threshold Port: " + std::to_string(p) + " not valid " + key, "Value received is '" + value + "'",
                 "Value has been defaulted to '50'");
}
} // namespace

TEST_F(DatPortSwitchItems, Switches)
{
    // Accepted forms vary by item: SpeechOverride holds 208 as 1 with no entry, TxEnable trims " 1
    // " to 1, and CTCSSID rejects 01. A missing RxEnable or COSClose and an empty DTMFCovertone
    // are filled silently, while a missing TxEnable is reported.
    run({
        item(PS, "SpeechOverride(2)", "208", {}, "1"),
        item(PS, "SpeechOverride(2)", "0", {}, "0"),
        item(PS, "PLAccess(1)", "2", {entry("Port Switches: Port 1: Access Mode", "PLAccess(1)", "2", "0")}, "0"),
        item(PS, "PLAccess(1)", "1", {}, "1"),
        item(PS, "IDStartSelect(2)", "2",
             {entry("Port Switches: ID Start Select:  Port 2", "IDStartSelect(2)", "2", "0")}, "0"),
        item(PS, "SpeechIDOverride(1)", "x",
             {entry("Port Switches: Port 1: Speech ID Override", "SpeechIDOverride(1)", "x", "1")}, "1"),
        item(PS, "DTMFMute(3)", "x", {entry("Port Switches: Port 3: DTMF Mute", "DTMFMute(3)", "x", "1")}, "1"),
        item(PS, "RxEnable(1)", std::nullopt, {}, "1"),
        item(PS, "RxEnable(1)", "2", {entry("Port Switches: Port 1: Receiver Enable", "RxEnable(1)", "2", "1")}, "1"),
        item(PS, "DTMFCovertone(2)", "", {}, "1"),
        item(PS, "COSClose(3)", std::nullopt, {}, "0"),
        item(PS, "TxEnable(1)", " 1 ", {}, "1"),
        item(PS, "TxEnable(3)", std::nullopt,
             {entry("Port Switches: Port 3: Transmitter Enable", "TxEnable(3)", "", "1")}, "1"),
        item(PS, "CTCSSID(1)", "01",
             {entry("Port Switches: Port 1: Tone Encode Control: ON During ID/Speech", "CTCSSID(1)", "01", "0")}, "0"),
        item(PS, "CTCSSCT(2)", "-1",
             {entry("Port Switches: Port 2: Tone Encode Control: Timer Starts After", "CTCSSCT(2)", "-1", "1")}, "1"),
        item(PS, "PLEncodePolarity(3)", "on",
             {entry("Port Switches: Tone Encode Polarity: Port 3", "PLEncodePolarity(3)", "on", "0")}, "0"),
        item(PS, "AllowTerminatorSpeech", "1", {}, "1"),
        item(PS, "TxKeySelect", "2", {entry("Port Switches: Select Tx Timer", "TxKeySelect", "2", "0")}, "0"),
    });
    // No threshold is defaulted in this run, so no port is marked.
    EXPECT_EQ(store.RSSIChanged[1], 0);
}

TEST_F(DatPortSwitchItems, RssiThresholds)
{
    // NONE reads as 0 and 007 as 7. The values 101, -5 and 5.5 and a missing value each fall back
    // to 50, while 100 is kept.
    run({
        item(PS, "RSSILow(1)", "NONE", {}, "0"),
        item(PS, "RSSILow(1)", "007", {}, "7"),
        item(PS, "RSSIHigh(3)", "101", {rssi(3, "RSSIHigh(3)", "101")}, "50"),
        item(PS, "RSSIHigh(3)", "-5", {rssi(3, "RSSIHigh(3)", "-5")}, "50"),
        item(PS, "RSSIHigh(3)", "5.5", {rssi(3, "RSSIHigh(3)", "5.5")}, "50"),
        item(PS, "RSSIHigh(3)", std::nullopt, {rssi(3, "RSSIHigh(3)", "")}, "50"),
        item(PS, "RSSIHigh(2)", "100", {}, "100"),
    });
}

TEST_F(DatPortSwitchItems, OnlyADefaultedThresholdMarksItsPort)
{
    writeBaseline({{PS, "RSSILow(1)", "NONE"}, {PS, "RSSIHigh(3)", "x"}, {PS, "DTMFMute(2)", "x"}});
    ScriptedDialogs d;
    d.answer(Dialogs::No);
    FileLoad();
    EXPECT_EQ(store.RSSIChanged[1], 0);
    EXPECT_EQ(store.RSSIChanged[2], 0);
    // Only port 3's threshold was defaulted; NONE on port 1 is a valid value, and a defaulted
    // DTMFMute leaves its own flag unset.
    EXPECT_EQ(store.RSSIChanged[3], Changed);
    EXPECT_EQ(store.DTMFMuteChanged[2], 0);
}

TEST_F(DatPortSwitchItems, AMissingSectionIsReportedSwitchBySwitch)
{
    // The section also holds the tail-message and alarm keys; keep those.
    IniFile::Document doc = IniFile::Document::parse(BaselineDat());
    const char* stems[] = {"TxEnable", "RxEnable",      "FDup",       "SpeechOverride", "SpeechIDOverride",
                           "PLAccess", "DTMFEnable",    "DTMFNeedPL", "DTMFMute",       "DTMFCovertone",
                           "MonMix",   "Kerchunk",      "CTCSSID",    "CTCSSCT",        "PLEncodePolarity",
                           "COSClose", "IDStartSelect", "RSSILow",    "RSSIHigh"};
    for (int p = 1; p <= 3; ++p)
        for (const char* stem : stems)
            doc.remove(PS, Dat::Key(stem, p));
    doc.remove(PS, "AllowTerminatorSpeech");
    doc.remove(PS, "TxKeySelect");
    writeDat(doc.serialize());
    ScriptedDialogs d;
    d.answer(Dialogs::No);
    FileLoad();
    EXPECT_EQ(entries().size(), 50u);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(store.RxEnable[p], "1");
        EXPECT_EQ(store.DTMFCovertone[p], "1");
        EXPECT_EQ(store.COSClose[p], "0");
        // A missing RSSILow defaults to 50 and marks the port, unlike an RSSILow of NONE, which is
        // held as 0.
        EXPECT_EQ(store.RSSILow[p], "50");
        EXPECT_EQ(store.RSSIHigh[p], "50");
        EXPECT_EQ(store.RSSIChanged[p], Changed);
    }
}
