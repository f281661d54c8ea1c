/*
 * Implements the serial port control on Linux over QSerialPort. The base class keeps the wanted
 * DTR and RTS states and the failure flags. QtSerialControl::open calls beginOpen, checks the
 * settings and the device, opens it, sets the lines and only then the line settings. output, input
 * and waitForInput each notice a vanished device and call lose, which sets portLost. main()
 * returns the installed control, or else a built-in QtSerialControl.
 */
#include "platform/serial_control.h"

#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/program_folder.h"
#include "platform/text.h"

#include <QSerialPort>

#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// Not owned; set and replaced by install().
SerialControl* installed = nullptr;

struct LineSettings {
    qint32 baud = 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// "19200,N,8,1"; false for anything else.
bool parseSettings(const std::string& text, LineSettings& out)
{
    // Exactly four comma-separated fields are needed, so "19200,N,8" is refused.
    QStringList parts = QString::fromLatin1(text.c_str()).split(',');
    if (parts.size() != 4)
        return false;
    bool ok = false;
    // Fields are trimmed, so " 9600 " is accepted; a baud rate of zero or below is refused.
    out.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || out.baud <= 0)
        return false;
    QString p = parts[1].trimmed().toUpper();
    if (p == "N")
        out.parity = QSerialPort::NoParity;
    else if (p == "E")
        out.parity = QSerialPort::EvenParity;
    else if (p == "O")
        out.parity = QSerialPort::OddParity;
    else if (p == "M")
        out.parity = QSerialPort::MarkParity;
    else if (p == "S")
        out.parity = QSerialPort::SpaceParity;
    else
        return false;
    int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return false;
    // QSerialPort's DataBits values equal their bit counts, 5 to 8, so the cast maps the number
    // directly.
    out.dataBits = static_cast<QSerialPort::DataBits>(bits);
    QString s = parts[3].trimmed();
    if (s == "1")
        out.stopBits = QSerialPort::OneStop;
    else if (s == "1.5")
        out.stopBits = QSerialPort::OneAndHalfStop;
    else if (s == "2")
        out.stopBits = QSerialPort::TwoStop;
    else
        return false;
    return true;
}
} // namespace

bool SerialControl::setDTREnable(bool on)
{
    // The state is kept even when applying it fails, so the next open() tries it again.
    dtrEnable_ = on;
    if (!isOpen())
        return true;
    bool ok = applyDTR(on);
    // Once false, linesSet_ stays false until beginOpen, even if a later set succeeds.
    linesSet_ = linesSet_ && ok;
    return ok;
}

bool SerialControl::setRTSEnable(bool on)
{
    rtsEnable_ = on;
    if (!isOpen())
        return true;
    bool ok = applyRTS(on);
    linesSet_ = linesSet_ && ok;
    return ok;
}

void SerialControl::beginOpen()
{
    openFailure_ = OpenFailure::None;
    portLost_ = false;
    // Each open starts hopeful; applyLinesAfterOpen then records whether both lines took.
    linesSet_ = true;
}

void SerialControl::applyLinesAfterOpen()
{
    bool dtr = applyDTR(dtrEnable_);
    bool rts = applyRTS(rtsEnable_);
    linesSet_ = dtr && rts;
}

std::string SerialControl::devicePath(int n)
{
    if (n < 1)
        return {};
    // With no "COM3" entry under Ports, port 3 maps to /dev/ttyUSB2. A value that is only blanks
    // falls through to that default.
    std::string key = "COM" + std::to_string(n);
    auto mapped = IniFile::read(ProgramFolder::file("verivi.ini"), "Ports", key);
    if (mapped) {
        std::string path = std::string(Text::TrimBlanks(*mapped, " \t"));
        if (!path.empty())
            return path;
    }
    return "/dev/ttyUSB" + std::to_string(n - 1);
}

SerialControl& SerialControl::main()
{
    if (installed)
        return *installed;
    // Built on first use only when nothing is installed; its destructor closes the port.
    static QtSerialControl builtIn;
    return builtIn;
}

SerialControl* SerialControl::install(SerialControl* c)
{
    SerialControl* previous = installed;
    installed = c;
    return previous;
}

struct QtSerialControl::Impl {
    QSerialPort port;
};

QtSerialControl::QtSerialControl() : d_(new Impl) {}

QtSerialControl::~QtSerialControl()
{
    close();
    delete d_;
}

bool QtSerialControl::isOpen() const { return d_->port.isOpen(); }

