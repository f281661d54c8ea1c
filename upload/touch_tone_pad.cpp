#include "upload/touch_tone_pad.h"

#include "link/keying.h"
#include "link/link_settings.h"
#include "link/serial_link.h"
#include "platform/serial_control.h"
#include "platform/waits.h"
#include "upload/key_player.h"

namespace Upload {

// clang-format off
const std::array<TouchTonePad::PadKey, 16> TouchTonePad::Keys = {{
    {"1", 1}, {"2", 2}, {"3", 3}, {"A", 13},
    {"4", 4}, {"5", 5}, {"6", 6}, {"B", 14},
    {"7", 7}, {"8", 8}, {"9", 9}, {"C", 15},
    {"*", 11}, {"0", 0}, {"#", 12}, {"D", 16},
}};
// clang-format on

TouchTonePad::~TouchTonePad() { Close(); }

void TouchTonePad::play(const std::string& key)
{
    if (!Declarations::PlayDTMFDigit(key)) {
        // Released first, so the box does not hold the transmitter keyed.
        release();
        ReportSoundFailure();
    }
    // Window events ran during the tone: the pad may have been closed then,
    // and it must not be left keyed by anything that ran meanwhile.
    if (closed_)
        Close();
}

std::string TouchTonePad::cmdNum_Click(int index)
{
    for (const PadKey& k : Keys) {
        if (k.index == index) {
            play(std::to_string(index));
            return k.caption;
        }
    }
    return {};
}

std::string TouchTonePad::Form_KeyPress(char key)
{
    const std::string text(1, key);
    play(text);
    return text;
}

void TouchTonePad::TxSet_Click()
{
    if (closed_)
        return;
    Waits::Sleep(Declarations::TxTemp);
    Declarations::PortOpenFailed = 0;
    Declarations::KeyTransmitter(true);
    Declarations::PortOpenFailed = 0;
}

void TouchTonePad::RxSet_Click() { Declarations::KeyTransmitter(false); }

void TouchTonePad::Close()
{
    closed_ = true;
    release();
}

void TouchTonePad::release()
{
    if (SerialControl::main().isOpen())
        Declarations::KeyTransmitter(false);
}

} // namespace Upload
