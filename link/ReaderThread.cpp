#include "ReaderThread.h"

#include "LinkGlobals.h"
#include "ReaderSteps.h"
#include "TrafficLog.h"

#include <atomic>
#include <cstring>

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
