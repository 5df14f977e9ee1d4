// The emulated unit: the unit's side of the framed protocol, with the state it
// keeps between operations, a record of everything it received and sent, and
// fault modes for tests. No I/O here: main.cpp puts it on a pseudo-terminal.
//
// Adding an operation: write a Handler that, given the command frame, fills
// the Script (the frame's acknowledgement and what the unit answers to each
// later CTL_CONTINUE or raw block), and register it under the frame's command
// letter and sub-command in a Register...Handlers function called from
// RegisterAllHandlers (UnitHandlers.cpp).
#pragma once

#include "CVxDATA.h"
#include "Commands.h"
#include "DeviceOps.h"
#include "OpsState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace unitsim {

using Bytes = std::vector<uint8_t>;

// Everything the unit keeps between operations.
struct UnitState {
    bool connected = false;
    // Identity letters answered to the port search (after a blank).
    std::string identity = kUnitIdentity;
    // Five bytes between the first and the last byte of the connect reply.
    Bytes connectInfo{0x01, 0x00, 0x00, 0x00, 0x00};
    // The unit's settings, in the PC's own model.
    CVxDATA model;
    // Panel lock and system manager.
    bool locked = false;
    std::string lockPassword;
    std::string sysmanPassword = "0000";
    // User memory images as they travel (250 bytes, or 2 for an empty one).
    Bytes memories[MEM_COUNT];
    // Parameter messages taken by the unit: the last value of each id, and
    // every message in the order they were committed.
    std::map<int, Bytes> params;
    std::vector<Bytes> paramLog;
    // What the device operations keep besides (OpsState.h).
    OpsState ops;
};

// A command frame as the unit received it.
struct Frame {
    uint8_t h1 = 0, h2 = 0, m = 0, addr = 0;
    Bytes data;  // data[0] is the command letter
};

// One later step of a transaction: what the PC sends (CTL_CONTINUE, or a raw
// block of rawLen bytes) and what the unit answers.
struct Step {
    size_t rawLen = 0;  // 0: the PC sends CTL_CONTINUE
    std::function<Bytes(UnitState&, const Bytes& raw)> reply;
    bool isAck = true;  // an acknowledgement (noise may precede it), not a block
};

struct Script {
    Bytes frameReply{ACK_BYTE};  // acknowledgement of the frame; empty for none
    std::vector<Step> steps;
};

// Fills the script for a frame; false when the unit does not understand the
// frame (it then stays silent).
using Handler = std::function<bool(UnitState&, const Frame&, Script&)>;

// Fault modes.
struct Faults {
    bool silent = false;        // answer nothing at all
    int withholdStep = -1;      // answer nothing at this step of every transaction:
                                // 0 request, 1 frame, 2.. the later steps
    int withholdTimes = -1;     // ... for this many transactions only (-1: always)
    int delayMs = 0;            // answer this much later
    int bytewiseGapMs = 0;      // >0: deliver answers one byte at a time, this far apart
    int noise = 0;              // noise bytes before every acknowledgement
    bool rejectFrames = false;  // take no frame (no acknowledgement) but still
                                // answer the request, probe and continue bytes
};

struct Output {
    int64_t atMs;
    Bytes bytes;
};

class UnitEngine {
public:
    UnitEngine();

    // Registers the handler of frames whose data start with letter and, when
    // sub >= 0, continue with sub. Exact (letter, sub) wins over (letter, -1);
    // frames that match nothing are taken as parameter messages.
    void Register(uint8_t letter, int sub, Handler h);
    void Register(UnitCommand c, Handler h) { Register(c.letter, c.sub, std::move(h)); }

    // Bytes from the PC at time nowMs (milliseconds on any monotonic clock).
    void Receive(const uint8_t* p, size_t n, int64_t nowMs);
    // Answers due at nowMs, in order; they are recorded as sent.
    std::vector<Output> TakeDue(int64_t nowMs);
    // Time of the next answer, or -1.
    int64_t NextDue() const;

    UnitState state;
    Faults faults;

    // Record for tests.
    Bytes received;
    Bytes sent;
    std::vector<Bytes> frames;        // data bytes of each valid frame
    std::vector<std::string> events;  // "<ms> RX 3F", "<ms> FRAME ...", ...
    void ClearRecord();

    // Takes a parameter message (commit of a parameter transaction).
    void ApplyParam(const Bytes& msg);

private:
    enum class Phase {
        Idle,
        Frame,
        Steps
    };
    void StartTransaction(int64_t now);
    void HandleFrame(const Frame& f, int64_t now);
    void Answer(const Bytes& bytes, bool isAck, int64_t now);
    void Event(int64_t now, const std::string& text);
    void Reset();

    std::map<std::pair<int, int>, Handler> handlers_;
    Phase phase_ = Phase::Idle;
    Bytes frameBuf_;
    Script script_;
    size_t stepIndex_ = 0;  // next entry of script_.steps
    int txStep_ = 0;        // step number of the transaction, for withholdStep
    Bytes rawBuf_;
    int64_t lastRx_ = 0;
    std::vector<Output> pending_;
    int64_t lastScheduled_ = 0;
    unsigned noiseSeed_ = 0;
};

// Registers every operation the emulated unit knows.
void RegisterAllHandlers(UnitEngine& e);
// Connect, disconnect and the port search.
void RegisterConnectionHandlers(UnitEngine& e);

std::string Hex(const Bytes& b);
Bytes FromHex(const std::string& s);

}  // namespace unitsim
