/*
 * Opens, configures, reads, writes and closes the serial device held in npTTYInfo, and keeps the
 * reason of the last failed open. CreateTTYInfo must have made the record first; OpenPortDevice
 * then stores the descriptor, which the read, write and wait functions use until ClosePortDevice
 * sets it back to -1. The two eventfds live as long as the record, across repeated opens. Writing
 * and closing share portLock, while the reading side takes no lock and relies on the reader thread
 * having ended before the device is closed.
 */
#include "SerialPort.h"

#include "LinkGlobals.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::mutex lastErrorLock;
PortError lastError;

void SetPortError(const char* operation, const std::string& device, int err)
{
    std::lock_guard<std::mutex> lock(lastErrorLock);
    lastError.operation = operation;
    lastError.device = device;
    lastError.error = err;
    char buf[256];
    // The GNU strerror_r returns the text, which need not lie in buf, so the returned pointer is
    // what gets copied.
    lastError.reason = err ? strerror_r(err, buf, sizeof buf) : "";
}

void ClearPortError()
{
    std::lock_guard<std::mutex> lock(lastErrorLock);
    lastError = PortError{};
}

void DrainEvent(int fd)
{
    if (fd < 0)
        return;
    uint64_t v;
    // One read resets an eventfd's counter to zero; the next fails with EAGAIN and ends the loop.
    // This needs EFD_NONBLOCK, or the second read would hang.
    while (read(fd, &v, sizeof v) > 0) {
    }
}

void SignalEvent(int fd)
{
    if (fd < 0)
        return;
    // The counter stays above zero until drained, so a signal sent before anyone polls is not
    // lost, and several signals merge into one wake.
    const uint64_t one = 1;
    ssize_t r = write(fd, &one, sizeof one);
    (void)r;
}

// Writes all bytes to a non-blocking descriptor, waiting for room at most a
// second in all; a port that takes nothing for that long loses the rest, and
// the missing acknowledgement tells the transaction.
void WriteAll(int fd, const BYTE* bytes, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int done = 0;
    while (done < count) {
        const ssize_t w = write(fd, bytes + done, static_cast<size_t>(count - done));
        if (w > 0) {
            done += static_cast<int>(w);
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno != EAGAIN)
            return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            return;
        // The result of poll is not needed: after a timeout or a signal the loop tries write once
        // more, and the fixed deadline ends it.
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

// A pseudo-terminal's output purge throws away what its far end has not read
// yet, however long ago it was written; it has no line to drain and its close
// never waits, so only its input is purged.
bool IsPseudoTerminal(int fd)
{
    struct stat st { };
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    // Linux gives the slave ends of pseudo-terminals (/dev/pts) the major numbers 136 to 143.
    const unsigned maj = major(st.st_rdev);
    return maj >= 136 && maj <= 143;
}

}  // namespace

std::string PortDevicePath(int n)
{
    if (n < 1 || n > 10)
        return {};
    char name[8];
    std::snprintf(name, sizeof name, "COM%d", n);
    // A variable that is set but empty counts as unset. With no COM3 in the environment, port 3
    // becomes /dev/ttyS2.
    const char* env = std::getenv(name);
    if (env && *env)
        return env;
    return "/dev/ttyS" + std::to_string(n - 1);
}

int CreateTTYInfo()
{
    // One record for the life of the process; a second call keeps it.
    if (npTTYInfo)
        return 1;
    tagTTYINFO* tty = new (std::nothrow) tagTTYINFO();
    if (!tty)
        return -1;
    tty->bByteSize = 8;
    tty->osRead.hEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (tty->osRead.hEvent < 0) {
        delete tty;
        return -1;
    }
    tty->osWrite.hEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (tty->osWrite.hEvent < 0) {
        close(tty->osRead.hEvent);
        delete tty;
        return -1;
    }
    // Published only once both events exist, so a failed call leaves npTTYInfo null and may be
    // repeated.
    npTTYInfo = tty;
    return 1;
}

int SetupConnection()
{
    tagTTYINFO* tty = npTTYInfo;
    if (!tty || tty->hComDev < 0)
        return 0;
    termios tio{};
    // Starts from the device's current settings, so fields not touched below keep their values.
    if (tcgetattr(tty->hComDev, &tio) != 0)
        return 0;
    cfmakeraw(&tio);
    // Any rate the switch does not list, 38400 included, ends up as 38400.
    speed_t speed = B38400;
    switch (tty->dwBaudRate) {
    case 4800: speed = B4800; break;
    case 9600: speed = B9600; break;
    case 19200: speed = B19200; break;
    case 57600: speed = B57600; break;
    case 115200: speed = B115200; break;
    default: break;
    }
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    // Clears size, parity, stop bits and handshake first, so that a zero in the record really
    // means 8N1 whatever the device was set to before.
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line, so a unit that does not drive it can still be talked to;
    // CREAD enables the receiver.
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    if (tty->bParity)
        tio.c_cflag |= PARENB;
    if (tty->bStopBits)
        tio.c_cflag |= CSTOPB;
    // Bit 1: CTS/RTS handshake. Bit 0 (DSR/DTR handshake) has no termios
    // form; the system never sets any flow bit.
    if (tty->bFlowCtrl & 0x02)
        tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (tty->bFlowCtrl & 0x04)
        tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VSTART] = 0x11;
    tio.c_cc[VSTOP] = 0x13;
    // Reads return what is waiting and never block.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return tcsetattr(tty->hComDev, TCSANOW, &tio) == 0 ? 1 : 0;
}

