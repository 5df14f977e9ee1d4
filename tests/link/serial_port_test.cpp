/*
 * Exercises a serial port connection from opening to process exit, against simulated units
 * standing behind terminal devices. A test points a port number at a unit, opens it, and then
 * checks the shared port record, the terminal settings, the threads and the bytes the unit
 * received. The record and the chosen port number are global, so each fixture test begins with the
 * record created and ends with the port closed. Timing checks first wait until the reader thread
 * is seen asleep, so that they measure a close against a blocked reader.
 */
#include <gtest/gtest.h>

#include "LineSync.h"
#include "LinkGlobals.h"
#include "LinkWrite.h"
#include "ProcessThreads.h"
#include "SendQueue.h"
#include "SerialPort.h"
#include "Sonlink.h"
#include "Transaction.h"
#include "UnitSimProcess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

namespace {

long long MsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}

// The record outlives each test, since creating it again keeps the existing one. The closing call
// in TearDown is harmless after a test that has closed the port itself, because a repeated close
// does nothing and still returns 1.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CreateTTYInfo(), 1); }
    void TearDown() override { CloseConnection(); }

    // OpenConnection takes no arguments: the port number comes from rs232_port and the device from
    // the mapping made by UseAsPort, so both must be in place before the call. A result of 0 means
    // the open failed.
    static int OpenOn(UnitSimProcess& unit, int port)
    {
        unit.UseAsPort(port);
        rs232_port = port;
        return OpenConnection();
    }
};

}  // namespace

TEST(PortName, ComNumberToDevice)
{
    // Variables inherited from the environment would override the default device names, so they
    // are cleared first.
    for (int n = 1; n <= 12; ++n)
        unsetenv(("COM" + std::to_string(n)).c_str());
    setenv("COM3", "/dev/pts/77", 1);
    setenv("COM11", "/dev/pts/78", 1);
    struct Case {
        int n;
        const char* path;
    };
    // Without a variable, COMn becomes ttyS(n-1), so 10 gives /dev/ttyS9. Port 3 takes its
    // variable instead. Port 11 has a variable too, yet gives an empty path, which shows that the
    // range limit outranks the environment.
    const Case cases[] = {
        {1, "/dev/ttyS0"}, {2, "/dev/ttyS1"}, {3, "/dev/pts/77"}, {10, "/dev/ttyS9"},
        {0, ""},           {-1, ""},          {11, ""},  // only COM1..COM10 are ever ports
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortDevicePath(c.n), c.path) << c.n;
    // An empty variable counts as unset, so port 3 falls back to its default device.
    setenv("COM3", "", 1);
    EXPECT_EQ(PortDevicePath(3), "/dev/ttyS2");
    unsetenv("COM3");
    unsetenv("COM11");
}

TEST_F(SerialPortTest, RecordStartsClosedWithItsLineSettings)
{
    ASSERT_NE(npTTYInfo, nullptr);
    EXPECT_EQ(npTTYInfo->bByteSize, 8);
    EXPECT_EQ(npTTYInfo->bFlowCtrl, 0);
    EXPECT_EQ(npTTYInfo->bParity, 0);
    EXPECT_EQ(npTTYInfo->bStopBits, 0);
    EXPECT_GE(npTTYInfo->osRead.hEvent, 0);
    EXPECT_GE(npTTYInfo->osWrite.hEvent, 0);
    // A second call keeps the one record.
    tagTTYINFO* first = npTTYInfo;
    EXPECT_EQ(CreateTTYInfo(), 1);
    EXPECT_EQ(npTTYInfo, first);
}

