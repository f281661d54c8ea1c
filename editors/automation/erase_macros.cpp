#include "editors/automation/erase_macros.h"

#include "link/link_busy.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/dialogs.h"
#include "upload/items.h"
#include "upload/key_player.h"

#include <array>
#include <string>

namespace Macros {

namespace {

using Declarations::Changed;

std::unique_ptr<Upload::Channel> MakeChannel(bool dtmf)
{
    if (dtmf)
        return std::make_unique<Upload::DtmfChannel>();
    return std::make_unique<Upload::SerialChannel>();
}

// Serial: 50 ms, then only the port opening's carriage return goes before
// the first line. DTMF: on the air before the first tone.
Link::Opening EraseOpening(bool dtmf)
{
    if (dtmf)
        return {.moves = {{"", Declarations::TxTemp}}};
    return {.pauseBeforeMs = 50, .openIfClosed = true, .moves = {}};
}

// The serial erase: both erase commands, then each port's receiver macros.
bool EraseSerial(Upload::Channel& channel, const Declarations::Store& s)
{
    // The first erase ends with the terminator, the second with a literal "#".
    if (!channel.send(Upload::Line{"1*400499" + s.Terminator}))
        return false;
    if (!channel.send(Upload::Line{"1*400699#", Upload::Wait::Ack, 50}))
        return false;
    for (int p = 1; p <= 3; ++p) {
        const std::string port = std::to_string(p);
        if (!channel.send(Upload::Line{port + "*21131" + s.RcvMacroActive[p], Upload::Wait::Ack, p == 1 ? 50 : 0}))
            return false;
        if (!channel.send(Upload::Line{port + "*21130" + s.RcvMacroInactive[p]}))
            return false;
    }
    return true;
}

// The tone erase: each group framed by the port's unlock code and the lock code.
bool EraseDtmf(Upload::Channel& channel, Declarations::Store& s)
{
    const Upload::Context ctx{s, false};
    if (!channel.unlock(1) || !channel.play(Upload::Items::macroErase1Keys(ctx)))
        return false;
    channel.pause(500);
    if (!channel.play(Upload::Items::macroErase2Keys(ctx)) || !channel.lock())
        return false;
    channel.pause(500);
    for (int p = 1; p <= 3; ++p) {
        const auto rcv = Upload::Items::receiverMacros(ctx, p);
        if (!channel.unlock(p) || !channel.play(rcv.front().keys) || !channel.lock())
            return false;
    }
    return true;
}

} // namespace

void EraseInStore(Declarations::Store& s)
{
    for (int p = 1; p <= 3; ++p) {
        s.RcvMacroActive[p] = "90";
        s.RcvMacroInactive[p] = "90";
        s.RcvMacroActiveChanged[p] = Changed;
        s.RcvMacroInactiveChanged[p] = Changed;
    }
    for (int m = 1; m <= 40; ++m) {
        s.Macro[m] = "NONE STORED";
        s.MacroChanged[m] = Changed;
        s.MacroCodeChanged[m] = Changed;
    }
    for (int m = 1; m <= 50; ++m) {
        s.ShortMacro[m] = "NONE STORED";
        s.ShortMacroChanged[m] = Changed;
        s.ShortMacroCodeChanged[m] = Changed;
    }
    // All 15, with or without external EEPROM.
    for (int m = 1; m <= 15; ++m) {
        s.ExtendedMacro[m] = "NONE STORED";
        s.ExtendedMacroChanged[m] = Changed;
        s.ExtendedMacroCodeChanged[m] = Changed;
    }
    for (int n = 1; n <= 105; ++n) {
        s.PortToAllow[n] = "123";
        s.PortToAllowChanged[n] = Changed;
    }
    s.DataSaved = false;
}

bool Erase_Click(Declarations::Store& store, const ChannelMaker& makeChannel)
{
    if (Link::RefuseWhileBusy())
        return false;
    if (Dialogs::MsgBox("This will IMMEDIATELY erase all macros and all port restrictions IN THE CONTROLLER\r\n\r\n"
                        "Are you sure you want to proceed?\r\nYES to erase ALL, NO to return to editing",
                        Dialogs::YesNo | Dialogs::Critical | Dialogs::DefaultButton2,
                        "ERASING ALL MACROS and PORT RESTRICTIONS")
        != Dialogs::Yes)
        return false;
    Link::Operation busy;
    const bool dtmf = Declarations::ComPort == 0;
    // Answering No sends nothing and erases nothing.
    if (dtmf
        && Dialogs::MsgBox("Verivi Prepared to send commands to controller to erase all macros\r\nIs your computer "
                           "connected to the radio and is the radio tuned to the proper frequency for repeater "
                           "control?\r\n\r\nYES to proceed and send the erase command, NO to cancel without sending "
                           "the erase command",
                           Dialogs::YesNo | Dialogs::Question, "ERASE ALL MACROS")
            != Dialogs::Yes)
        return false;

    // The controller is sent receiver macro 90; the store takes it only
    // once the controller took the whole erase.
    Declarations::Store erased = store;
    for (int p = 1; p <= 3; ++p) {
        erased.RcvMacroActive[p] = "90";
        erased.RcvMacroInactive[p] = "90";
    }
    std::unique_ptr<Upload::Channel> channel = (makeChannel ? makeChannel : ChannelMaker(MakeChannel))(dtmf);
    // A port or transmitter that fails has been reported; nothing was sent.
    if (!channel->connect(EraseOpening(dtmf))) {
        channel->disconnect();
        return false;
    }
    const bool sent = dtmf ? EraseDtmf(*channel, erased) : EraseSerial(*channel, erased);
    // Every group has ended with its own lock code.
    channel->disconnect();
    if (!sent) {
        if (dtmf)
            Upload::ReportSoundFailure();
        else
            Dialogs::MsgBox("The program could not communicate with the controller and did not erase the macro data "
                            "in the controller",
                            Dialogs::Critical, "MACRO ERASE FAILURE");
        return false;
    }
    if (!dtmf)
        Dialogs::MsgBox("The macros were erased in the controller", Dialogs::Information, "Erase All Macros");
    EraseInStore(store);
    store.MacrosEditState = Declarations::NoEdits;
    Dialogs::MsgBox("All Macros have been erased, both in Verivi and in the VU40. You should save your dat file now "
                    "to reflect these changes",
                    Dialogs::Critical, "MACROS ERASED");
    return true;
}

} // namespace Macros
