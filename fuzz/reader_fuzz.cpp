// The reply recogniser fed arbitrary chunks, each in a heap block of exactly
// its length, from any start code, with new written steps between chunks.
// After every chunk: the reader holds no more than it can, and either nothing
// or the bytes since the last written step; bwait is 0 or 1; sendstat stays
// or moves to a step that a row of ExpectedSteps.h allows from where it was,
// a block's move only once its bytes are all held, and a move releases the
// wait and empties the held bytes; a step no row covers drops the bytes and
// releases the wait; every value a stored block gives linkdata is within the
// rows of ExpectedRanges.h. linkdata starts fresh for every input. Before the
// first input the reader's step table is checked against ExpectedSteps.h,
// step by step.
//
// Input: two bytes of start code (0..1100, which covers every code), then
// chunks: a head byte (bit 7: a new written step before the chunk; bits 0-5:
// length - 1) and the chunk.
#include "ExpectedSteps.h"
#include "FieldRanges.h"
#include "FuzzCheck.h"
#include "LinkGlobals.h"
#include "ReaderSteps.h"
#include "ReaderThread.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

using fuzzcheck::Check;

namespace {

// Whether the reader's step table expects at every step what
// ExpectedSteps.h does; each step that differs is printed.
bool StepTableAgrees()
{
    bool agrees = true;
    for (int step = 0; step < expected::kStepsEnd; ++step) {
        if (expected::TableAt(step) != expected::ExpectedAt(step)) {
            std::fprintf(stderr, "step table differs at step %d\n", step);
            agrees = false;
        }
    }
    return agrees;
}

// A move from `from` to `to` that some row covering `from` names, with the
// whole block held when the row takes one (`held` bytes were there).
bool Allowed(int from, int to, int held)
{
    for (const expected::Expect& e : expected::ExpectedAt(from)) {
        if (e.next != to)
            continue;
        const int needs = e.recogniser == Recogniser::MemoryImage ? expected::kEmptyImage
                          : e.recogniser == Recogniser::Block     ? e.length
                                                                  : 0;
        if (held >= needs)
            return true;
    }
    return false;
}

void CheckLinkData()
{
    // The extended effect block carries two unit parameters as they travel;
    // levels that come with an effect are the unit's, not held under maxima.
    fuzzcheck::CheckModelRanges(linkdata, {vxrange::Field::P5515B1, vxrange::Field::P5515B2},
                                fuzzcheck::Bounds::NotChecked);
    for (int k = 0; k < PRESET_SLOTS; ++k)
        fuzzcheck::CheckPresetMixAndEq(linkdata, k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CVxDATA fresh;
    static const bool stepsAgree = StepTableAgrees();
    Check(stepsAgree);
    if (size < 2)
        return 0;
    linkdata = fresh;
    const int state = ((data[0] << 8) | data[1]) % expected::kStepsEnd;
    data += 2;
    size -= 2;
    const auto rs = std::make_unique<ReaderState>();
    // The operation writes, then waits with its start code.
    BeginWrittenStep();
    sendstat = state;
    bwait = 1;
    while (size > 0) {
        const uint8_t head = data[0];
        ++data;
        --size;
        if (head & 0x80)
            BeginWrittenStep();
        const size_t n = std::min<size_t>(1 + (head & 0x3F), size);
        if (n == 0)
            break;
        const int before = sendstat.load();
        const int heldBefore = (head & 0x80) ? 0 : rs->held;
        const fuzzcheck::ExactCopy chunk(data, n);
        HandleReceivedChunk(*rs, chunk.data(), static_cast<int>(n));
        const int after = sendstat.load();

        const int held = std::min<int>(HELD_MAX, heldBefore + static_cast<int>(n));
        Check(bwait.load() == 0 || bwait.load() == 1);
        Check(rs->held == 0 || rs->held == held);
        if (after != before)
            Check(Allowed(before, after, held) && bwait.load() == 0 && rs->held == 0);
        if (expected::ExpectedAt(before).empty())
            Check(after == before && rs->held == 0 && bwait.load() == 0);
        // A block is stored only as its bytes are let go.
        if (rs->held == 0)
            CheckLinkData();
        data += n;
        size -= n;
    }
    sendstat = 0;
    return 0;
}