TEST_F(SerialPortTest, PortsThatCannotBeOpened)
{
    char file[] = "/tmp/serialportXXXXXX";
    // A regular file can be opened but refuses terminal requests, so this case gets past the open
    // and fails at the exclusive-use step.
    const int fd = mkstemp(file);
    ASSERT_GE(fd, 0);
    close(fd);
    struct Case {
        const char* name;
        int port;
        const char* device;
        std::string reason;  // what the last-error record says
    };
    // The two out-of-range numbers point at a device that exists, so their failure must come from
    // the number and not from the device.
    const Case cases[] = {
        {"missing device", 5, "/nonexistent/tty", "open /nonexistent/tty: No such file or directory"},
        {"not a terminal", 6, file,
         std::string("exclusive use ") + file + ": Inappropriate ioctl for device"},
        {"number above 10", 11, "/dev/ptmx", "open COM11: No such device"},
        {"number 0", 0, "/dev/ptmx", "open COM0: No such device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv(("COM" + std::to_string(c.port)).c_str(), c.device, 1);
        rs232_port = c.port;
        EXPECT_EQ(OpenConnection(), 0);
        EXPECT_EQ(LastPortErrorText(), c.reason);
        // A failed open has to leave the record fully closed: no flag, thread id, joinable thread
        // or descriptor. The next case uses the same record and would inherit anything left
        // behind.
        EXPECT_EQ(npTTYInfo->fConnected.load(), 0);
        EXPECT_EQ(npTTYInfo->dwThreadID.load(), 0u);
        EXPECT_FALSE(npTTYInfo->hReaderThread.joinable());
        EXPECT_EQ(npTTYInfo->hComDev, -1);
        unsetenv(("COM" + std::to_string(c.port)).c_str());
    }
    unlink(file);
}

// Another program holding the port's advisory lock keeps it, even where the
// exclusive mode lets a second open through; the failure keeps its reason.
TEST_F(SerialPortTest, PortLockedByAnotherProgramIsNotShared)
{
    UnitSimProcess unit(UNITSIM_PATH);
    const int other = open(unit.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    // An flock lock belongs to the open file description, so this separate open conflicts with the
    // port's own one just as a lock held by another process would.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(OpenOn(unit, 3), 0);
    EXPECT_EQ(npTTYInfo->fConnected.load(), 0);
    const PortError e = LastPortError();
    EXPECT_EQ(e.operation, "lock");
    EXPECT_EQ(e.device, unit.SlavePath());
    EXPECT_EQ(e.error, EWOULDBLOCK);
    close(other);

    // Free again: it opens, holds the lock itself and the record is empty.
    ASSERT_NE(OpenOn(unit, 3), 0);
    EXPECT_EQ(LastPortErrorText(), "");
    const int third = open(unit.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    if (third >= 0) {  // the superuser passes an exclusive terminal
        EXPECT_NE(flock(third, LOCK_EX | LOCK_NB), 0);
        close(third);
    }
}

TEST_F(SerialPortTest, OpenSetsRawLineExclusivelyAndStartsTheReader)
{
    UnitSimProcess unit(UNITSIM_PATH);
    ASSERT_NE(OpenOn(unit, 3), 0);
    EXPECT_EQ(npTTYInfo->fConnected.load(), 1);
    EXPECT_NE(npTTYInfo->dwThreadID.load(), 0u);
    EXPECT_EQ(npTTYInfo->bPort, 3);
    EXPECT_EQ(npTTYInfo->dwBaudRate, 38400u);

    termios tio{};
    ASSERT_EQ(tcgetattr(npTTYInfo->hComDev, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B38400));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // These flags would alter bytes coming from the unit: ICRNL turns 0x0D into 0x0A, ISTRIP turns
    // 0xFF into 0x7F, and IXON takes 0x11 and 0x13 as flow control.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    // A child program that inherited the descriptor would keep the port and its lock held after
    // this process closed it.
    EXPECT_NE(fcntl(npTTYInfo->hComDev, F_GETFD) & FD_CLOEXEC, 0);

    // Not shared: nobody else gets the port while it is open.
    int exclusive = 0;
    ASSERT_EQ(ioctl(npTTYInfo->hComDev, TIOCGEXCL, &exclusive), 0);
    EXPECT_NE(exclusive, 0);
    const int other = open(unit.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    if (geteuid() != 0) {  // the superuser passes an exclusive terminal
        EXPECT_LT(other, 0);
        EXPECT_EQ(errno, EBUSY);
    }
    if (other >= 0)
        close(other);

    // Written bytes pass through output processing, where a newline mapping would deliver 0x0A as
    // 0x0D 0x0A; the exact comparison catches such a change.
    const Bytes probe{0x3F, 0x00, 0xFF, 0x0A, 0x0D, 0x11, 0x13};  // raw: no byte is special
    EXPECT_EQ(WritePortBytes(probe.data(), static_cast<int>(probe.size())), 1);
    EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return unit.Received() == probe; }, 2000));
}

TEST_F(SerialPortTest, CloseWhileTheReaderWaitsReturnsPromptly)
{
    UnitSimProcess unit(UNITSIM_PATH);
    const std::vector<pid_t> before = testsupport::ThreadIds();
    ASSERT_NE(OpenOn(unit, 3), 0);
    const pid_t reader = testsupport::NewThread(before);
    ASSERT_NE(reader, 0);
    ASSERT_TRUE(UnitSimProcess::WaitFor([&] { return testsupport::ThreadState(reader) == 'S'; }, 2000))
        << "the reader is in its wait";
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(CloseConnection(), 1);
    EXPECT_LT(MsSince(t0), 500);
    EXPECT_EQ(npTTYInfo->fConnected.load(), 0);
    EXPECT_EQ(npTTYInfo->dwThreadID.load(), 0u);
    EXPECT_FALSE(npTTYInfo->hReaderThread.joinable());
    EXPECT_EQ(npTTYInfo->hComDev, -1);
    // Closing again, or a port never opened, is a no-op.
    EXPECT_EQ(CloseConnection(), 1);
}

TEST_F(SerialPortTest, WriteAfterCloseIsDropped)
{
    UnitSimProcess unit(UNITSIM_PATH);
    ASSERT_NE(OpenOn(unit, 3), 0);
    CloseConnection();
    const Bytes b{0x3F};
    EXPECT_EQ(WritePortBytes(b.data(), 1), 0);
    EXPECT_TRUE(testsupport::ReceivedSoFar(unit).empty());
}

TEST_F(SerialPortTest, WritesRacingCloseNeverReachAnotherDescriptor)
{
    // A writer keeps writing while the port closes; a file opened right after
    // the close may get the freed descriptor number and must stay empty.
    UnitSimProcess unit(UNITSIM_PATH);
    ASSERT_NE(OpenOn(unit, 3), 0);
    std::atomic<bool> stop{false};
    std::atomic<long> writes{0};
    std::thread writer([&] {
        const Bytes b{0x3F};
        while (!stop) {
            WritePortBytes(b.data(), 1);
            ++writes;
        }
    });
    // The counter also advances for dropped writes, so 100 more calls prove that the writer is
    // active both before the close and after the file has been opened.
    const auto keepsWriting = [&] {
        const long from = writes;
        return UnitSimProcess::WaitFor([&] { return writes >= from + 100; }, 5000);
    };
    EXPECT_TRUE(keepsWriting());
    CloseConnection();
    char file[] = "/tmp/serialreuseXXXXXX";
    const int fd = mkstemp(file);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(keepsWriting());
    stop = true;
    writer.join();
    EXPECT_EQ(lseek(fd, 0, SEEK_END), 0);
    close(fd);
    unlink(file);
}

TEST_F(SerialPortTest, ReopenOnAnotherPortUsesTheNewPortAndANewReader)
{
    UnitSimProcess first(UNITSIM_PATH);
    UnitSimProcess second(UNITSIM_PATH);
    ASSERT_NE(OpenOn(first, 3), 0);
    const uint32_t firstReader = npTTYInfo->dwThreadID.load();
    const Bytes a{0x11};
    WritePortBytes(a.data(), 1);
    CloseConnection();
    EXPECT_EQ(npTTYInfo->dwThreadID.load(), 0u);  // the first reader ended before the second starts

    ASSERT_NE(OpenOn(second, 4), 0);
    EXPECT_EQ(npTTYInfo->bPort, 4);
    EXPECT_NE(npTTYInfo->dwThreadID.load(), 0u);
    EXPECT_NE(npTTYInfo->dwThreadID.load(), firstReader);
    const Bytes b{0x22};
    WritePortBytes(b.data(), 1);
    EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return second.Received() == b; }, 2000));
    // The first unit still holds only its own byte, so the second write went to the new port
    // alone.
    EXPECT_EQ(first.Received(), a);
    CloseConnection();

    // The same port again: its exclusive hold ended with the close.
    ASSERT_NE(OpenOn(first, 3), 0);
    WritePortBytes(b.data(), 1);
    EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return first.Received() == Bytes{0x11, 0x22}; }, 2000));
}

