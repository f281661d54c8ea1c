#pragma once
// The program's serial port control: one COM port at a time, fixed line
// settings, bytes passed unchanged, polled input, and the DTR and RTS modem
// lines (the transmitter's PTT is wired to one of them).
//
// COM port n (1 to 8) is the device named by key "COMn" of section "Ports" in
// verivi.ini, else /dev/ttyUSB<n-1>.
//
// Tests replace the control with their own (install()); the pseudo-terminal
// fake controller drives the real one, and an in-process fake records the
// modem lines, which a pseudo-terminal does not have.
#include <string>

class SerialControl {
public:
    // Why the last open() failed.
    enum class OpenFailure { None, NoDevice, NoPermission, InUse, BadSettings, Other };

    virtual ~SerialControl() = default;

    // The COM port number used by the next open().
    void setCommPort(int n) { commPort_ = n; }
    int commPort() const { return commPort_; }

    // Line settings "baud,parity,databits,stopbits", e.g. "19200,N,8,1";
    // applied by the next open().
    void setSettings(const std::string& s) { settings_ = s; }
    const std::string& settings() const { return settings_; }

    // The states the DTR and RTS lines take while the port is open. Set while
    // open, the line changes at once; false when it could not be set.
    bool setDTREnable(bool on);
    bool setRTSEnable(bool on);
    bool dtrEnable() const { return dtrEnable_; }
    bool rtsEnable() const { return rtsEnable_; }
    // False when, since the last open(), a line could not be set to its state
    // (a pseudo-terminal or an adapter without modem lines).
    bool linesSet() const { return linesSet_; }

    virtual bool isOpen() const = 0;
    // Opens the device of commPort() with settings(), then sets both lines to
    // their states at once; the input starts empty. Throws VeriviError when the port cannot be opened
    // (lastOpenFailure() says why); the port is closed then.
    virtual void open() = 0;
    // Drops both lines and closes the port. Nothing happens when it is closed.
    // Never throws.
    virtual void close() = 0;
    // Writes the bytes and flushes them to the device at once. Throws
    // VeriviError (PortNotOpen) when the port is closed; a failed write (the
    // device vanished) closes the port and throws.
    virtual void output(const std::string& bytes) = 0;
    // Everything received since the last read, possibly nothing; it first
    // takes in what the system has already received. "" when closed. A device
    // that vanished (a failed read, or the line hung up) closes the port
    // (portLost() is set).
    virtual std::string input() = 0;
    // Blocks up to ms until input is waiting; true when some is. Returns false
    // at once when the port is closed.
    virtual bool waitForInput(int ms) = 0;

    OpenFailure lastOpenFailure() const { return openFailure_; }
    // True when the port closed itself because the device failed while open;
    // cleared by the next open().
    bool portLost() const { return portLost_; }

    // The device path of COM port n.
    static std::string devicePath(int n);

    // The program's one control (the main window installs its own; tests too).
    static SerialControl& main();
    // Installs c (not owned) as main() and returns the previous one; nullptr
    // restores the built-in one.
    static SerialControl* install(SerialControl* c);

protected:
    // Sets a line on the open device; false when it cannot.
    virtual bool applyDTR(bool on) = 0;
    virtual bool applyRTS(bool on) = 0;
    // For open() implementations: reset the failure state, then set both lines.
    void beginOpen();
    void applyLinesAfterOpen();
    void setOpenFailure(OpenFailure f) { openFailure_ = f; }
    void setPortLost() { portLost_ = true; }

private:
    int commPort_ = 1;
    std::string settings_ = "19200,N,8,1";
    bool dtrEnable_ = false;
    bool rtsEnable_ = false;
    bool linesSet_ = true;
    bool portLost_ = false;
    OpenFailure openFailure_ = OpenFailure::None;
};

// The control over a real (or pseudo-) terminal device.
class QtSerialControl : public SerialControl {
public:
    QtSerialControl();
    ~QtSerialControl() override;
    QtSerialControl(const QtSerialControl&) = delete;
    QtSerialControl& operator=(const QtSerialControl&) = delete;

    bool isOpen() const override;
    void open() override;
    void close() override;
    void output(const std::string& bytes) override;
    std::string input() override;
    bool waitForInput(int ms) override;

protected:
    bool applyDTR(bool on) override;
    bool applyRTS(bool on) override;

private:
    struct Impl;
    Impl* d_;
    // The open device failed or was hung up by its driver.
    bool deviceGone() const;
    void lose();
};
