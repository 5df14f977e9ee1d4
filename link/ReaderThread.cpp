#include "ReaderThread.h"

#include "Commands.h"
#include "DeviceBlocks.h"
#include "LinkGlobals.h"
#include "SerialPort.h"
#include "TrafficLog.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>

namespace {

std::atomic<unsigned> writtenStep{0};

// The recognisers of one dispatch. `st` is the sendstat the chunk is handled
// by; a step advances only when sendstat still holds it, so a reply that
// comes in just after its operation gave up cannot overwrite the code of
// the next operation or release its wait.
struct Dispatch {
    ReaderState& rs;
    int st;

    BYTE* b() { return rs.datahasrev; }
    int held() const { return rs.held; }
    void Reset() { rs.held = 0; }

    void Recognised(int next)
    {
        int expected = st;
        if (sendstat.compare_exchange_strong(expected, next))
            bwait = 0;
    }
    void Advance() { Recognised(st + 1); }
    void Released()
    {
        if (sendstat.load() == st)
            bwait = 0;
    }

    void AckRequest()
    {
        bwait = 1;
        if (held() < 2)
            return;
        for (int i = 0; i < held(); ++i) {
            if (b()[i] == ACK_REQUEST[0]) {
                if (i + 1 < held() && b()[i + 1] == ACK_REQUEST[1]) {
                    Reset();
                    Advance();
                }
                return;
            }
        }
    }

    bool Contains(BYTE v) const { return std::memchr(rs.datahasrev, v, rs.held) != nullptr; }

    // An ACK_BYTE straight after the first byte of ACK_REQUEST is the end of
    // a request's acknowledgement (a late answer to a request or probe),
    // never the acknowledgement of a frame, a continue or a block.
    bool ContainsAckByte() const
    {
        for (int i = 0; i < rs.held; ++i)
            if (rs.datahasrev[i] == ACK_BYTE && (i == 0 || rs.datahasrev[i - 1] != ACK_REQUEST[0]))
                return true;
        return false;
    }

    void AckByte()
    {
        bwait = 1;
        if (ContainsAckByte()) {
            Reset();
            Advance();
        }
    }

    void AckStream()
    {
        bwait = 1;
        if (held() < 3)
            return;
        const bool ok = std::memcmp(b(), ACK_STREAM, sizeof ACK_STREAM) == 0;
        Reset();
        if (ok)
            Advance();
    }

    void ReplyConnect()
    {
        bwait = 1;
        if (held() < REPLY_CONNECT_LEN)
            return;
        const BYTE* p = static_cast<const BYTE*>(std::memchr(b(), REPLY_CONNECT_FIRST, held()));
        if (!p)
            return;
        const int last = static_cast<int>(p - b()) + REPLY_CONNECT_LEN - 1;
        if (last < held() && b()[last] == ACK_BYTE) {
            Reset();
            Advance();
        }
    }

    void AckAccepted()
    {
        bwait = 1;
        const bool found = Contains(ACK_ACCEPTED);
        Reset();
        if (found)
            Advance();
    }

    void AckApply()
    {
        bwait = 1;
        if (Contains(ACK_APPLY)) {
            Reset();
            Advance();
        }
    }

    // Block of n bytes: true (with the bytes still in place) once complete.
    bool Block(int n)
    {
        bwait = 1;
        return held() >= n;
    }
    void BlockDone(int next)
    {
        Reset();
        Recognised(next);
    }

    void Default()
    {
        Reset();
        std::memset(rs.datahasrev, 0, sizeof rs.datahasrev);
        Released();
    }

