#pragma once
// Erase All Macros: erases every macro and port restriction in the
// controller at once and sets its receiver macros to macro 90, over the
// serial link (each line acknowledged) or as tones with the transmitter
// keyed, then makes the same changes in the store without Apply, flagged
// for the next upload. The store changes only when the controller took the
// whole erase (serial: every line acknowledged; tones: every key played);
// a port, transmitter or sound output that fails, or a controller that does
// not acknowledge, leaves the store as it was and says so.
#include "store/store.h"
#include "upload/channels.h"

#include <functional>
#include <memory>

namespace Macros {

// A channel to the controller, serial or DTMF.
using ChannelMaker = std::function<std::unique_ptr<Upload::Channel>(bool dtmf)>;

// The command of the macros editor's "&Erase All Macros" button, with its
// questions and boxes. True when the controller and the store were erased;
// the caller then shows the store afresh.
bool Erase_Click(Declarations::Store& store, const ChannelMaker& makeChannel = nullptr);

// The store part of the erase: every macro "NONE STORED", every port
// restriction "123", receiver macros 90, each with its change flags (the
// codes keep their values but are flagged too), DataSaved false.
void EraseInStore(Declarations::Store& store);

} // namespace Macros