TEST_F(SerialPortTest, OpeningAnOpenPortClosesItFirst)
{
    UnitSimProcess unit(UNITSIM_PATH);
    ASSERT_NE(OpenOn(unit, 3), 0);
    const uint32_t firstReader = npTTYInfo->dwThreadID.load();
    // There is no close in between. The lock held through the old descriptor would refuse this
    // open if that descriptor were still in use.
    ASSERT_NE(OpenOn(unit, 3), 0);
    EXPECT_NE(npTTYInfo->dwThreadID.load(), firstReader);
}

// A port change never cuts into a transaction in flight (a parameter message
// the send-queue thread is writing): open and close wait for its lock.
TEST_F(SerialPortTest, OpenAndCloseWaitForTheTransactionInFlight)
{
    struct Case {
        const char* name;
        int (*change)();
    };
    const Case cases[] = {{"close", CloseConnection}, {"open", OpenConnection}};
    UnitSimProcess unit(UNITSIM_PATH);
    unit.UseAsPort(3);
    rs232_port = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenConnection(), 0);
        std::atomic<bool> holding{false};
        std::atomic<bool> released{false};
        std::thread sender([&] {
            LockTransaction();
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            released = true;
            UnlockTransaction();
        });
        // Waiting for the flag ensures the sender owns the lock before the port change starts.
        // Since released is set before the unlock, a change that waited for the lock must find it
        // true.
        while (!holding)
            std::this_thread::yield();
        c.change();
        EXPECT_TRUE(released.load());
        sender.join();
    }
}

