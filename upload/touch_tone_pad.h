#pragma once
// The touch-tone pad's rules, without widgets: the sixteen keys with the key
// codes they play, the keys typed on the keyboard, and the transmitter
// buttons. The pad keeps the transmitter keyed only while it is open:
// closing it releases the transmitter, so a pad closed in the middle of a
// tone never leaves a radio on the air.
#include <array>
#include <string>

namespace Upload {

class TouchTonePad {
public:
    struct PadKey {
        const char* caption;
        int index; // the key code the button plays
    };
    // Row by row, four keys a row.
    static const std::array<PadKey, 16> Keys;

    TouchTonePad() = default;
    ~TouchTonePad();
    TouchTonePad(const TouchTonePad&) = delete;
    TouchTonePad& operator=(const TouchTonePad&) = delete;

    // Each plays the key and returns the text the number box gains. A key the
    // sound output fails to play releases the transmitter before the box.
    std::string cmdNum_Click(int index);
    std::string Form_KeyPress(char key);
    // Tx: waits the key-up delay, then keys the transmitter. Rx releases it.
    void TxSet_Click();
    void RxSet_Click();
    // The pad goes: the transmitter is released and stays released.
    void Close();

    bool closed() const { return closed_; }

private:
    void play(const std::string& key);
    void release(); // the transmitter, when its port is open
    bool closed_ = false;
};

} // namespace Upload