void QtSerialControl::open()
{
    beginOpen();
    // Each failure records its reason with setOpenFailure before raising, so lastOpenFailure() can
    // report it.
    if (isOpen()) {
        setOpenFailure(OpenFailure::InUse);
        Errors::raise(Errors::PortAlreadyOpen);
    }
    LineSettings ls;
    if (!parseSettings(settings(), ls)) {
        setOpenFailure(OpenFailure::BadSettings);
        Errors::raise(Errors::InvalidProcedureCall, "bad port settings " + settings());
    }
    const std::string path = devicePath(commPort());
    // Existence and access are checked before opening, so a missing device and a permission
    // problem are reported apart.
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) {
        setOpenFailure(OpenFailure::NoDevice);
        Errors::raise(Errors::DeviceUnavailable, path);
    }
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
        setOpenFailure(OpenFailure::NoPermission);
        Errors::raise(Errors::PathFileAccessError, path);
    }

    QSerialPort& p = d_->port;
    p.clearError();
    p.setPortName(QString::fromLocal8Bit(path.c_str()));
    if (!p.open(QIODevice::ReadWrite)) {
        auto e = p.error();
        p.clearError();
        // A permission error from QSerialPort is taken as the port being held by another process
        // and reported as PortAlreadyOpen.
        setOpenFailure(e == QSerialPort::DeviceNotFoundError   ? OpenFailure::NoDevice
                           : e == QSerialPort::PermissionError ? OpenFailure::InUse
                                                               : OpenFailure::Other);
        Errors::raise(e == QSerialPort::PermissionError ? Errors::PortAlreadyOpen : Errors::DeviceUnavailable, path);
    }
    // The kernel raised DTR and RTS on open; put them where they belong before
    // anything else, so a transmitter wired to this port is not keyed.
    applyLinesAfterOpen();
    // The && chain stops at the first setter that fails.
    bool settingsOk = p.setBaudRate(ls.baud) && p.setParity(ls.parity) && p.setDataBits(ls.dataBits)
        && p.setStopBits(ls.stopBits) && p.setFlowControl(QSerialPort::NoFlowControl);
    if (!settingsOk) {
        // close() drops both lines before the failure is raised.
        close();
        setOpenFailure(OpenFailure::BadSettings);
        Errors::raise(Errors::DeviceUnavailable, "cannot set " + settings() + " on " + path);
    }
    // 0 makes QSerialPort's read buffer unlimited, so no received bytes are held back.
    p.setReadBufferSize(0);
    p.clearError();

    // USB adapters otherwise hold every reply back for several milliseconds.
    int fd = static_cast<int>(p.handle());
    serial_struct ss{};
    // Failures are ignored; a device without TIOCGSERIAL, such as a pseudo-terminal, simply keeps
    // its latency.
    if (fd >= 0 && ::ioctl(fd, TIOCGSERIAL, &ss) == 0) {
        ss.flags |= ASYNC_LOW_LATENCY;
        ::ioctl(fd, TIOCSSERIAL, &ss);
    }
    // A real port hears nothing while closed; a pseudo-terminal keeps what
    // came meanwhile, which would hand this operation the last one's
    // leftovers.
    p.clear(QSerialPort::Input);
    p.clearError();
}

void QtSerialControl::close()
{
    QSerialPort& p = d_->port;
    if (!p.isOpen())
        return;
    applyDTR(false);
    applyRTS(false);
    p.close();
    p.clearError();
}

bool QtSerialControl::deviceGone() const
{
    const QSerialPort& p = d_->port;
    // ResourceError is QSerialPort's report of a removed device.
    if (p.error() == QSerialPort::ResourceError)
        return true;
    // The driver hangs the line up when the device goes: an unplugged
    // adapter, or a pseudo-terminal whose other side closed. Reads then give
    // nothing, never an error.
    pollfd pfd{static_cast<int>(p.handle()), POLLIN, 0};
    return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void QtSerialControl::lose()
{
    setPortLost();
    QSerialPort& p = d_->port;
    // Unlike close(), lose() does not drop DTR and RTS first.
    if (p.isOpen())
        p.close();
    p.clearError();
}

void QtSerialControl::output(const std::string& bytes)
{
    QSerialPort& p = d_->port;
    if (!p.isOpen())
        Errors::raise(Errors::PortNotOpen);
    if (bytes.empty())
        return;
    qint64 n = p.write(bytes.data(), static_cast<qint64>(bytes.size()));
    bool ok = n == static_cast<qint64>(bytes.size());
    // Each wait allows up to 5 s; a timeout counts as a failed write.
    while (ok && p.bytesToWrite() > 0)
        ok = p.waitForBytesWritten(5000);
    if (!ok) {
        lose();
        Errors::raise(Errors::DeviceUnavailable, "write failed");
    }
}

std::string QtSerialControl::input()
{
    QSerialPort& p = d_->port;
    if (!p.isOpen())
        return {};
    // A zero timeout moves what the system already holds into QSerialPort's buffer without
    // waiting.
    while (p.waitForReadyRead(0)) {}
    QByteArray all = p.readAll();
    // Bytes read before the hang-up check are still returned even when the port is then closed.
    if (deviceGone())
        lose();
    p.clearError();
    return std::string(all.constData(), static_cast<size_t>(all.size()));
}

bool QtSerialControl::waitForInput(int ms)
{
    QSerialPort& p = d_->port;
    if (!p.isOpen())
        return false;
    // Buffered data answers at once without waiting.
    if (p.bytesAvailable() > 0)
        return true;
    bool got = p.waitForReadyRead(ms);
    if (deviceGone()) {
        bool any = p.bytesAvailable() > 0;
        // Keep what arrived; the next input() hands it over and closes.
        if (!any)
            lose();
        return any;
    }
    p.clearError();
    // Data may be waiting even when waitForReadyRead timed out, so both are checked.
    return got || p.bytesAvailable() > 0;
}

bool QtSerialControl::applyDTR(bool on)
{
    QSerialPort& p = d_->port;
    if (!p.isOpen())
        return false;
    // Clearing the error keeps a failed line set from leaving an error behind for deviceGone to
    // see.
    bool ok = p.setDataTerminalReady(on);
    p.clearError();
    return ok;
}

bool QtSerialControl::applyRTS(bool on)
{
    QSerialPort& p = d_->port;
    if (!p.isOpen())
        return false;
    bool ok = p.setRequestToSend(on);
    p.clearError();
    return ok;
}