    void Run();
};

void Dispatch::Run()
{
    // The step codes that advance on a plain acknowledgement byte.
    auto inRange = [this](int lo, int hi) { return st >= lo && st <= hi; };
    CVxDATA& ld = linkdata;

    switch (st) {
    case ST_GENERIC:
    case ST_CONNECT:
    case ST_DISCONNECT:
    case ST_MEM_RECALL:
    case ST_IR_READ:
    case ST_CODES_WRITE:
    case ST_CRS_READ:
    case ST_UNLOCK:
    case ST_START_SAVE:
    case ST_EFFECT_SELECT:
    case ST_PRESET_UPDATE:
    case ST_DEFPRESET_WRITE:
    case ST_DEFPRESET_READ:
    case ST_PRESET_STORE:
    case ST_PRESET_RECALL:
    case ST_START_LOAD:
    case ST_LOGO_READ:
    case ST_SYSMAN:
    case ST_CONFIG_READ:
    case ST_MEM_DIRECTORY:
    case ST_MEM_STORE:
    case ST_CURRENT_READ:
    case ST_MEMFILE_WRITE:
    case ST_MEMFILE_READ: AckRequest(); return;

    case 18: ReplyConnect(); return;
    case 114: AckAccepted(); return;
    case ST_APPLY: AckApply(); return;
    case 162:
    case 178:
    case 706: AckStream(); return;

    case 50:
        bwait = 1;
        if (held() >= 3 && b()[0] == REPLY_EMPTY[0] && b()[1] == REPLY_EMPTY[1]) {
            BlockDone(51);
        } else if (held() >= EFFECT_RX_FIELD_LEN) {
            UnpackMemoryEffectBlock(ld, b());
            BlockDone(0);
        }
        return;
    case ST_DSP_PART1:
    case ST_DSP_PART2:
        if (Block(64)) {
            std::memcpy(ld.msgbuf + (st == ST_DSP_PART1 ? 0 : 64), b(), 64);
            BlockDone(0);
        }
        return;
    case ST_DSP_PART3:
        if (Block(30)) {
            std::memcpy(ld.msgbuf + 128, b(), 30);
            BlockDone(0);
        }
        return;
    case 66:
        if (Block(IR_BLOCK_LEN)) {
            std::memcpy(ld.ir_code, b(), IR_BLOCK_LEN);
            BlockDone(67);
        }
        return;
    case 98:
        if (Block(CRS_BLOCK_LEN)) {
            std::memcpy(ld.crs_set, b(), CRS_SET_LEN);
            std::memcpy(ld.crs_code, b() + CRS_SET_LEN, CODE_TRAVEL);
            BlockDone(99);
        }
        return;
    case ST_EFFECT_BLOCK:
        if (Block(EFFECT_RX_LEN)) {
            UnpackEffectBlock(ld, b());
            BlockDone(0);
        }
        return;
    case 258:
        if (Block(PRESET_BLOCK_LEN)) {
            if (b()[0] < PRESET_SLOTS)
                UnpackPresetBlock(ld, b()[0], b() + 1);
            // The step stays: the unit may send the block again.
            BlockDone(258);
        }
        return;
    case 274:
        if (Block(EFFECT_RX_FIELD_LEN)) {
            UnpackEffectBlockEx(ld, b());
            BlockDone(275);
        }
        return;
    case 290:
        if (Block(LOGO_BLOCK_LEN)) {
            std::memcpy(ld.msgbuf, b(), LOGO_BLOCK_LEN);
            BlockDone(291);
        }
        return;
    case 306:
        if (Block(2)) {
            ld.sysman_ok = b()[0] == ACK_ACCEPTED ? 1 : 0;
            BlockDone(307);
        }
        return;
    case 338:
        if (Block(CONFIG_BLOCK_LEN)) {
            std::memcpy(ld.config_in, b(), CONFIG_BLOCK_LEN);
            BlockDone(0);
        }
        return;
    case 642:
        if (Block(CURRENT_BLOCK_LEN)) {
            UnpackCurrentBlock(ld, b());
            BlockDone(643);
        }
        return;
    case ST_DSP_BLOCK:
        if (Block(DSP_BLOCK_LEN)) {
            std::memcpy(ld.msgbuf, b(), DSP_BLOCK_LEN);
            BlockDone(649);
        }
        return;
    case ST_IDENTITY:
        if (Block(IDENTITY_BLOCK_LEN)) {
            std::memcpy(ld.msgbuf, b(), IDENTITY_BLOCK_LEN);
            BlockDone(1041);
        }
        return;
    default: break;
    }

    if (inRange(194, 200)) {
        if (Block(PRESET_CHUNK_LEN)) {
            UnpackPresetChunk(ld, b());
            BlockDone(st + 1);
        }
        return;
    }
    if (inRange(514, 543)) {
        if (Block(DIR_ENTRY_LEN)) {
            UnpackDirEntry(ld, st - 514, b());
            BlockDone(st + 1);
        }
        return;
    }
    if (inRange(770, 799)) {
        bwait = 1;
        if (held() >= 2) {
            // The second byte is the used flag: an empty memory travels as
            // two bytes, a used one as its whole image.
            const int len = b()[1] == 0 ? MEM_EMPTY_IMAGE_LEN : b()[1] == 1 ? MEM_IMAGE_LEN : 0;
            if (len > 0 && held() >= len) {
                std::memcpy(ld.msgbuf, b(), static_cast<size_t>(len));
                BlockDone(st + 1);
            }
        }
        return;
    }
    // Plain acknowledgement bytes.
    if (st == 2 || st == 3 || st == 17 || st == 33 || st == 34 || st == 49 || st == 65 || st == 81 ||
        st == 82 || st == 97 || st == 113 || inRange(129, 133) || st == 145 || st == 161 ||
        inRange(163, 171) || st == 177 || inRange(179, 185) || st == 193 || st == 201 || inRange(241, 245) ||
        st == 257 || st == 273 || st == 289 || st == 305 || st == 337 || st == 513 || st == 544 ||
        inRange(577, 581) || st == 641 || st == 705 || inRange(707, 736) || st == 769 || st == 800 ||
        st == ST_FINAL_ACK) {
        AckByte();
        return;
    }
    Default();
}

}  // namespace

