// The framed transaction: the command frame, the wait for a reply and the
// lock that lets one transaction at a time use the port. The return codes of
// the device operations are in DeviceOps.h.
#pragma once

#include "CVxDATA.h"
#include "Commands.h"
#include "DeviceOps.h"

#include <mutex>

enum : int {
    FRAME_DATA_MAX = 190,  // data bytes of one frame
    FRAME_OVERHEAD = 10,   // header, address, length, sum and trailer
    WAIT_POLL_MS = 30,     // WaitReply looks at bwait this often
};

// Frame header (H1, H2, M) of a device type; false for a type outside 0..6.
SONLINK_API bool FrameHeader(int devType, BYTE& h1, BYTE& h2, BYTE& m);

// Builds a command frame into out (len + 10 bytes); returns its length, 0
// when the type has no header or len is outside 1..190.
SONLINK_API int BuildCommandFrame(int devType, BYTE devAddr, const BYTE* data, int len, BYTE* out);

// Frame bytes that must not reach the traffic log in clear: the password
// characters of the lock, unlock and system-manager frames and the sum that
// would reveal them. Marks secret[i] for frame byte i; true when any is.
SONLINK_API bool MarkFrameSecrets(const BYTE* frame, int frameLen, bool* secret);

// Writes one control byte.
SONLINK_API int WriteControlByte(BYTE b);

// Waits until bwait is 0 or timeoutMs has passed, looking every 30 ms on the
// link's clock (Clock.h); returns the final bwait (0 = reply recognised).
SONLINK_API int WaitReply(int timeoutMs);

// The transaction lock: held by SendData and by every device operation for
// its whole length. Recursive, because some operations run another.
SONLINK_API std::recursive_mutex& TransactionMutex();

// Take and release the transaction lock by hand (paired on one thread).
SONLINK_API void LockTransaction();
SONLINK_API void UnlockTransaction();

class TransactionGuard {
public:
    TransactionGuard() : lock_(TransactionMutex()) { }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

private:
    std::lock_guard<std::recursive_mutex> lock_;
};
