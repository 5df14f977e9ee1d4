// The one serial port to the unit, descriptor work only: its record, opening
// and closing the device with the fixed line settings (38400 8N1, no
// handshake, DTR raised), waiting for input, waking that wait, and the raw
// read and write. The session (Session.h) decides when and runs the threads.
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

// Opens the device of port rs232_port exclusively and applies the line
// settings; 1 when open, 0 with LastPortError set. Leaves the modem lines to
// FinishPortOpen.
int OpenPortDevice(tagTTYINFO* tty);
// Records why the open failed at `operation`, closes the device and marks the
// port closed; returns 0.
int FailPortOpen(tagTTYINFO* tty, const char* operation, int err);
// Clears the last error and raises DTR and RTS on the open device.
void FinishPortOpen(tagTTYINFO* tty);
// Waits out bytes still leaving (briefly), drops DTR, purges and closes the
// device; nothing when it is closed already.
void ClosePortDevice(tagTTYINFO* tty);
// Closes the record's wake events and frees it.
void FreePortRecord(tagTTYINFO* tty);

// Wakes a WaitPortInput in progress (the port is closing); ClearPortWake
// takes back a wake nobody waited for.
void WakePortReader(tagTTYINFO* tty);
void ClearPortWake(tagTTYINFO* tty);
// True when the device and its wake event are there to wait on.
bool PortCanWait(const tagTTYINFO* tty);
enum class PortInput {
    None,      // woken, or interrupted
    Readable,  // bytes may be waiting
    HungUp,    // the far end has gone or the device failed
    Failed,    // the wait itself failed
};
// Waits without limit for input on the device or for WakePortReader.
PortInput WaitPortInput(tagTTYINFO* tty);
// Waits at most ms for WakePortReader.
void WaitPortWake(tagTTYINFO* tty, int ms);

// Reads the bytes waiting, at most max; returns how many (0 when none).
SONLINK_API int ReadPortBytes(BYTE* buf, int max);
// Called under the port's write lock just before the bytes are written.
using WriteAnnouncer = void (*)(const BYTE* bytes, int count, const bool* secret);
// Writes count bytes to the open device after announce; 1 when handed to
// the port, 0 when the port is closed (the bytes are dropped, unannounced).
int WritePortDevice(tagTTYINFO* tty, const BYTE* bytes, int count, const bool* secret,
                    WriteAnnouncer announce);

// True while the port is open.
SONLINK_API bool PortIsOpen();
