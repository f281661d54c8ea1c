#include "link/keying.h"

#include "link/dtmf_keys.h"
#include "link/link_settings.h"
#include "link/tones.h"
#include "platform/numbers.h"
#include "store/store.h"

#include <QCoreApplication>
#include <QThread>

namespace Declarations {

namespace {

void pause(int32_t ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

std::string trimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Each character is its own key; the terminator follows.
bool playCode(const std::string& code)
{
    for (char c : code)
        if (!PlayDTMFDigit(std::string(1, c)))
            return false;
    return PlayDTMFDigit(store.Terminator);
}

} // namespace

bool PlayDTMFDigit(std::string key)
{
    pause(DTMFDigitDelay);
    bool played = true;
    if (const auto tones = DtmfKeys::tonesOf(key))
        played = modBox::PlayDualTone(int16_t(tones->row), int16_t(tones->column), 0.1);
    QCoreApplication::processEvents();
    return played;
}

bool SendUnlockCode(const std::string& port)
{
    const int n = Numbers::Clamp<int>(Numbers::ValRounded(port), -1, 4);
    const std::string code = trimBlanks(store.CurrentPortUnlock[n]);
    bool played = true;
    if (ComPort == 0)
        played = playCode(code);
    QCoreApplication::processEvents();
    return played;
}

bool SendLockCode()
{
    if (ComPort != 0)
        return true;
    return playCode(store.Lock);
}

} // namespace Declarations
