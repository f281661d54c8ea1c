#include "store/dat_writer.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "store/dat_items.h"
#include "store/item_counts.h"
#include "store/store.h"
#include "store/system_error.h"

#include <QCoreApplication>
#include <vector>

namespace Declarations {

namespace {

using Dat::Item;

struct WriteKey {
    const char* key;
    // The item written under key; the key's own name when null. A key of
    // that item's name in the file gives its line to key.
    const char* item = nullptr;
    // Changes the item in the store before it is written.
    void (*before)(std::string& value) = nullptr;
    // The form written; the store keeps its own.
    std::string (*written)(const std::string& value) = nullptr;
};

// One loop over the elements of the step's keys (single keys: index 0), every
// key written for one index before the next. Sections and element counts
// come from Counts; every key of a step has the same count.
struct WriteStep {
    std::vector<WriteKey> keys;
    bool pump = false;
    // Runs over every element the store holds, not only those the equipment
    // uses: an unused key the file already holds keeps the file's value (the
    // store never read it), a missing one is written.
    bool keepUnused = false;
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

// The write order.
const std::vector<WriteStep>& writeOrder()
{
    // clang-format off
    static const std::vector<WriteStep> order = {
        {{{"HangTime1"}, {"HangTime2"}, {"HangTime3"}, {"TimeOut"},
          {"TOTReset"}, {"TOTResetTimer"}, {"IIDTime"}, {"PIDTime"},
          {"InActiveTime"}, {"InActivityMacro"}, {"DTMFTime"},
          {"CTCSSTime"}, {"KerchunkTime"}, {"KerchunkTimeout"},
          {"IDSpeakTime"}, {"TailMessageNum"}, {"AnnounceTime"},
          {"TailCounter"}}, true},
        {{{"P1MessageNum", nullptr, zeroToNinety},
          {"P2MessageNum", nullptr, zeroToNinety},
          {"P3MessageNum", nullptr, zeroToNinety}}},
        {{{"AuxTime"}}, true},
        {{{"GeneralTimer"}, {"GeneralTimerMacro"}}},
        {{{"FanTime"}, {"FanSelect"}, {"XmtDelay"}, {"TimeoutLink"}}},
        {{{"AlarmLowMacroNum"}, {"AlarmHighMacroNum"}, {"Alarm"}}, true},
        {{{"DOW"}, {"MonthToRun"}, {"Monthly"}, {"Week"},
          {"Hours", nullptr, nullptr, hoursWritten}, {"Minutes"},
          {"MacroToRun"}}, true},
        {{{"DSTMonthStart"}, {"DSTMonthStop"}, {"DSTWeekStart"},
          {"DSTWeekStop"}, {"DSTStartHour"}, {"DSTEndHour"},
          {"TwentyFour"}, {"SayHour"}, {"SayYear"},
          {"ClockCorrection"}}},
        {{{"Meter"}, {"RealLow"}, {"MeterLow"}, {"RealHigh"},
          {"MeterHigh"}}, true},
        {{{"Vref"}}},
        {{{"MeterAlarmType"}, {"MeterNum"}, {"MeterSetPoint"},
          {"MeterMacro"}}},
        {{{"RadioType"}, {"YaesuType"}, {"RemoteBasePrefix"}}},
        {{{"FreqString"}, {"CTCSS"}, {"CTCSSMode"}, {"RadioMode"}}},
        {{{"VoiceID1", "InitialID1"}, {"VoiceID2", "InitialID2"}, {"VoiceID3", "InitialID3"},
          {"PendingID1"}, {"PendingID2"}, {"PendingID3"}, {"CWID1"}, {"CWID2"},
          {"CWSpeed"}, {"CWTone1"}, {"CWTone2"}, {"SpeechEnable"}, {"ConstantID"},
          {"ID1Extras"}, {"ID2Extras"}, {"ID3Extras"}}, true},
        {{{"DTMFRegenPrefix"}, {"DTMFPort"}, {"DTMFSpeech"}}},
        {{{"APHangUpPrefix"},
          {"APOffHookPrefix"},
          {"APAutoDialPrefix"},
          {"APTimerExtendPrefix"},
          {"AnswerCode"}}, false, true},
        {{{"AutoDial"}}, false, true},
        {{{"TollRestrict"}}, false, true},
        {{{"RingNumber"},
          {"APTimeOut"},
          {"EnablePatch"},
          {"PatchMute"}, {"DTMFTestPrefix"},
          {"PreAccessPrefix"}, {"PreProgramPrefix"}, {"MacroSubset"},
          {"MacroSubsetEnable"}, {"DTMFMuteDigitSelect"},
          {"WindDirectionSelect"}, {"ISDSelect"},
          {"DR1Select"}, {"VoiceResponse"}}, false, true},
        {{{"Macro"}, {"MacroCode"}}, true},
        {{{"ShortMacro"}, {"ShortMacroCode"}}, true},
        {{{"ExtendedMacro"},
          {"ExtendedMacroCode"}}, true, true},
        {{{"PortToAllow"}}, false, true},
        {{{"MessageMacro", nullptr, emptyToNoneStored}}, true},
        {{{"RcvMacroActive"}, {"RcvMacroInactive"}}},
        {{{"P1Delay1"}, {"P1Delay2"}, {"P1Delay3"}, {"P1Delay4"},
          {"P1Dur1"}, {"P1Dur2"}, {"P1Dur3"}, {"P1Dur4"},
          {"P1Tone1"}, {"P1Tone2"}, {"P1Tone3"}, {"P1Tone4"},
          {"P1Tone5"}, {"P1Tone6"}, {"P1Tone7"}, {"P1Tone8"}}, true},
        {{{"DTMF"}}, true},
        {{{"DTMFDur"}, {"DTMFDelay"}}},
        {{{"TxEnable"}, {"RxEnable"}, {"FDup"},
          {"SpeechOverride"}, {"SpeechIDOverride"}, {"PLAccess"},
          {"DTMFEnable"}, {"DTMFNeedPL"}, {"DTMFMute"},
          {"DTMFCovertone"}, {"MonMix"}, {"Kerchunk"},
          {"CTCSSID"}, {"CTCSSCT"}, {"PLEncodePolarity"},
          {"COSClose"}, {"IDStartSelect"}, {"RSSILow"},
          {"RSSIHigh"}}, true},
        {{{"AllowTerminatorSpeech"}, {"TxKeySelect"}}},
        {{{"DVRSeconds"}}},
        {{{"DVRTracks"}}},
        {{{"DVRRowsUsed"}}},
        // Pending codes are saved as held: only an acknowledged send to the
        // controller makes them current and empties them.
        {{{"CurrentPortUnlock"}, {"NewPortUnlock"}}},
        {{{"Lock"}, {"NewLock"}, {"Terminator"}, {"NewTerminator"}}},
    };
    // clang-format on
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
        const Counts::ItemPlace& first = Counts::PlaceOf(step.keys.front().key);
        const int last = step.keepUnused ? first.capacity : Counts::Used(first, store);
        for (int i = first.capacity ? 1 : 0; i <= last; ++i) {
            if (step.pump)
                letWindowsRepaint();
            for (const WriteKey& k : step.keys) {
                const Counts::ItemPlace& place = Counts::PlaceOf(k.key);
                std::string key = Dat::Key(k.key, i);
                if (!Counts::InUse(place, store, i) && doc.get(place.section, key))
                    continue;
                std::string& value = Item(k.item ? k.item : k.key, i);
                if (k.before)
                    k.before(value);
                const std::string& text = k.written ? k.written(value) : value;
                if (k.item)
                    // The reader moved the key onto its item's key; it moves
                    // back into that line, none of the item's key left.
                    doc.replaceKey(place.section, Dat::Key(k.item, i), key, text);
                else
                    doc.set(place.section, key, text);
            }
        }
    }
}

} // namespace

bool FileWrite(SaveNotice* notice)
{
    if (notice)
        notice->saving(true);
    struct HideAtEnd {
        SaveNotice* notice;
        ~HideAtEnd()
        {
            if (notice)
                notice->saving(false);
        }
    } hideAtEnd{notice};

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
                              "Your edits are still held by the program. Check the reason above and save again, or use "
                              "Save As in the File menu to save them to another file.\r\n"
                              "If the error continues, please notify Raduva and make sure you give them the "
                              "information above.",
                        Dialogs::Critical | Dialogs::OKOnly, SystemErrorTitle);
        return false;
    }
}

} // namespace Declarations
