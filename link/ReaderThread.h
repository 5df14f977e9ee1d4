// The reader: turns every chunk received from the unit into steps. By the
// current sendstat it recognises the awaited reply, stores received blocks in
// linkdata, advances sendstat and clears bwait to release the waiting
// operation. The session's reader thread (Session.h) feeds it.
#pragma once

#include "CVxDATA.h"
#include "StepCodes.h"

enum : int {
    READ_CHUNK_MAX = 512,  // bytes one read takes at most
    HELD_MAX = 512,        // bytes the reader holds at most
};

// Bytes received but not yet recognised. They survive from one chunk to the
// next, since a reply may come in pieces, but not past a new write: `step`
// is the written step they were received in.
struct ReaderState {
    BYTE datahasrev[HELD_MAX + 1] = {};
    int held = 0;
    unsigned step = 0;
};

// Every write to the port starts a new step. A reply counts only with bytes
// received after its step was written: what is still held from an earlier
// step (a late answer to a wait that already gave up) is dropped first.
SONLINK_API void BeginWrittenStep();

// Handles one received chunk: logs it, appends it to the held bytes (bytes
// past HELD_MAX are dropped) and dispatches once on the current sendstat.
SONLINK_API void HandleReceivedChunk(ReaderState& rs, const BYTE* chunk, int n);
