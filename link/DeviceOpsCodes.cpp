// Remote-control and serial-control code tables, display logo and the
// configuration block.
#include "CVxDATA.h"
#include "Commands.h"
#include "DeviceBlocks.h"
#include "DeviceOps.h"
#include "DeviceOpsCommon.h"
#include "LinkGlobals.h"
#include "Transaction.h"

#include <cstring>

using namespace devops;

namespace {

constexpr int kStepMs = 1000;

// Request, frame (the command) and CTL_CONTINUE, then the raw block; the
// unit's answer to the block ends the last wait whatever it is. False after
// CTL_ABORT when a wait ran out.
bool WriteBlock(CVxDATA& d, UnitCommand c, const BYTE* block, int len)
{
    if (!Control(CTL_REQUEST, kStepMs, ST_CODES_WRITE)) {
        Abort();
        return false;
    }
    PutCommand(d.msgbuf, c);
    if (!Frame(d, d.msgbuf, 2, kStepMs) || !Control(CTL_CONTINUE, kStepMs) || !Raw(block, len, kStepMs)) {
        Abort();
        return false;
    }
    return true;
}

// Request, frame and CTL_CONTINUE that brings the block into linkdata. A
// frame that is not acknowledged ends the read at once: going on would report
// whatever linkdata held before as the unit's answer.
bool ReadBlock(CVxDATA& d, int startCode, UnitCommand c)
{
    if (!Control(CTL_REQUEST, kStepMs, startCode)) {
        Abort();
        return false;
    }
    PutCommand(d.msgbuf, c);
    if (!Frame(d, d.msgbuf, 2, kStepMs) || !Control(CTL_CONTINUE, kStepMs)) {
        Abort();
        return false;
    }
    return true;
}

}  // namespace

int CVxDATA::SendIRDA(const BYTE* block)
{
    if (!connected || !block || !HasHeader(*this))
        return 0;
    BYTE copy[IR_BLOCK_LEN];
    std::memcpy(copy, block, sizeof(copy));
    OpScope op;
    if (!WriteBlock(*this, cmd::kIrWrite, copy, IR_BLOCK_LEN))
        return 0;
    std::memcpy(ir_code, copy, CODE_TRAVEL);
    return 1;
}

int CVxDATA::SendCRS(const BYTE* block)
{
    if (!connected || !block || !HasHeader(*this))
        return 0;
    BYTE copy[CRS_BLOCK_LEN];
    std::memcpy(copy, block, sizeof(copy));
    OpScope op;
    if (!WriteBlock(*this, cmd::kCrsWrite, copy, CRS_BLOCK_LEN))
        return 0;
    std::memcpy(crs_set, copy, CRS_SET_LEN);
    std::memcpy(crs_code, copy + CRS_SET_LEN, CODE_TRAVEL);
    return 1;
}

int CVxDATA::ReceiveIRDA()
{
    if (!connected)
        return 0;
    if (!HasHeader(*this))
        return 0;
    OpScope op;
    if (!ReadBlock(*this, ST_IR_READ, cmd::kIrRead))
        return 0;
    std::memcpy(ir_code, linkdata.ir_code, CODE_TRAVEL);
    return 1;
}

int CVxDATA::ReceiveCRS()
{
    if (!connected)
        return 0;
    if (!HasHeader(*this))
        return 0;
    OpScope op;
    if (!ReadBlock(*this, ST_CRS_READ, cmd::kCrsRead))
        return 0;
    std::memcpy(crs_code, linkdata.crs_code, CODE_TRAVEL);
    std::memcpy(crs_set, linkdata.crs_set, CRS_SET_LEN);
    return 1;
}

int CVxDATA::ReadLogo(BYTE* buf)
{
    if (!connected || !buf || !HasHeader(*this))
        return 1;
    OpScope op;
    if (!ReadBlock(*this, ST_LOGO_READ, cmd::kLogoRead))
        return 1;
    std::memcpy(buf, linkdata.msgbuf, LOGO_BLOCK_LEN);
    return 0;
}

int CVxDATA::FunSaveConfigFile(BYTE* buf)
{
    if (!buf)
        return 0;
    if (!connected) {
        PackConfigBlock(*this, buf);
        return 1;
    }
    if (!HasHeader(*this))
        return 0;
    OpScope op;
    if (!ReadBlock(*this, ST_CONFIG_READ, cmd::kConfigRead))
        return 0;
    std::memcpy(buf, linkdata.config_in, CONFIG_BLOCK_LEN);
    return 1;
}

int CVxDATA::FunOpenConfigFile(const BYTE* block)
{
    if (!connected)
        return LINK_OK;
    if (!block || !HasHeader(*this))
        return LINK_NOT_ACKED;
    BYTE copy[CONFIG_BLOCK_LEN];
    std::memcpy(copy, block, sizeof(copy));
    OpScope op;
    // No reply is recognised in this state: any byte from the unit ends each
    // wait, as the unit answers every step.
    int result = LINK_OK;
    if (!Control(CTL_REQUEST, kStepMs, ST_CONFIG_WRITE)) {
        result = LINK_NO_ANSWER;
    } else {
        PutCommand(msgbuf, cmd::kConfigWrite);
        if (!Frame(*this, msgbuf, 2, kStepMs) || !Control(CTL_CONTINUE, kStepMs))
            result = LINK_NOT_ACKED;
        else if (!Raw(copy, CONFIG_BLOCK_LEN, kStepMs))
            result = LINK_NO_ANSWER;
    }
    if (result != LINK_OK)
        Abort();
    return result;
}
