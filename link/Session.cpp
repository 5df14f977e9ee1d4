#include "Session.h"

#include "LinkGlobals.h"
#include "ReaderThread.h"
#include "SendQueue.h"
#include "SerialPort.h"
#include "Transaction.h"

#include <cerrno>

namespace {

std::atomic<uint32_t> nextReaderId{1};

void ReaderMain(tagTTYINFO* tty)
{
    ReadCommThread(tty);
}

int OpenPortUnlocked()
{
    tagTTYINFO* tty = npTTYInfo;
    if (!tty)
        return 0;
    // A second open without a close would orphan the running reader.
    if (tty->fConnected.load() || tty->hReaderThread.joinable())
        ClosePortUnlocked();

    if (!OpenPortDevice(tty))
        return 0;
    ClearPortWake(tty);
    tty->fConnected = 1;
    tty->dwThreadID = nextReaderId.fetch_add(1);
    try {
        tty->hReaderThread = std::thread(ReaderMain, tty);
    } catch (...) {
        tty->dwThreadID = 0;
        return FailPortOpen(tty, "reader thread", EAGAIN);
    }
    FinishPortOpen(tty);
    return 1;
}

}  // namespace

int OpenConnection()
{
    TransactionGuard transaction;
    return OpenPortUnlocked();
}

int CloseConnection()
{
    TransactionGuard transaction;
    return ClosePortUnlocked();
}

int ClosePortUnlocked()
{
    tagTTYINFO* tty = npTTYInfo;
    if (!tty)
        return 1;
    tty->fConnected = 0;
    WakePortReader(tty);
    if (tty->hReaderThread.joinable()) {
        if (tty->hReaderThread.get_id() == std::this_thread::get_id())
            tty->hReaderThread.detach();
        else
            tty->hReaderThread.join();
    }
    ClearPortWake(tty);
    ClosePortDevice(tty);
    return 1;
}

int FreeTTYInfo()
{
    tagTTYINFO* tty = npTTYInfo;
    if (!tty)
        return 1;
    CloseConnection();
    npTTYInfo = nullptr;
    FreePortRecord(tty);
    return 1;
}

int ReadCommThread(tagTTYINFO* tty)
{
    if (!tty)
        return 0;
    if (!PortCanWait(tty)) {
        tty->dwThreadID = 0;
        return 0;
    }
    ReaderState rs;
    BYTE abIn[READ_CHUNK_MAX + 1];
    while (tty->fConnected.load()) {
        const PortInput input = WaitPortInput(tty);
        if (input == PortInput::Failed)
            break;
        if (!tty->fConnected.load())
            break;
        bool gotAny = false;
        if (input == PortInput::Readable) {
            for (;;) {
                const int n = ReadPortBytes(abIn, READ_CHUNK_MAX);
                if (n <= 0)
                    break;
                gotAny = true;
                HandleReceivedChunk(rs, abIn, n);
            }
        }
        // A port whose far end has gone (hang-up) keeps reporting; wait for
        // the close signal a little instead of spinning.
        if (!gotAny && input != PortInput::None)
            WaitPortWake(tty, 20);
    }
    tty->dwThreadID = 0;
    return 1;
}

// Constructed at library load, before any export is used. Defined here,
// before the shutdown below, so that it is destroyed after it.
CVxDATA linkdata;

namespace {
// Destroyed before linkdata: the reader and send-queue threads write into
// linkdata and must be gone before it is.
struct LinkThreadsShutdown {
    ~LinkThreadsShutdown()
    {
        ShutdownSendQueue();
        if (npTTYInfo)
            ClosePortUnlocked();
    }
} linkThreadsShutdown;
}  // namespace
