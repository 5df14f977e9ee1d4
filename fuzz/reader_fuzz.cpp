// The reply recogniser fed arbitrary chunks in every state an operation can
// start or reach: it must never hold more than it can, never write outside
// its buffers, and leave bwait 0 or 1.
#include "LinkGlobals.h"
#include "ReaderThread.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // First two bytes: the start state (0..1100, which covers every code).
    const int state = ((data[0] << 8) | data[1]) % 1101;
    data += 2;
    size -= 2;
    ReaderState rs;
    sendstat = state;
    bwait = 1;
    // The rest in chunks: each chunk's length is its first byte.
    while (size > 0) {
        size_t n = 1 + data[0] % 64;
        ++data;
        --size;
        if (n > size)
            n = size;
        HandleReceivedChunk(rs, data, static_cast<int>(n));
        if (rs.held < 0 || rs.held > HELD_MAX)
            std::abort();
        if (bwait.load() != 0 && bwait.load() != 1)
            std::abort();
        data += n;
        size -= n;
        if (n == 0)
            break;
    }
    sendstat = 0;
    return 0;
}