void BeginWrittenStep()
{
    writtenStep.fetch_add(1);
}

unsigned CurrentWrittenStep()
{
    return writtenStep.load();
}

void HandleReceivedChunk(ReaderState& rs, const BYTE* chunk, int n)
{
    if (n <= 0)
        return;
    const unsigned step = writtenStep.load();
    if (step != rs.step) {
        rs.held = 0;
        rs.step = step;
    }
    const int heldBefore = rs.held;
    int take = HELD_MAX - rs.held;
    if (take > n)
        take = n;
    if (take < 0)
        take = 0;
    std::memcpy(rs.datahasrev + rs.held, chunk, static_cast<size_t>(take));
    LogReceivedBytes(heldBefore, chunk, take);
    rs.held += take;
    Dispatch d{rs, sendstat.load()};
    d.Run();
}

int ReadCommThread(tagTTYINFO* tty)
{
    if (!tty)
        return 0;
    if (tty->hComDev < 0 || tty->osRead.hEvent < 0) {
        tty->dwThreadID = 0;
        return 0;
    }
    ReaderState rs;
    BYTE abIn[READ_CHUNK_MAX + 1];
    while (tty->fConnected.load()) {
        pollfd fds[2] = {{tty->hComDev, POLLIN, 0}, {tty->osRead.hEvent, POLLIN, 0}};
        const int r = poll(fds, 2, -1);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (!tty->fConnected.load())
            break;
        bool gotAny = false;
        if (fds[0].revents & POLLIN) {
            for (;;) {
                const int n = ReadPortBytes(abIn, READ_CHUNK_MAX);
                if (n <= 0)
                    break;
                gotAny = true;
                HandleReceivedChunk(rs, abIn, n);
            }
        }
        // A port whose far end has gone (hang-up) keeps reporting; wait for
        // the close signal a little instead of spinning.
        if (!gotAny && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL | POLLIN))) {
            pollfd wake{tty->osRead.hEvent, POLLIN, 0};
            poll(&wake, 1, 20);
        }
    }
    tty->dwThreadID = 0;
    return 1;
}