int OpenPortDevice(tagTTYINFO* tty)
{
    // Kept in the record because FailPortOpen rebuilds the device path from it.
    tty->bPort = static_cast<BYTE>(rs232_port);
    tty->dwBaudRate = 38400;
    const std::string path = PortDevicePath(rs232_port);
    if (path.empty()) {
        SetPortError("open", "COM" + std::to_string(rs232_port), ENODEV);
        return 0;
    }
    // O_NOCTTY keeps the port from becoming the controlling terminal. O_NONBLOCK keeps open from
    // waiting for a carrier and is what lets WriteAll see EAGAIN and apply its deadline.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetPortError("open", path, errno);
        return 0;
    }
    // Not shared: refuses anything that is not a terminal, too.
    if (ioctl(fd, TIOCEXCL) != 0) {
        // Recorded before close, which could overwrite errno.
        SetPortError("exclusive use", path, errno);
        close(fd);
        return 0;
    }
    // The advisory lock other serial programs honour, so two programs never
    // share the port even where the exclusive mode is not enforced (root).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        SetPortError("lock", path, errno);
        ioctl(fd, TIOCNXCL);
        close(fd);
        return 0;
    }
    // Drops bytes left over from before this open, so the reader does not take them for replies.
    tcflush(fd, TCIOFLUSH);
    {
        // Writers test hComDev under this lock. They are still refused after this, until the
        // session sets fConnected.
        std::lock_guard<std::mutex> lock(tty->portLock);
        tty->hComDev = fd;
    }
    if (!SetupConnection())
        return FailPortOpen(tty, "line settings", errno);
    return 1;
}

int FailPortOpen(tagTTYINFO* tty, const char* operation, int err)
{
    SetPortError(operation, PortDevicePath(tty->bPort), err);
    // The session sets this before it starts the reader thread, so it has to be taken back when
    // that start is what failed.
    tty->fConnected = 0;
    std::lock_guard<std::mutex> lock(tty->portLock);
    ioctl(tty->hComDev, TIOCNXCL);
    close(tty->hComDev);
    tty->hComDev = -1;
    return 0;
}

void FinishPortOpen(tagTTYINFO* tty)
{
    ClearPortError();
    // A pseudo-terminal has no modem lines and refuses this; that is fine.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(tty->hComDev, TIOCMBIS, &lines);
}

