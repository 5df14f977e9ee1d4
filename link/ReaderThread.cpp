#include "ReaderThread.h"

#include "LinkGlobals.h"
#include "ReaderSteps.h"
#include "SerialPort.h"
#include "TrafficLog.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>

namespace {

std::atomic<unsigned> writtenStep{0};

// One dispatch of the held bytes. `st` is the sendstat the chunk is handled
// by; a step advances only when sendstat still holds it, so a reply that
// comes in just after its operation gave up cannot overwrite the code of
// the next operation or release its wait.
struct Dispatch {
    ReaderState& rs;
    int st;

    void Recognised(int next)
    {
        int expected = st;
        if (sendstat.compare_exchange_strong(expected, next))
            bwait = 0;
    }
    void Released()
    {
        if (sendstat.load() == st)
            bwait = 0;
    }

    // No row covers the step: the bytes are thrown away and a waiting
    // operation is released as if answered.
    void Default()
    {
        rs.held = 0;
        std::memset(rs.datahasrev, 0, sizeof rs.datahasrev);
        Released();
    }

    void Run();
};

// Walks the step table: the first row of the step that does not wait decides.
void Dispatch::Run()
{
    bool covered = false;
    for (const ReaderStep& row : ReaderSteps()) {
        if (!Covers(row, st))
            continue;
        covered = true;
        bwait = 1;
        switch (Recognise(row, rs.datahasrev, rs.held)) {
        case Verdict::Wait: continue;
        case Verdict::Discard: rs.held = 0; return;
        case Verdict::Match:
            if (row.store)
                row.store(linkdata, st - row.first, rs.datahasrev);
            rs.held = 0;
            Recognised(NextStep(row, st));
            return;
        }
    }
    if (!covered)
        Default();
}

}  // namespace

void BeginWrittenStep()
{
    writtenStep.fetch_add(1);
}

unsigned CurrentWrittenStep()
{
    return writtenStep.load();
}

void HandleReceivedChunk(ReaderState& rs, const BYTE* chunk, int n)
{
    if (n <= 0)
        return;
    const unsigned step = writtenStep.load();
    if (step != rs.step) {
        rs.held = 0;
        rs.step = step;
    }
    const int heldBefore = rs.held;
    int take = HELD_MAX - rs.held;
    if (take > n)
        take = n;
    if (take < 0)
        take = 0;
    std::memcpy(rs.datahasrev + rs.held, chunk, static_cast<size_t>(take));
    LogReceivedBytes(heldBefore, chunk, take);
    rs.held += take;
    Dispatch d{rs, sendstat.load()};
    d.Run();
}

int ReadCommThread(tagTTYINFO* tty)
{
    if (!tty)
        return 0;
    if (tty->hComDev < 0 || tty->osRead.hEvent < 0) {
        tty->dwThreadID = 0;
        return 0;
    }
    ReaderState rs;
    BYTE abIn[READ_CHUNK_MAX + 1];
    while (tty->fConnected.load()) {
        pollfd fds[2] = {{tty->hComDev, POLLIN, 0}, {tty->osRead.hEvent, POLLIN, 0}};
        const int r = poll(fds, 2, -1);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (!tty->fConnected.load())
            break;
        bool gotAny = false;
        if (fds[0].revents & POLLIN) {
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
        if (!gotAny && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL | POLLIN))) {
            pollfd wake{tty->osRead.hEvent, POLLIN, 0};
            poll(&wake, 1, 20);
        }
    }
    tty->dwThreadID = 0;
    return 1;
}
