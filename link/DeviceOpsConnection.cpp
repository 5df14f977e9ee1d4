// Connection, port search, panel lock and system-manager password.
#include "CVxDATA.h"
#include "Commands.h"
#include "DeviceOps.h"
#include "DeviceOpsCommon.h"
#include "LinkGlobals.h"
#include "SendQueue.h"
#include "Transaction.h"

#include <cstring>

using namespace devops;

namespace {

// Ten tries of 160 ms each bound the search at about 1.6 s when no unit is there.
constexpr int CTL_PROBETries = 10;
constexpr int CTL_PROBEWaitMs = 160;
constexpr int kStepMs = 1000;
constexpr int kConnectReplyMs = 4000;
constexpr int kIdentityMs = 400;
constexpr int kMaxFrameData = 190;

// Password bytes of a lock, unlock or check frame start here.
constexpr int kPasswordOffset = 4;
constexpr int kPasswordLen = 4;

// Probes until the unit answers the probe byte; never aborts (the unit may
// not be there at all).
bool Probe()
{
    for (int i = 0; i < CTL_PROBETries; ++i)
        if (Control(CTL_PROBE, CTL_PROBEWaitMs, ST_CONNECT))
            return true;
    return false;
}

// Clears a password field and the message buffer it was sent from when the
// operation returns, whichever way it returns.
class SecretGuard {
public:
    // The guard keeps bare pointers and copies nothing, so the field and the buffer must outlive
    // it; a null field means that just the buffer is cleared.
    SecretGuard(char* field, std::size_t n, BYTE* msgbuf) : field_(field), n_(n), msgbuf_(msgbuf) { }
    ~SecretGuard()
    {
        if (field_)
            Wipe(field_, n_);
        Wipe(msgbuf_, MSGBUF_SIZE);
    }
    SecretGuard(const SecretGuard&) = delete;
    SecretGuard& operator=(const SecretGuard&) = delete;

private:
    char* field_;
    std::size_t n_;
    BYTE* msgbuf_;
};

}  // namespace

int CVxDATA::ConnectDevice()
{
    // Both flags drop before the first check, so a connect that fails at any stage leaves the
    // object offline and without system-manager rights.
    connected = 0;
    sysman_ok = 0;
    if (!HasHeader(*this))
        return LINK_NOT_ACKED;
    {
        OpScope op;
        if (!Probe())
            return LINK_NO_ANSWER;
        PutCommand(msgbuf, cmd::kConnect);
        if (!Frame(*this, msgbuf, 2, kStepMs))
            return LINK_NOT_ACKED;
        // The connection reply carries nothing we use; a unit that does not
        // send it is still connected.
        Control(CTL_CONTINUE, kConnectReplyMs);
        connected = 1;
    }
    // Outside the transaction lock: a previous queue thread that is still
    // finishing a message needs the lock to end.
    StartSendQueueThread();
    return LINK_OK;
}

int CVxDATA::DisConnectDevice()
{
    {
        OpScope op;
        if (HasHeader(*this)) {
            // The farewell is best effort: none of these results is looked at, and the flags below
            // are cleared even if the unit is silent.
            Control(CTL_PROBE, kStepMs, ST_DISCONNECT);
            PutCommand(msgbuf, cmd::kDisconnect);
            Frame(*this, msgbuf, 2, kStepMs);
            Control(CTL_CONTINUE, kStepMs);
        }
        connected = 0;
        sysman_ok = 0;
    }
    // Stopped after op has gone out of scope, since the queue thread may need the transaction lock
    // to finish its current message.
    StopSendQueueThread();
    return LINK_OK;
}