// Finds other processes holding the device by looking through /proc/<pid>/fd. Device numbers are
// compared, not paths, so a symbolic link to the port matches too. Processes whose fd directory
// cannot be opened are skipped, so an empty result does not prove that nobody else has the port.
std::vector<PortOpener> OtherPortOpeners(const std::string& device)
{
    std::vector<PortOpener> found;
    struct stat dev { };
    if (device.empty() || stat(device.c_str(), &dev) != 0 || !S_ISCHR(dev.st_mode))
        return found;
    DIR* proc = opendir("/proc");
    if (!proc)
        return found;
    const pid_t self = getpid();
    while (const dirent* e = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // Only wholly numeric names are processes: "self" parses as 0 and is passed over.
        if (pid <= 0 || *end != '\0' || pid == self)
            continue;
        const std::string fdDir = std::string("/proc/") + e->d_name + "/fd";
        DIR* fds = opendir(fdDir.c_str());
        if (!fds)
            continue;
        bool opens = false;
        while (const dirent* f = readdir(fds)) {
            if (f->d_name[0] == '.')
                continue;
            struct stat st { };
            if (stat((fdDir + "/" + f->d_name).c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
                st.st_rdev == dev.st_rdev) {
                opens = true;
                break;
            }
        }
        closedir(fds);
        if (!opens)
            continue;
        PortOpener o;
        o.pid = static_cast<int>(pid);
        if (FILE* c = std::fopen((std::string("/proc/") + e->d_name + "/comm").c_str(), "r")) {
            char buf[64] = {};
            if (std::fgets(buf, sizeof buf, c))
                o.command = buf;
            std::fclose(c);
            // The kernel ends comm with a newline, which must not reach the displayed name.
            while (!o.command.empty() && (o.command.back() == '\n' || o.command.back() == '\r'))
                o.command.pop_back();
        }
        found.push_back(o);
    }
    closedir(proc);
    return found;
}

PortError LastPortError()
{
    std::lock_guard<std::mutex> lock(lastErrorLock);
    return lastError;
}

std::string LastPortErrorText()
{
    const PortError e = LastPortError();
    // An empty operation means no failure is on record. Otherwise the text reads like "open
    // /dev/ttyS0: Permission denied".
    if (e.operation.empty())
        return {};
    return e.operation + " " + e.device + ": " + e.reason;
}

void WakePortReader(tagTTYINFO* tty)
{
    // Clear fConnected before calling this: the woken reader tests that flag to decide whether to
    // end.
    SignalEvent(tty->osRead.hEvent);
}

void ClearPortWake(tagTTYINFO* tty)
{
    DrainEvent(tty->osRead.hEvent);
}

bool PortCanWait(const tagTTYINFO* tty)
{
    return tty->hComDev >= 0 && tty->osRead.hEvent >= 0;
}

PortInput WaitPortInput(tagTTYINFO* tty)
{
    // Waits on the device and the wake event together. The wake is not drained here, so it keeps
    // ending waits until ClearPortWake.
    pollfd fds[2] = {{tty->hComDev, POLLIN, 0}, {tty->osRead.hEvent, POLLIN, 0}};
    const int r = poll(fds, 2, -1);
    if (r < 0)
        return errno == EINTR ? PortInput::None : PortInput::Failed;
    // Tested before the hang-up flags, so bytes that arrived before the far end went are still
    // read.
    if (fds[0].revents & POLLIN)
        return PortInput::Readable;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        return PortInput::HungUp;
    return PortInput::None;
}

void WaitPortWake(tagTTYINFO* tty, int ms)
{
    pollfd wake{tty->osRead.hEvent, POLLIN, 0};
    poll(&wake, 1, ms);
}

void ClosePortDevice(tagTTYINFO* tty)
{
    std::lock_guard<std::mutex> lock(tty->portLock);
    if (tty->hComDev >= 0) {
        // Let bytes already written (an abort byte, say) leave before the
        // purge, but never wait long for a far end that reads nothing.
        for (int i = 0; i < 20; ++i) {
            // At most 20 rounds of 5 ms, about 100 ms in all. A device that cannot report its
            // output queue ends the wait at once.
            int queued = 0;
            if (ioctl(tty->hComDev, TIOCOUTQ, &queued) != 0 || queued <= 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        int lines = TIOCM_DTR;
        ioctl(tty->hComDev, TIOCMBIC, &lines);
        tcflush(tty->hComDev, IsPseudoTerminal(tty->hComDev) ? TCIFLUSH : TCIOFLUSH);
        ioctl(tty->hComDev, TIOCNXCL);
        close(tty->hComDev);
        // Set under the lock, so a waiting writer then finds -1 and drops its bytes, and a second
        // close does nothing.
        tty->hComDev = -1;
    }
}

void FreePortRecord(tagTTYINFO* tty)
{
    // Only the events are closed here, so ClosePortDevice must have run before. The reader thread
    // must be joined or detached too, as destroying a joinable std::thread ends the process.
    if (tty->osRead.hEvent >= 0)
        close(tty->osRead.hEvent);
    if (tty->osWrite.hEvent >= 0)
        close(tty->osWrite.hEvent);
    delete tty;
}

int ReadPortBytes(BYTE* buf, int max)
{
    tagTTYINFO* tty = npTTYInfo;
    if (!tty || tty->hComDev < 0 || max <= 0)
        return 0;
    int waiting = 0;
    if (ioctl(tty->hComDev, FIONREAD, &waiting) != 0 || waiting <= 0)
        return 0;
    // With 300 bytes waiting and a max of 128, this call returns 128 and the rest stays for the
    // next one; ReadCommThread calls again until it gets 0.
    const int n = waiting < max ? waiting : max;
    for (;;) {
        const ssize_t r = read(tty->hComDev, buf, static_cast<size_t>(n));
        if (r >= 0)
            return static_cast<int>(r);
        if (errno != EINTR)
            return 0;
    }
}

int WritePortDevice(tagTTYINFO* tty, const BYTE* bytes, int count, const bool* secret,
                    WriteAnnouncer announce)
{
    // Held across the announcement and the write, so announcements come in the order the bytes go
    // out. The mutex is not recursive: announce must not write to or close the port.
    std::lock_guard<std::mutex> lock(tty->portLock);
    if (tty->hComDev < 0 || !tty->fConnected.load())
        return 0;
    announce(bytes, count, secret);
    WriteAll(tty->hComDev, bytes, count);
    SignalEvent(tty->osWrite.hEvent);
    // Means handed over, not delivered: it is also returned when WriteAll gave up part way.
    return 1;
}

bool PortIsOpen()
{
    tagTTYINFO* tty = npTTYInfo;
    // Tests the flag, not the descriptor: it turns false as soon as a close begins, while the
    // device may still be open.
    return tty && tty->fConnected.load();
}
