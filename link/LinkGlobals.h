// The link library's shared variables and its private data instance.
#pragma once

#include "CVxDATA.h"
#include "Sonlink.h"

#include <atomic>

struct tagTTYINFO;
struct DataToSend;

// The one serial-port record, made by CreateTTYInfo.
extern SONLINK_API tagTTYINFO* npTTYInfo;
// Operation-and-step code of the running exchange (0 idle); the sender sets
// the start code, the reader thread advances it.
extern SONLINK_API std::atomic<int> sendstat;
// 1 while the awaited reply has not been recognised.
extern SONLINK_API std::atomic<int> bwait;

// Traffic log: every byte written and received, as hexadecimal text.
enum : int {
    SDATAALL_LIMIT = 60000,          // emptied before an entry when longer than this
    SDATAALL_ENTRY_MAX = 50 + 1024,  // header plus a 512-byte received chunk
    SDATAALL_SIZE = SDATAALL_LIMIT + SDATAALL_ENTRY_MAX + 1,
};
extern SONLINK_API char sdataall[SDATAALL_SIZE];

// Kept for the exported interface; nothing reads them.
extern SONLINK_API int rs232_rate;
extern SONLINK_API int rs232_revstatus;
extern SONLINK_API int ver_midi;
extern SONLINK_API int bisrevlevel;
extern SONLINK_API short chanlevel;
enum : int {
    EQVOL_COUNT = 16
};
extern SONLINK_API int eqvol[EQVOL_COUNT];

// The library's own data instance: frames of queued messages go out with its
// header, and the reader thread stores every received block in it.
extern SONLINK_API CVxDATA linkdata;

// linkdata's connected flag, set by the send-queue thread as it starts and
// read from any thread: always through these, never as a plain int.
SONLINK_API int LinkConnected();
SONLINK_API void SetLinkConnected(int value);
