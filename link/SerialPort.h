// The one serial port to the unit: its record, opening and closing with the
// fixed line settings (38400 8N1, no handshake, DTR raised), the reader
// thread's start and stop, and the raw read and write primitives.
#pragma once

#include "CVxDATA.h"
#include "Sonlink.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// Completion record of one direction. On this platform its event is an
// eventfd: the read record's event wakes the reader thread when the port
// closes; the write record's event is signalled after each completed write.
struct OverlappedRecord {
    int hEvent = -1;
};

struct tagTTYINFO {
    int hComDev = -1;                     // open port descriptor, -1 when closed
    BYTE bPort = 0;                       // n of "COMn", copied at every open
    std::atomic<int> fConnected{0};       // 1 from a successful open until close
    BYTE bByteSize = 0;                   // data bits
    BYTE bFlowCtrl = 0;                   // bit 0 DSR/DTR, bit 1 CTS/RTS, bit 2 XON/XOFF
    BYTE bParity = 0;                     // 0 none
    BYTE bStopBits = 0;                   // 0 one stop bit
    uint32_t dwBaudRate = 0;              // 38400 at every open
    std::thread hReaderThread;            // the running reader thread
    std::atomic<uint32_t> dwThreadID{0};  // non-zero while the reader runs
    OverlappedRecord osWrite;
    OverlappedRecord osRead;
    // Serialises writes with closing, so a write never reaches a descriptor
    // that was closed (and perhaps reused) meanwhile.
    std::mutex portLock;
};

extern SONLINK_API tagTTYINFO* npTTYInfo;

// Device path of port n: the environment variable "COMn" when set, else
// /dev/ttyS(n-1); empty (cannot be opened) for n outside 1..10.
SONLINK_API std::string PortDevicePath(int n);

// Why the last OpenConnection failed: the step that failed, the device path
// and the system's reason. All empty after a successful open.
struct PortError {
    std::string operation;  // "open", "exclusive use", "lock", "line settings", "reader thread"
    std::string device;
    std::string reason;  // the errno text ("Permission denied")
    int error = 0;       // the errno value
};
SONLINK_API PortError LastPortError();

// CloseConnection without the transaction lock, for the library's own
// shutdown (the send-queue thread is gone by then).
int ClosePortUnlocked();

// Reads the bytes waiting, at most max; returns how many (0 when none).
SONLINK_API int ReadPortBytes(BYTE* buf, int max);
// Writes count bytes and logs them; 1 when handed to the port, 0 when the
// port is closed (the bytes are dropped).
SONLINK_API int WritePortBytes(const BYTE* bytes, int count);
// As WritePortBytes, but the log shows "**" for every byte whose entry in
// secret is non-zero (passwords and what reveals them); the port gets the
// real bytes.
SONLINK_API int WritePortBytesMasked(const BYTE* bytes, int count, const bool* secret);
// Busy-waits for us microseconds.
SONLINK_API void DelayMicroseconds(long us);

// True while the port is open.
SONLINK_API bool PortIsOpen();
