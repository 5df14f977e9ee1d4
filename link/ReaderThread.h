// The reader thread: receives every byte from the unit and, by the current
// sendstat, recognises the awaited reply, stores received blocks in linkdata,
// advances sendstat and clears bwait to release the waiting operation.
#pragma once

#include "CVxDATA.h"

struct tagTTYINFO;

// Start codes and step codes of sendstat. An operation sets its start code;
// the reader moves on by the step table (ReaderSteps.h) at each recognised
// reply; a few steps are set by the operation itself.
enum : int {
    ST_IDLE = 0,
    ST_GENERIC = 1,
    ST_CONNECT = 16,
    ST_DISCONNECT = 32,
    ST_MEM_RECALL = 48,
    ST_MEM_RECALL_EMPTY = 51,  // set by the reader: the recalled memory holds no effect data
    ST_DSP_PART1 = 56,
    ST_DSP_PART2 = 57,
    ST_IR_READ = 64,
    ST_CODES_WRITE = 80,
    ST_EFFECT_BLOCK = 87,
    ST_CRS_READ = 96,
    ST_UNLOCK = 112,
    ST_START_SAVE = 128,
    ST_EFFECT_SELECT = 144,
    ST_PRESET_UPDATE = 160,
    ST_DEFPRESET_WRITE = 176,
    ST_DEFPRESET_READ = 192,
    ST_PRESET_STORE = 240,
    ST_PRESET_RECALL = 256,
    ST_START_LOAD = 272,
    ST_LOGO_READ = 288,
    ST_SYSMAN = 304,
    ST_APPLY = 320,
    ST_CONFIG_READ = 336,
    ST_CONFIG_WRITE = 352,
    ST_MEM_DIRECTORY = 512,
    ST_MEM_STORE = 576,
    ST_CURRENT_READ = 640,
    ST_DSP_BLOCK = 648,
    ST_MEMFILE_WRITE = 704,
    ST_MEMFILE_READ = 768,
    ST_DSP_PART3 = 913,
    ST_FINAL_ACK = 1024,
    ST_IDENTITY = 1040,
};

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
SONLINK_API unsigned CurrentWrittenStep();

// Handles one received chunk: logs it, appends it to the held bytes (bytes
// past HELD_MAX are dropped) and dispatches once on the current sendstat.
SONLINK_API void HandleReceivedChunk(ReaderState& rs, const BYTE* chunk, int n);

// Thread body: runs while the port is open; 1 when it ends normally, 0 when
// it cannot wait on the port.
SONLINK_API int ReadCommThread(tagTTYINFO* tty);
