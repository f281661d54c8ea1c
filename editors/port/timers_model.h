#pragma once
// The Timers editor without widgets: the per-port timers, the tail-message
// program of each port and the controller-wide timers, as one field table
// on the editor frame, with the few rules of its own (the inactivity macro
// and the tail-message fields follow their switches; a port's pending-ID
// speech time must fit in its working pending-ID time, whichever of the two
// is edited).
#include "editors/edit_model.h"

namespace Timers {

// Edit codes (the edit state after a change of the field).
enum Code : int {
    HangTimer1Code = 100,
    HangTimer2Code = 200,
    HangTimer3Code = 300,
    TOTResetTimerCode = 1,
    TimeOutCode = 2,
    IIDCode = 3,
    PIDCode = 4,
    InactiveCode = 5,
    DTMFCode = 6,
    CTCSSCode = 7,
    KerchunkCode = 8,
    KerchunkTimeoutCode = 9,
    IDSpeakCode = 10,
    AnnounceCode = 11,
    AuxCode = 12,
    FanCode = 13,
    XmtDelayCode = 14,
    GeneralTimerCode = 15,
    TailCounterCode = 16,
};

class TimersModel : public Editors::EditModel {
public:
    explicit TimersModel(Declarations::Store& store);

    // The inactivity macro list only while its timer is not "0"; the tail
    // counter and timer only while a tail message is chosen.
    bool Enabled(int f, int i) const override;

protected:
    // A tail counter typed while no tail message is chosen is not taken.
    bool TakesEdit(int f, int i) const override;
    // A pending-ID timer is refused under the speech time the port holds:
    // the DAT reader would replace that speech time at the next load.
    std::optional<Editors::Refusal> LeaveCheck(int f, int i) override;

private:
    int inactiveTimer_;
    int inactivityMacro_;
    int tailMessageNum_;
    int tailCounter_;
    int announceTimer_;
    int pendingId_;
    int speechTime_;
};

} // namespace Timers