int CVxDATA::FunAutoSearch()
{
    if (!HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    // Emptied first, so an identity left by an earlier reply cannot pass the comparison below when
    // this one does not arrive; the result of that wait can therefore be ignored.
    std::memset(linkdata.msgbuf, 0, sizeof(linkdata.msgbuf));
    if (!Probe())
        return LINK_NO_ANSWER;
    PutCommand(msgbuf, cmd::kIdentify);
    if (!Frame(*this, msgbuf, 2, kStepMs))
        return LINK_NOT_ACKED;
    Control(CTL_CONTINUE, kIdentityMs, ST_IDENTITY);
    const BYTE* id = linkdata.msgbuf;
    bool ours = id[0] == ' ' && std::memcmp(id + 1, kUnitIdentity, 6) == 0;
    return ours ? LINK_OK : LINK_OFFLINE;
}

int CVxDATA::LockUnit()
{
    SecretGuard wipe(lockcode, sizeof(lockcode), msgbuf);
    if (!connected)
        return LINK_OFFLINE;
    if (!HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    // Counted as unlocked until the unit has taken the lock frame: a failed exchange ends with 1
    // here, while the offline and header checks above leave the old value.
    unlocked = 1;
    if (!Control(CTL_REQUEST, kStepMs, ST_GENERIC)) {
        Abort();
        return LINK_NO_ANSWER;
    }
    PutCommand(msgbuf, cmd::kLock);
    msgbuf[2] = mic_lockmask;
    msgbuf[3] = music_lockmask;
    TextField(msgbuf + kPasswordOffset, lockcode, kPasswordLen);
    if (!Frame(*this, msgbuf, 8, kStepMs, kPasswordOffset)) {
        Abort();
        return LINK_NOT_ACKED;
    }
    Control(CTL_CONTINUE, kStepMs);
    unlocked = 0;
    return LINK_OK;
}

int CVxDATA::UNLockUnit()
{
    SecretGuard wipe(unlockcode, sizeof(unlockcode), msgbuf);
    if (!connected)
        return LINK_OFFLINE;
    if (!HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    if (!Control(CTL_REQUEST, kStepMs, ST_UNLOCK)) {
        Abort();
        return LINK_NO_ANSWER;
    }
    PutCommand(msgbuf, cmd::kUnlock);
    msgbuf[2] = mic_lockmask;
    msgbuf[3] = music_lockmask;
    TextField(msgbuf + kPasswordOffset, unlockcode, kPasswordLen);
    if (!Frame(*this, msgbuf, 8, kStepMs, kPasswordOffset)) {
        Abort();
        return LINK_NOT_ACKED;
    }
    // Here the answer is the verdict: none within the second means that the password was refused,
    // whereas LockUnit ignores the same wait.
    if (!Control(CTL_CONTINUE, kStepMs)) {
        unlocked = 0;
        return LINK_UNLOCK_REFUSED;
    }
    unlocked = 1;
    return LINK_OK;
}

// Returns 1 or 0 rather than a LINK_ code. The local copy in data is wiped by hand because the
// guard covers just sysmancode and the message buffer.
int CVxDATA::SysManLock()
{
    SecretGuard wipe(sysmancode, sizeof(sysmancode), msgbuf);
    BYTE data[8] = {};
    PutCommand(data, cmd::kSysManCheck);
    TextField(data + kPasswordOffset, sysmancode, kPasswordLen);
    int r = SendSysManModify(data, 8);
    Wipe(data, sizeof(data));
    sysman_ok = r == LINK_OK ? 1 : 0;
    return r == LINK_OK ? 1 : 0;
}

// Letters at 0 and 1, zeros at 2 and 3, the old password at 4 to 7 and the new one at 8 to 11, so
// kSysManModifyLen must be at least 12.
void BuildSysManModify(const char* oldPw, const char* newPw, BYTE (&command)[kSysManModifyLen])
{
    std::memset(command, 0, sizeof command);
    PutCommand(command, cmd::kSysManChange);
    TextField(command + kPasswordOffset, oldPw, kPasswordLen);
    TextField(command + kPasswordOffset + kPasswordLen, newPw, kPasswordLen);
}

int CVxDATA::SendSysManModify(const BYTE* data, int len)
{
    // Everything after the command letters is password material.
    SecretGuard wipe(nullptr, 0, msgbuf);
    if (!connected)
        return LINK_OFFLINE;
    if (!data || len <= 0 || len > kMaxFrameData || !HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    // Cleared before the request so that a 1 found at the end comes from this exchange. The
    // verdict is read from this flag, not from the last Control; while it stays 0 the result is
    // LINK_NOT_ACKED.
    linkdata.sysman_ok = 0;
    if (!Control(CTL_REQUEST, kStepMs, ST_SYSMAN)) {
        Abort();
        return LINK_NO_ANSWER;
    }
    if (!Frame(*this, data, len, kStepMs, kPasswordOffset)) {
        Abort();
        return LINK_NOT_ACKED;
    }
    Control(CTL_CONTINUE, kStepMs);
    return linkdata.sysman_ok ? LINK_OK : LINK_NOT_ACKED;
}
