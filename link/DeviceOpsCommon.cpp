/*
 * Runs the request and reply steps of a device operation while an OpScope holds the transaction
 * lock. A step that expects an answer sets the shared bwait, and sendstat when given a code,
 * before it writes and waits. A failed step only returns false; calling Abort is left to the
 * caller.
 */
#include "DeviceOpsCommon.h"

#include "Clock.h"
#include "EffectTables.h"
#include "FieldRanges.h"
#include "LinkGlobals.h"
#include "LinkWrite.h"
#include "Transaction.h"

#include <chrono>
#include <cstring>

namespace devops {

OpScope::OpScope()
{
    LockTransaction();
}

OpScope::~OpScope()
{
    // Cleared under the lock, since a store after unlocking could overwrite the next operation's
    // state code.
    sendstat = 0;
    UnlockTransaction();
}

bool Await(int ms)
{
    return WaitReply(ms) == 0;
}

bool Control(BYTE ctl, int ms, int code)
{
    // A negative code leaves sendstat alone, so a CTL_CONTINUE can follow its CTL_REQUEST without
    // naming the state again.
    if (code >= 0)
        sendstat = code;
    bwait = 1;
    WritePortBytes(&ctl, 1);
    return Await(ms);
}

void ControlOnly(BYTE ctl)
{
    WritePortBytes(&ctl, 1);
}

void Abort()
{
    ControlOnly(CTL_ABORT);
}

bool Frame(CVxDATA& d, const BYTE* data, int n, int ms, int maskFrom)
{
    bwait = 1;
    // The length is passed as a BYTE, so n must not exceed 255.
    int written = maskFrom >= 0 ? d.SendToMCUMasked(data, static_cast<BYTE>(n), maskFrom)
                                : d.SendToMCU(data, static_cast<BYTE>(n));
    if (!written) {
        // Nothing left the PC: no acknowledgement can come.
        bwait = 1;
        return false;
    }
    return Await(ms);
}

bool Raw(const BYTE* data, int n, int ms, int code)
{
    if (code >= 0)
        sendstat = code;
    bwait = 1;
    if (n > 0)
        WritePortBytes(data, n);
    return Await(ms);
}

void Sleep(int ms)
{
    linkclock::Current().Sleep(std::chrono::milliseconds(ms));
}

// Adds no NUL: "AB" with width 4 gives A, B and two blanks.
void TextField(BYTE* out, const char* text, int width)
{
    int i = 0;
    for (; i < width && text[i] != '\0'; ++i)
        out[i] = static_cast<BYTE>(text[i]);
    for (; i < width; ++i)
        out[i] = ' ';
}

void Wipe(void* p, std::size_t n)
{
    volatile BYTE* b = static_cast<volatile BYTE*>(p);
    while (n--)
        *b++ = 0;
}

void CopyEffectEqClamped(CVxDATA& dst, const CVxDATA& src)
{
    for (int b = 1; b <= 4; ++b) {
        dst.eff_eqgain[b] = vxrange::Clamp(vxrange::Field::EffEqGain, src.eff_eqgain[b], b);
        dst.eff_eqfreq[b] = vxrange::Clamp(vxrange::Field::EffEqFreq, src.eff_eqfreq[b], b);
    }
}

void LoadDefaultEffect(CVxDATA& d)
{
    d.eff_type = 32;
    d.eff_mix = 0;
    d.preset_cur = 4;
    d.InitEffData(-1);
    d.preset_cur = 0;
}

// The row needs MEM_NAME_LEN + 1 bytes.
void EmptyMemName(char* row)
{
    std::memset(row, ' ', MEM_NAME_LEN);
    row[MEM_NAME_LEN] = '\0';
    row[0] = '\0';
}

}  // namespace devops