TEST_F(SerialPortTest, UnitGoneWhileOpenThenClosePromptly)
{
    auto unit = std::make_unique<UnitSimProcess>(UNITSIM_PATH);
    const std::vector<pid_t> before = testsupport::ThreadIds();
    ASSERT_NE(OpenOn(*unit, 3), 0);
    const pid_t reader = testsupport::NewThread(before);
    ASSERT_NE(reader, 0);
    // Taken before the unit goes away, as the baseline: three further sleeps show the reader still
    // looping after the hang-up, not just woken once by it.
    const long sleeps = testsupport::ThreadSleeps(reader);
    unit.reset();  // the far end of the terminal disappears
    // The reader sees the hang-up and goes round its short wait for the close.
    ASSERT_TRUE(
        UnitSimProcess::WaitFor([&] { return testsupport::ThreadSleeps(reader) >= sleeps + 3; }, 2000));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(CloseConnection(), 1);
    EXPECT_LT(MsSince(t0), 500);
}

// The threads must be gone before the library's data instance is destroyed:
// a process that exits with the port open and the queue thread running ends
// cleanly.
namespace {
// Setup failures leave through _Exit with their own codes, 3 or 4, skipping static destructors.
// The final std::exit does run those, but does not unwind the stack, so the local unit is not
// destroyed first. The five messages share the id 0x53D9, split into the bytes 0x53 and 0xD9, and
// may still be queued or in flight at exit.
void ExitWithPortOpenAndQueueRunning()
{
    UnitSimProcess unit(UNITSIM_PATH);
    unit.UseAsPort(3);
    CreateTTYInfo();
    rs232_port = 3;
    if (!OpenConnection())
        std::_Exit(3);
    if (!StartSendQueueThread())
        std::_Exit(4);
    const BYTE msg[] = {0x53, 0xD9, 0x0A};
    for (int i = 0; i < 5; ++i)
        EnqueueParamMessage(msg, 3, 0x53D9);
    std::exit(0);
}
}  // namespace

TEST(SerialPortExit, ExitWithThreadsRunningEndsCleanly)
{
    // The threadsafe style runs the child by starting the test binary afresh, so it does not
    // depend on threads or port state left by earlier tests. A crash, or exit code 3 or 4, fails
    // the expectation; the empty pattern accepts whatever is written to stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithPortOpenAndQueueRunning(), ::testing::ExitedWithCode(0), "");
}
