#include "store/dat_writer.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "store/dat_items.h"
#include "store/store.h"
#include "store/system_error.h"

#include <QCoreApplication>
#include <vector>

namespace Declarations {

std::function<void(bool visible)> PleaseWaitHook;

namespace {

using Dat::Item;

struct WriteKey {
    const char* section;
    const char* key;
    // The item written under key; the key's own name when null. A key of
    // that item's name in the file gives its line to key.
    const char* item = nullptr;
    // Changes the item in the store before it is written.
    void (*before)(std::string& value) = nullptr;
    // The form written; the store keeps its own.
    std::string (*written)(const std::string& value) = nullptr;
    // Keys an equipment option hides: while hidden, a key the file already
    // holds keeps the file's value (the store never read it).
    bool (*hidden)(int index) = nullptr;
};

struct WriteStep {
    int first;
    int last;
    std::vector<WriteKey> keys;
    int (*lastOf)() = nullptr;
    bool pump = false;
};

void zeroToNinety(std::string& v)
{
    if (v == "0")
        v = "90";
}
void emptyToNoneStored(std::string& v)
{
    if (v.empty())
        v = "NONE STORED";
}
std::string hoursWritten(const std::string& v) { return v == "99" ? "0A" : v; }
bool noZE7(int) { return !store.HasZE7; }
bool noEEPROM(int) { return !store.HasEEPROM; }
bool extendedPortWithoutEEPROM(int m) { return m > 90 && !store.HasEEPROM; }

int remoteMemories() { return store.HasRTC ? 40 : 10; }
int messageMacros() { return store.HasRTC ? 70 : 40; }
int dtmfMemories() { return store.HasRTC ? 50 : 20; }
int dvrSeconds() { return store.ISDSelect == "1" ? 128 : 64; }

// The write order; each step is a loop over its index (0: single keys), every
// key of the step written for one index before the next.
const std::vector<WriteStep>& writeOrder()
{
    static const std::vector<WriteStep> order = {
        {1, 3,
         {{"Timers", "HangTime1"}, {"Timers", "HangTime2"}, {"Timers", "HangTime3"}, {"Timers", "TimeOut"},
          {"Timers", "TOTReset"}, {"Timers", "TOTResetTimer"}, {"Timers", "IIDTime"}, {"Timers", "PIDTime"},
          {"Timers", "InActiveTime"}, {"Timers", "InActivityMacro"}, {"Timers", "DTMFTime"},
          {"Timers", "CTCSSTime"}, {"Timers", "KerchunkTime"}, {"Timers", "KerchunkTimeout"},
          {"Timers", "IDSpeakTime"}, {"PortSwitches", "TailMessageNum"}, {"Timers", "AnnounceTime"},
          {"PortSwitches", "TailCounter"}},
         nullptr, true},
        {1, 3,
         {{"PortSwitches", "P1MessageNum", nullptr, zeroToNinety},
          {"PortSwitches", "P2MessageNum", nullptr, zeroToNinety},
          {"PortSwitches", "P3MessageNum", nullptr, zeroToNinety}}},
        {1, 3, {{"Timers", "AuxTime"}}, nullptr, true},
        {1, 6, {{"Alarms", "GeneralTimer"}, {"Alarms", "GeneralTimerMacro"}}},
        {0, 0, {{"Timers", "FanTime"}, {"Timers", "FanSelect"}, {"Timers", "XmtDelay"}, {"Timers", "TimeoutLink"}}},
        {1, 5, {{"Alarms", "AlarmLowMacroNum"}, {"Alarms", "AlarmHighMacroNum"}, {"PortSwitches", "Alarm"}},
         nullptr, true},
        {1, 40,
         {{"Scheduler", "DOW"}, {"Scheduler", "MonthToRun"}, {"Scheduler", "Monthly"}, {"Scheduler", "Week"},
          {"Scheduler", "Hours", nullptr, nullptr, hoursWritten}, {"Scheduler", "Minutes"},
          {"Scheduler", "MacroToRun"}},
         nullptr, true},
        {0, 0,
         {{"Scheduler", "DSTMonthStart"}, {"Scheduler", "DSTMonthStop"}, {"Scheduler", "DSTWeekStart"},
          {"Scheduler", "DSTWeekStop"}, {"Scheduler", "DSTStartHour"}, {"Scheduler", "DSTEndHour"},
          {"Scheduler", "TwentyFour"}, {"Scheduler", "SayHour"}, {"Scheduler", "SayYear"},
          {"Scheduler", "ClockCorrection"}}},
        {1, 8,
         {{"Analog", "Meter"}, {"Analog", "RealLow"}, {"Analog", "MeterLow"}, {"Analog", "RealHigh"},
          {"Analog", "MeterHigh"}},
         nullptr, true},
        {0, 0, {{"Analog", "Vref"}}},
        {1, 8,
         {{"Analog", "MeterAlarmType"}, {"Analog", "MeterNum"}, {"Analog", "MeterSetPoint"},
          {"Analog", "MeterMacro"}}},
        {0, 0, {{"Remote", "RadioType"}, {"Remote", "YaesuType"}, {"Remote", "RemoteBasePrefix"}}},
        {1, 0,
         {{"Remote", "FreqString"}, {"Remote", "CTCSS"}, {"Remote", "CTCSSMode"}, {"Remote", "RadioMode"}},
         remoteMemories},
        {1, 3,
         {{"ID", "VoiceID1", "InitialID1"}, {"ID", "VoiceID2", "InitialID2"}, {"ID", "VoiceID3", "InitialID3"},
          {"ID", "PendingID1"}, {"ID", "PendingID2"}, {"ID", "PendingID3"}, {"ID", "CWID1"}, {"ID", "CWID2"},
          {"ID", "CWSpeed"}, {"ID", "CWTone1"}, {"ID", "CWTone2"}, {"ID", "SpeechEnable"}, {"ID", "ConstantID"},
          {"IDExtras", "ID1Extras"}, {"IDExtras", "ID2Extras"}, {"IDExtras", "ID3Extras"}},
         nullptr, true},
        {1, 3, {{"Unlock", "DTMFRegenPrefix"}, {"Unlock", "DTMFPort"}, {"Unlock", "DTMFSpeech"}}},
        {0, 0,
         {{"Autopatch", "APHangUpPrefix", nullptr, nullptr, nullptr, noZE7},
          {"Autopatch", "APOffHookPrefix", nullptr, nullptr, nullptr, noZE7},
          {"Autopatch", "APAutoDialPrefix", nullptr, nullptr, nullptr, noZE7},
          {"Autopatch", "APTimerExtendPrefix", nullptr, nullptr, nullptr, noZE7},
          {"Autopatch", "AnswerCode", nullptr, nullptr, nullptr, noZE7}}},
        {1, 200, {{"Autopatch", "AutoDial", nullptr, nullptr, nullptr, noZE7}}},
        {1, 100, {{"Autopatch", "TollRestrict", nullptr, nullptr, nullptr, noZE7}}},
        {0, 0,
         {{"Autopatch", "RingNumber", nullptr, nullptr, nullptr, noZE7},
          {"Autopatch", "APTimeOut", nullptr, nullptr, nullptr, noZE7},
          {"Autopatch", "EnablePatch", nullptr, nullptr, nullptr, noZE7},
          {"Autopatch", "PatchMute", nullptr, nullptr, nullptr, noZE7}, {"PadTest", "DTMFTestPrefix"},
          {"PreAccess", "PreAccessPrefix"}, {"PreProgram", "PreProgramPrefix"}, {"MacroSubset", "MacroSubset"},
          {"MacroSubset", "MacroSubsetEnable"}, {"DTMFMuteDigitSelect", "DTMFMuteDigitSelect"},
          {"WindDirectionSelect", "WindDirectionSelect"}, {"ISDSelect", "ISDSelect"},
          {"DR1Select", "DR1Select"}, {"VoiceResponse", "VoiceResponse"}}},
        {1, 40, {{"Macros", "Macro"}, {"Macros", "MacroCode"}}, nullptr, true},
        {1, 50, {{"Macros", "ShortMacro"}, {"Macros", "ShortMacroCode"}}, nullptr, true},
        {1, 15,
         {{"Macros", "ExtendedMacro", nullptr, nullptr, nullptr, noEEPROM},
          {"Macros", "ExtendedMacroCode", nullptr, nullptr, nullptr, noEEPROM}},
         nullptr, true},
        {1, 105, {{"Macros", "PortToAllow", nullptr, nullptr, nullptr, extendedPortWithoutEEPROM}}},
        {1, 0, {{"MessageMacros", "MessageMacro", nullptr, emptyToNoneStored}}, messageMacros, true},
        {1, 3, {{"Macros", "RcvMacroActive"}, {"Macros", "RcvMacroInactive"}}},
        {1, 10,
         {{"Courtesy", "P1Delay1"}, {"Courtesy", "P1Delay2"}, {"Courtesy", "P1Delay3"}, {"Courtesy", "P1Delay4"},
          {"Courtesy", "P1Dur1"}, {"Courtesy", "P1Dur2"}, {"Courtesy", "P1Dur3"}, {"Courtesy", "P1Dur4"},
          {"Courtesy", "P1Tone1"}, {"Courtesy", "P1Tone2"}, {"Courtesy", "P1Tone3"}, {"Courtesy", "P1Tone4"},
          {"Courtesy", "P1Tone5"}, {"Courtesy", "P1Tone6"}, {"Courtesy", "P1Tone7"}, {"Courtesy", "P1Tone8"}},
         nullptr, true},
        {1, 0, {{"DTMF", "DTMF"}}, dtmfMemories, true},
        {0, 0, {{"DTMF", "DTMFDur"}, {"DTMF", "DTMFDelay"}}},
        {1, 3,
         {{"PortSwitches", "TxEnable"}, {"PortSwitches", "RxEnable"}, {"PortSwitches", "FDup"},
          {"PortSwitches", "SpeechOverride"}, {"PortSwitches", "SpeechIDOverride"}, {"PortSwitches", "PLAccess"},
          {"PortSwitches", "DTMFEnable"}, {"PortSwitches", "DTMFNeedPL"}, {"PortSwitches", "DTMFMute"},
          {"PortSwitches", "DTMFCovertone"}, {"PortSwitches", "MonMix"}, {"PortSwitches", "Kerchunk"},
          {"PortSwitches", "CTCSSID"}, {"PortSwitches", "CTCSSCT"}, {"PortSwitches", "PLEncodePolarity"},
          {"PortSwitches", "COSClose"}, {"PortSwitches", "IDStartSelect"}, {"PortSwitches", "RSSILow"},
          {"PortSwitches", "RSSIHigh"}},
         nullptr, true},
        {0, 0, {{"PortSwitches", "AllowTerminatorSpeech"}, {"PortSwitches", "TxKeySelect"}}},
        {1, 0, {{"DVR", "DVRSeconds"}}, dvrSeconds},
        {1, 20, {{"DVR", "DVRTracks"}}},
        {1, 20, {{"DVR", "DVRRowsUsed"}}},
        // Pending codes are saved as held: only an acknowledged send to the
        // controller makes them current and empties them.
        {1, 3, {{"Unlock", "CurrentPortUnlock"}, {"Unlock", "NewPortUnlock"}}},
        {0, 0, {{"Unlock", "Lock"}, {"Unlock", "NewLock"}, {"Unlock", "Terminator"}, {"Unlock", "NewTerminator"}}},
    };
    return order;
}

// Lets the windows repaint during a long save; user input waits, so nothing
// can change the store or start another file command half-way through.
void letWindowsRepaint()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void fillDocument(IniFile::Batch& doc)
{
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    doc.set("Version", "VeriviVersion", store.ProgramVersion);
    doc.set("Version", "FirmwareVersion", store.FirmwareVersion);
    doc.set("Version", "Converted", "770");
    doc.set("Version", "HasRTC", flag(store.HasRTC));
    doc.set("Version", "HasEEPROM", flag(store.HasEEPROM));
    doc.set("Version", "HasZE7", flag(store.HasZE7));

    for (const WriteStep& step : writeOrder()) {
        int last = step.lastOf ? step.lastOf() : step.last;
        for (int i = step.first; i <= last; ++i) {
            if (step.pump)
                letWindowsRepaint();
            for (const WriteKey& k : step.keys) {
                std::string key = Dat::Key(k.key, i);
                if (k.hidden && k.hidden(i) && doc.get(k.section, key))
                    continue;
                std::string& value = Item(k.item ? k.item : k.key, i);
                if (k.before)
                    k.before(value);
                const std::string& text = k.written ? k.written(value) : value;
                if (k.item)
                    // The reader moved the key onto its item's key; it moves
                    // back into that line, none of the item's key left.
                    doc.replaceKey(k.section, Dat::Key(k.item, i), key, text);
                else
                    doc.set(k.section, key, text);
            }
        }
    }
}

} // namespace

bool FileWrite()
{
    if (PleaseWaitHook)
        PleaseWaitHook(true);
    struct HideAtEnd {
        ~HideAtEnd()
        {
            if (PleaseWaitHook)
                PleaseWaitHook(false);
        }
    } hideAtEnd;

    const std::string path = store.DatFilePath;
    std::string why;
    try {
        if (path.empty())
            Errors::raise(Errors::BadFileNameOrNumber, "no DAT file is named");
        // Keys the writer does not write (larger equipment, unknown keys)
        // stay as the file holds them; a file that cannot be read is never
        // replaced by a partial one.
        IniFile::Batch file(path);
        fillDocument(file);
        if (!file.commit(&why))
            Errors::raise(Errors::PathFileAccessError, why);
        store.DataSaved = true;
        return true;
    } catch (...) {
        Errors::Info error = Errors::current();
        ShowSystemError(error, "Declarations", "FileWrite", "", "");
        // The file is replaced whole or not at all, so the box says what
        // happened to it instead of calling its data erroneous.
        std::string reason = why.empty() ? error.description : why;
        Dialogs::MsgBox("An error occurred while writing data to dat file:\r\n\r\n" + path + "\r\n\r\n" + reason
                            + ".  THE dat FILE ON DISK WAS NOT CHANGED.\r\n"
                              "Please close the program, check your data, and the run the program again.\r\n"
                              "If the error continues, please notify Raduva and make sure you give them the "
                              "information above.",
                        Dialogs::Critical | Dialogs::OKOnly, SystemErrorTitle);
        return false;
    }
}

} // namespace Declarations
