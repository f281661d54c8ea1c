/*
 * Builds the Timers field table and adds the cross-field rules the generic EditModel cannot
 * express. TimersFields declares the per-port timers, each port's tail-message program and the
 * global timers. The constructor then resolves the indexes of the seven fields the rules need,
 * looked up by control name. Enabled and TakesEdit read other fields' working values, so the
 * inactivity macro and the tail-message fields follow their switches. The speech field's own check
 * and LeaveCheck both compare a port's speech time with its working pending-ID time, so whichever
 * of the two is edited is held to the other.
 */
#include "editors/port/timers_model.h"

#include "tables/init_macros.h"
#include "tables/init_timers.h"

#include <string>

namespace Timers {

using namespace Editors;
using Declarations::Items;

namespace {

// A text box per port whose value is "NONE" or a number within bounds.
Field PortTimer(std::string control, ItemRef item, FlagRef flag, int min, int max, int code, std::string message,
                std::string title)
{
    // Example: TimeOutTimer yields the message "Invalid Timeout Timer, must be between 15 and
    // 32767" and a title numbered by port before ": Timeout Timer".
    return TextBoxField(std::move(control), 3, std::move(item), std::move(flag), Kind::Number, code,
                        NumberOrNone(min, max), Fixed(message + std::to_string(min) + " and " + std::to_string(max)),
                        Numbered("Port ", ": " + title));
}

// A global timer: "NONE" or a number within bounds, one message and a title.
Field Timer(std::string control, int count, ItemRef item, FlagRef flag, int max, int code, std::string message,
            IndexText title, Blanks blanks = Blanks::Trim)
{
    // The lower bound is always 0. Example: FanTimer with max 255 gives "Fan Timer invalid, must
    // be between 0 and 255".
    Field f = TextBoxField(std::move(control), count, std::move(item), std::move(flag), Kind::Number, code,
                           NumberOrNone(0, max),
                           Fixed(message + " invalid, must be between 0 and " + std::to_string(max)), std::move(title));
    // The default Blanks::Trim can be overridden per field, as GeneralTimerSet, FanTimer and
    // XmtDelaySet do.
    f.blanks = blanks;
    return f;
}

// The rows depend on the global store's HasEEPROM at the moment the list is filled, not on the
// store handed to the model.
void MacroNumbers(Tables::ListTarget& list) { Init_Macros::FillMacroNumCombo(list, Declarations::store.HasEEPROM); }

// A macro list: two digits, and a stored number picks the row at its position.
Field MacroList(std::string control, int count, ItemRef item, FlagRef flag)
{
    // Lists built here show their numbers as two digits.
    Field f = ListField(std::move(control), count, std::move(item), std::move(flag), MacroNumbers, Form::TwoDigits);
    f.rowByPosition = true;
    f.clearUnmatched = true; // "NONE" and empty select no row
    return f;
}

// MessageNumSet (k): tail message i = (k - 1) % 3 + 1 of port p = (k - 1) / 3 + 1.
std::string& MessageNum(Declarations::Store& s, int k)
{
    // Example: k = 5 gives port (4)/3+1 = 2 and message 4%3+1 = 2, so P2MessageNum[2]. k = 9 gives
    // port 3, message 3. Any port other than 1 or 2 falls to P3MessageNum.
    const int port = (k - 1) / 3 + 1;
    const int message = (k - 1) % 3 + 1;
    auto& item = port == 1 ? s.P1MessageNum : port == 2 ? s.P2MessageNum : s.P3MessageNum;
    return item[message];
}

std::vector<Field> TimersFields()
{
    std::vector<Field> f;
    // Each port's hang timer is its own item and flag, with codes 100, 200 and 300. The title is
    // the same for all three.
    f.push_back(PortTimer("HangTimer1", ItemOf(&Items::HangTime1), FlagOf(&Items::HangTime1Changed), 0, 255,
                          HangTimer1Code, "Invalid Hang Timer, must be whole number between ", "Hang Timer"));
    f.push_back(PortTimer("HangTimer2", ItemOf(&Items::HangTime2), FlagOf(&Items::HangTime2Changed), 0, 255,
                          HangTimer2Code, "Invalid Hang Timer 2, must be whole number between ", "Hang Timer"));
    f.push_back(PortTimer("HangTimer3", ItemOf(&Items::HangTime3), FlagOf(&Items::HangTime3Changed), 0, 255,
                          HangTimer3Code, "Invalid Hang Timer 3, must be whole number between ", "Hang Timer"));
    // This is the only port timer here whose lower bound is not 0 apart from the reset timer. It
    // takes 15 to 32767.
    f.push_back(PortTimer("TimeOutTimer", ItemOf(&Items::TimeOut), FlagOf(&Items::TimeOutChanged), 15, 32767,
                          TimeOutCode, "Invalid Timeout Timer, must be between ", "Timeout Timer"));
    f.push_back(ListField("TOTResetSet", 3, ItemOf(&Items::TOTReset), FlagOf(&Items::TOTResetChanged),
                          Init_Timers::FillTOTResetCombo, Form::Plain, Mark::TextColour));
    Field totReset =
        PortTimer("TOTResetTimerSet", ItemOf(&Items::TOTResetTimer), FlagOf(&Items::TOTResetTimerChanged), 10, 200,
                  TOTResetTimerCode, "Invalid Timeout Reset Timer, must be between ", "Timeout Reset Timer");
    // It is built like the other port timers but stored as Kind::Text instead of Kind::Number.
    totReset.kind = Kind::Text;
    f.push_back(totReset);
    f.push_back(PortTimer("IIDTimer", ItemOf(&Items::IIDTime), FlagOf(&Items::IIDTimeChanged), 0, 255, IIDCode,
                          "Invalid IID Timer, must be between ", "Initial ID Timer"));
    f.push_back(PortTimer("PIDTimer", ItemOf(&Items::PIDTime), FlagOf(&Items::PIDTimeChanged), 0, 255, PIDCode,
                          "Invalid PID Timer, must be between ", "Pending ID Timer"));
    f.push_back(PortTimer("InactiveTimer", ItemOf(&Items::InActiveTime), FlagOf(&Items::InActiveTimeChanged), 0, 255,
                          InactiveCode, "Invalid Inactivity Timer, must be between ", "Inactivity Timer"));
    f.push_back(
        MacroList("InActivityMacroSet", 3, ItemOf(&Items::InActivityMacro), FlagOf(&Items::InActivityMacroChanged)));
    f.push_back(PortTimer("DTMFTimer", ItemOf(&Items::DTMFTime), FlagOf(&Items::DTMFTimeChanged), 0, 99, DTMFCode,
                          "Invalid DTMF Timer, must be between ", "DTMF Mute Timer"));
    f.push_back(PortTimer("CTCSSTimer", ItemOf(&Items::CTCSSTime), FlagOf(&Items::CTCSSTimeChanged), 0, 255, CTCSSCode,
                          "Invalid CTCSS Timer, must be between ", "Encode Timer"));
    f.push_back(PortTimer("KerchunkTimer", ItemOf(&Items::KerchunkTime), FlagOf(&Items::KerchunkTimeChanged), 0, 32000,
                          KerchunkCode, "Invalid Kerchunk Timer, must be between ", "Kerchunk Timer"));
    f.push_back(PortTimer("KerchunkTimeoutSet", ItemOf(&Items::KerchunkTimeout), FlagOf(&Items::KerchunkTimeoutChanged),
                          0, 255, KerchunkTimeoutCode, "Invalid Kerchunk Timeout Timer, must be between ",
                          "Kerchunk Timeout"));
    Field speech = PortTimer("IDSpeakTimer", ItemOf(&Items::IDSpeakTime), FlagOf(&Items::IDSpeakTimeChanged), 0, 15300,
                             IDSpeakCode, "", "Pending ID Speech Timer");
    // Against the pending-ID timer as it is being edited, not as stored.
    speech.check = [](const EditModel& m, const std::string& value, int p) {
        // The check reads the PIDTimer's working value for the same port, so a pending-ID change
        // that has not been applied already bounds the speech time. Find runs by name on each
        // check.
        return Init_Timers::fCheckIDSpeakTime(value, m.Working(m.Find("PIDTimer"), p));
    };
    speech.message = Fixed("Invalid Pending ID Speech Timer, cannot be more than value of Pending ID Timer");
    f.push_back(speech);

    // The tail-message program of each port.
    f.push_back(Timer("AnnounceTimer", 3, ItemOf(&Items::AnnounceTime), FlagOf(&Items::AnnounceTimeChanged), 3600,
                      AnnounceCode, "TailMessage Timer", Numbered("Port ", ": TailMessage Timer")));
    // The title is a single fixed text. The message is then replaced by one numbered by port.
    Field counter = Timer("TailCounterSet", 3, ItemOf(&Items::TailCounter), FlagOf(&Items::TailCounterChanged), 254,
                          TailCounterCode, "", Fixed("Tail Counter"));
    counter.message = Numbered("Tail Counter Port ", " invalid.  Must be between 0 and 254");
    f.push_back(counter);
    f.push_back(ListField("TailMessageNumSet", 3, ItemOf(&Items::TailMessageNum), FlagOf(&Items::TailMessageNumChanged),
                          Init_Timers::FillTailMessageNumCombo, Form::Plain, Mark::TextColour));
    // Nine lists, three tail messages per port, read through MessageNum. The flag lambda maps k
    // 1-3 to port 1, 4-6 to port 2 and 7-9 to port 3, so a port's three messages share one changed
    // flag.
    f.push_back(MacroList("MessageNumSet", 9, MessageNum,
                          [](Declarations::Store& s, int k) -> int& { return s.MessageNumChanged[(k - 1) / 3 + 1]; }));

    // The Global tab.
    f.push_back(Timer("AuxTimer", 3, ItemOf(&Items::AuxTime), FlagOf(&Items::AuxTimeChanged), 32767, AuxCode,
                      "Aux Timer", Numbered("Aux Audio Timer ")));
    // Six general timers keep their blanks as typed.
    f.push_back(Timer("GeneralTimerSet", 6, ItemOf(&Items::GeneralTimer), FlagOf(&Items::GeneralTimerChanged), 32767,
                      GeneralTimerCode, "General Timer", Numbered("General Timer "), Blanks::Keep));
    // The macro lists share GeneralTimerChanged with the timers, so a macro change marks the timer
    // of the same index.
    f.push_back(
        MacroList("GeneralTimerMacroSet", 6, ItemOf(&Items::GeneralTimerMacro), FlagOf(&Items::GeneralTimerChanged)));
    // Count 0 fields, like FanSelect and the two after it, are single controller-wide values.
    f.push_back(Timer("FanTimer", 0, ItemOf(&Items::FanTime), FlagOf(&Items::FanTimeChanged), 255, FanCode, "Fan Timer",
                      Fixed("Fan Timer"), Blanks::TrimMarkRaw));
    f.push_back(CheckBoxField("FanSelect", 0, ItemOf(&Items::FanSelect), FlagOf(&Items::FanSelectChanged)));
    f.push_back(Timer("XmtDelaySet", 0, ItemOf(&Items::XmtDelay), FlagOf(&Items::XmtDelayChanged), 32767, XmtDelayCode,
                      "Speech/CW Delay Before Transmit", Fixed("Speech/CW Delay Before Transmit"),
                      Blanks::TrimMarkRaw));
    f.push_back(CheckBoxField("TimeoutLinkSet", 0, ItemOf(&Items::TimeoutLink), FlagOf(&Items::TimeoutLinkChanged)));
    return f;
}

} // namespace

// All seven indexes are resolved by name after the base has taken the table. Renaming a control in
// TimersFields must be matched here.
TimersModel::TimersModel(Declarations::Store& store)
    : EditModel(store, store.TimersEditState, TimersFields(),
                {"This will cancel all Timer changes made since your last Timer 'Apply' or Timer 'Cancel'",
                 "TIMER CANCEL CHANGES"}),
      inactiveTimer_(Find("InactiveTimer")), inactivityMacro_(Find("InActivityMacroSet")),
      tailMessageNum_(Find("TailMessageNumSet")), tailCounter_(Find("TailCounterSet")),
      announceTimer_(Find("AnnounceTimer")), pendingId_(Find("PIDTimer")), speechTime_(Find("IDSpeakTimer"))
{
}

// A working "0" turns the dependent fields off for that port only. Example: port 2 with tail
// message "0" greys out port 2's tail counter and announce timer, and an inactivity timer of "0"
// greys out that port's macro list. Any other text, including "", leaves them on.
bool TimersModel::Enabled(int f, int i) const
{
    if (f == inactivityMacro_)
        return Working(inactiveTimer_, i) != "0";
    if (f == tailCounter_ || f == announceTimer_)
        return Working(tailMessageNum_, i) != "0";
    return true;
}

// Only the tail counter is ever turned away, and only while its port's tail message is "0". The
// announce timer is disabled by Enabled but still takes edits here.
bool TimersModel::TakesEdit(int f, int i) const { return f != tailCounter_ || Working(tailMessageNum_, i) != "0"; }

std::optional<Refusal> TimersModel::LeaveCheck(int f, int p)
{
    // The generic field check runs first, and its refusal is returned unchanged.
    std::optional<Refusal> refusal = EditModel::LeaveCheck(f, p);
    if (refusal || f != pendingId_)
        return refusal;
    // A speech time refused on its own (against no bound, "0") says so when
    // its box is left.
    const std::string& speech = Working(speechTime_, p);
    // The speech time is tested twice, first against "0" and then against the pending-ID time just
    // entered. The PIDTimer is refused only when those two results differ in this way.
    if (Init_Timers::fCheckIDSpeakTime(speech, "0") == 0 && Init_Timers::fCheckIDSpeakTime(speech, Working(f, p)) != 0)
        return Refusal{"Invalid PID Timer, the Pending ID Speech Timer (in SECONDS) would be more than value of "
                       "Pending ID Timer.  Lower the Pending ID Speech Timer first",
                       field(f).title(p)};
    return std::nullopt;
}

} // namespace Timers
