// Building blocks shared by the device operations: one transaction at a time,
// the request / frame / continue steps with their waits, and the small field
// rules (password and name fields, wiping secrets). Internal to the
// link library.
#pragma once

#include "CVxDATA.h"
#include "DeviceOps.h"
#include "ReaderThread.h"
#include "Transaction.h"

#include <cstddef>

namespace devops {

// State the reader moves a recall to when the memory holds no effect data.
inline constexpr int kStMemRecallEmpty = ST_MEM_RECALL_EMPTY;

// Holds the transaction lock for the whole operation and leaves the link idle
// (sendstat 0) on every return, so no operation can leave a step code behind
// for the reader to act on.
class OpScope {
public:
    OpScope();
    ~OpScope();
    OpScope(const OpScope&) = delete;
    OpScope& operator=(const OpScope&) = delete;
};

// Writes one control byte after setting the awaited state: `code` >= 0 is
// stored in sendstat first (the order rule: state and bwait before the byte
// that provokes the reply). Returns true when the reply came within ms.
bool Control(BYTE ctl, int ms, int code = -1);
// Writes one control byte that expects nothing.
void ControlOnly(BYTE ctl);
// Writes CTL_ABORT.
void Abort();
// Writes the command frame of d with data bytes data[0..n) and waits for its
// acknowledgement. Data bytes from maskFrom on (and the checksum) are secret:
// the traffic log shows them masked. Returns true when acknowledged.
bool Frame(CVxDATA& d, const BYTE* data, int n, int ms, int maskFrom = -1);
// Writes a raw block (no frame) and waits for its reply.
bool Raw(const BYTE* data, int n, int ms, int code = -1);
// Waits for a reply already provoked.
bool Await(int ms);
// Sleeps ms milliseconds on the link's clock.
void Sleep(int ms);

// True when the object's device type has a frame header.
inline bool HasHeader(const CVxDATA& d)
{
    return d.dev_type <= 6;
}

// Fills a fixed-width field from a text: its characters up to the first NUL
// (at most width), then blanks up to the width.
void TextField(BYTE* out, const char* text, int width);

// Erases a secret so the compiler cannot drop the store.
void Wipe(void* p, std::size_t n);

// Effect EQ bands 1..4 of src into dst, limited to their ranges.
void CopyEffectEqClamped(CVxDATA& dst, const CVxDATA& src);

// The effect used when none is given (a memory without effect data, an
// effect select of 0): echo only, mix 0, then the values of factory preset 4.
void LoadDefaultEffect(CVxDATA& d);

// An empty memory name: 20 blanks, NUL at 20, first character NUL.
void EmptyMemName(char* row);

}  // namespace devops
