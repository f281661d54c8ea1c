#pragma once
// Link settings, kept in verivi.ini section Main.
#include <cstdint>
#include <string_view>

namespace Declarations {

// 1 to 8: the serial port of the controller; 0: DTMF mode (the radio path).
extern int16_t ComPort;
// The port whose DTR or RTS line keys the transmitter.
extern int16_t DTMFComPort;
// 1 keys with DTR, 2 with RTS.
extern int16_t WhichSend;
// Pauses in milliseconds: after each command line, before each tone (key
// "DTMFDelay"), and after keying the transmitter.
extern int32_t SerialDelay;
extern int32_t DTMFDigitDelay;
extern int32_t TxTemp;

} // namespace Declarations

namespace Link {

// The number a settings text begins with (blanks skipped; sign, digits,
// decimal point, exponent), rounded half to even; 0 when it begins with none.
double LeadingNumber(std::string_view text);
// LeadingNumber rounded into a 16- or 32-bit setting; a value beyond the
// setting's range reads as 0.
int16_t Setting16(std::string_view text);
int32_t Setting32(std::string_view text);

// The pauses as the settings file and the menus give them. No value may
// freeze the program: a serial delay above the menu's limit of 1 ms, and an
// interdigit or key-up delay above 10 s, read as 0, as does a negative one.
constexpr int32_t SerialDelayLimitMs = 1;
constexpr int32_t DtmfDelayLimitMs = 10000;
int32_t SerialDelaySetting(std::string_view text);
int32_t DtmfDelaySetting(std::string_view text);

} // namespace Link
