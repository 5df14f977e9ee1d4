/*
 * Wraps command data in a checksummed frame and delivers it in three steps: a request byte, the
 * frame, then a continue byte. SendData drives the exchange under the recursive transaction lock,
 * setting the shared bwait before each write and letting WaitReply poll it until it drops to 0 or
 * time runs out. A missing reply to either of the first two steps sends an abort byte and ends the
 * exchange. Once set, sendstat returns to 0 on every way out.
 */
#include "Transaction.h"

#include "Clock.h"
#include "Commands.h"
#include "LinkGlobals.h"
#include "LinkWrite.h"
#include "ReaderThread.h"

#include <atomic>
#include <chrono>
#include <cstring>

namespace {
struct Header {
    BYTE h1, h2, m;
};
// Indexed by device type, so the 0..6 check in FrameHeader must change together with this table.
constexpr Header kHeaders[7] = {
    {0x53, 0x6C, 0xC8}, {0x53, 0x6C, 0xC6}, {0x55, 0x6C, 0xD5}, {0x55, 0x6C, 0xD1},
    {0x55, 0x77, 0xD0}, {0x55, 0x6C, 0xB8}, {0x53, 0x77, 0xC0},
};

std::recursive_mutex transactionMutex;
}  // namespace

bool FrameHeader(int devType, BYTE& h1, BYTE& h2, BYTE& m)
{
    if (devType < 0 || devType > 6)
        return false;
    h1 = kHeaders[devType].h1;
    h2 = kHeaders[devType].h2;
    m = kHeaders[devType].m;
    return true;
}

int BuildCommandFrame(int devType, BYTE devAddr, const BYTE* data, int len, BYTE* out)
{
    BYTE h1, h2, m;
    // The limit of 190 keeps the frame within the 200-byte buffers of SendToMCUMasked and lets the
    // length fit its single byte.
    if (!FrameHeader(devType, h1, h2, m) || len < 1 || len > FRAME_DATA_MAX || !data)
        return 0;
    out[0] = h1;
    out[1] = h2;
    out[2] = m;
    out[3] = devAddr;
    out[4] = static_cast<BYTE>(len);
    BYTE sum = 0;
    for (int i = 0; i < len; ++i) {
        out[5 + i] = data[i];
        // The sum covers the data bytes alone and wraps at 256: data F0 20 gives 10.
        sum = static_cast<BYTE>(sum + data[i]);
    }
    out[5 + len] = sum;
    out[6 + len] = h1;
    out[7 + len] = h2;
    out[8 + len] = m;
    out[9 + len] = FRAME_END;
    return len + FRAME_OVERHEAD;
}

bool MarkFrameSecrets(const BYTE* frame, int frameLen, bool* secret)
{
    std::memset(secret, 0, static_cast<size_t>(frameLen));
    if (frameLen < FRAME_OVERHEAD + 2)
        return false;
    const int len = frame[4];
    if (len + FRAME_OVERHEAD != frameLen)
        return false;
    const BYTE* data = frame + 5;
    const bool lockFrame = IsCommand(data, cmd::kLock) || IsCommand(data, cmd::kUnlock);
    const bool sysmanFrame = IsCommand(data, cmd::kSysManCheck) || IsCommand(data, cmd::kSysManChange);
    if (!lockFrame && !sysmanFrame)
        return false;
    // Data bytes 4.. are password characters: 4 for lock, unlock and the
    // check, 8 (old and new) for the change.
    for (int i = 4; i < len; ++i)
        secret[5 + i] = true;
    // With 8 data bytes, frame bytes 9 to 12 are marked above and the sum at 13 here.
    secret[5 + len] = true;
    return true;
}

int WriteControlByte(BYTE b)
{
    return WritePortBytes(&b, 1);
}

int WaitReply(int timeoutMs)
{
    linkclock::Clock& clock = linkclock::Current();
    const auto start = clock.Now();
    long long elapsed = 0;
    // A reply already in costs no sleep. Time is checked only between sleeps, so a 1000 ms limit
    // ends after about 1020 ms.
    while (bwait.load() && elapsed < timeoutMs) {
        clock.Sleep(std::chrono::milliseconds(WAIT_POLL_MS));
        elapsed = (clock.Now() - start).count();
    }
    // Read afresh, so a reply that lands during the last sleep still counts.
    return bwait.load();
}

std::recursive_mutex& TransactionMutex()
{
    return transactionMutex;
}

void LockTransaction()
{
    transactionMutex.lock();
}

void UnlockTransaction()
{
    transactionMutex.unlock();
}

int CVxDATA::SendToMCU(const BYTE* data, BYTE len)
{
    return SendToMCUMasked(data, len, -1);
}

int CVxDATA::SendToMCUMasked(const BYTE* data, BYTE len, int maskFrom)
{
    BYTE frame[FRAME_DATA_MAX + FRAME_OVERHEAD];
    const int n = BuildCommandFrame(dev_type, dev_addr, data, len, frame);
    if (n == 0)
        return 0;
    bool secret[FRAME_DATA_MAX + FRAME_OVERHEAD];
    bool any = MarkFrameSecrets(frame, n, secret);
    if (maskFrom >= 0 && maskFrom < len) {
        for (int i = maskFrom; i < len; ++i)
            secret[5 + i] = true;
        secret[5 + len] = true;
        any = true;
    }
    if (any) {
        WritePortBytesMasked(frame, n, secret);
        // The frame held password bytes: no copy stays on the stack.
        volatile BYTE* v = frame;
        // Writing through volatile keeps the compiler from dropping stores to an array that is
        // about to go out of scope.
        for (int i = 0; i < n; ++i)
            v[i] = 0;
    } else {
        WritePortBytes(frame, n);
    }
    return 1;
}

int CVxDATA::SendData(const BYTE* data, BYTE len)
{
    TransactionGuard transaction;
    // On linkdata the send-queue thread's flag: read as the atomic it is.
    if (!std::atomic_ref<int>(connected).load())
        return LINK_OFFLINE;

    sendstat = ST_GENERIC;
    // Set before the write: set afterwards, it could overwrite the 0 of a quick reply and the wait
    // would time out.
    bwait = 1;
    WriteControlByte(CTL_REQUEST);
    if (WaitReply(1000)) {
        WriteControlByte(CTL_ABORT);
        sendstat = 0;
        return LINK_NO_ANSWER;
    }

    bwait = 1;
    SendToMCU(data, len);
    if (WaitReply(1000)) {
        WriteControlByte(CTL_ABORT);
        sendstat = 0;
        return LINK_NOT_ACKED;
    }

    bwait = 1;
    WriteControlByte(CTL_CONTINUE);
    WaitReply(1000);  // a missing last acknowledgement is not an error
    sendstat = 0;
    return LINK_OK;
}
