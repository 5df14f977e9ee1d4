#include "LinkWrite.h"

#include "LinkGlobals.h"
#include "ReaderThread.h"
#include "SerialPort.h"
#include "TrafficLog.h"

namespace {

void AnnounceWrite(const BYTE* bytes, int count, const bool* secret)
{
    // Logged before the bytes leave, so the reply can never stand in the log
    // above the request that caused it.
    LogWrittenBytes(bytes, count, secret);
    // Whatever the reader holds from now on answers these bytes, not an
    // earlier step.
    BeginWrittenStep();
}

}  // namespace

int WritePortBytesMasked(const BYTE* bytes, int count, const bool* secret)
{
    tagTTYINFO* tty = npTTYInfo;
    if (!tty || !bytes || count <= 0)
        return 0;
    return WritePortDevice(tty, bytes, count, secret, AnnounceWrite);
}

int WritePortBytes(const BYTE* bytes, int count)
{
    return WritePortBytesMasked(bytes, count, nullptr);
}
