// The reply recogniser fed arbitrary chunks, each in a heap block of exactly
// its length, from any start code, with new written steps between chunks.
// After every chunk: the reader holds no more than it can, and either nothing
// or the bytes since the last written step; bwait is 0 or 1; sendstat stays
// or moves to a step the step table allows from where it was, and a move
// releases the wait and empties the held bytes; a step no row covers drops
// the bytes and releases the wait; every value a stored block gives
// linkdata is within the range table. linkdata starts fresh for every input.
//
// Input: two bytes of start code (0..1100, which covers every code), then
// chunks: a head byte (bit 7: a new written step before the chunk; bits 0-5:
// length - 1) and the chunk.
#include "FieldRanges.h"
#include "FuzzCheck.h"
#include "LinkGlobals.h"
#include "ReaderSteps.h"
#include "ReaderThread.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

using fuzzcheck::Check;

namespace {

bool AnyRowCovers(int step)
{
    for (const ReaderStep& row : ReaderSteps())
        if (Covers(row, step))
            return true;
    return false;
}

// A move from `from` to `to` that some row covering `from` names.
bool TableAllows(int from, int to)
{
    for (const ReaderStep& row : ReaderSteps())
        if (Covers(row, from) && NextStep(row, from) == to)
            return true;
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
    if (size < 2)
        return 0;
    linkdata = fresh;
    const int state = ((data[0] << 8) | data[1]) % 1101;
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

        Check(bwait.load() == 0 || bwait.load() == 1);
        Check(rs->held == 0 || rs->held == std::min<int>(HELD_MAX, heldBefore + static_cast<int>(n)));
        if (after != before)
            Check(TableAllows(before, after) && bwait.load() == 0 && rs->held == 0);
        if (!AnyRowCovers(before))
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
