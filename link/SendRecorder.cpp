/*
 * Keeps one process-wide callback under a lock and passes built messages to it.
 */
#include "SendRecorder.h"

#include <mutex>

namespace {

std::mutex recorderLock;
ParamSendRecorder recorder;

}  // namespace

void SetParamSendRecorder(ParamSendRecorder r)
{
    std::lock_guard<std::mutex> lock(recorderLock);
    recorder = std::move(r);
}

void RecordParamSend(int id, const BYTE* msg, int len)
{
    // Called through a copy, outside the lock, so the callback may itself call
    // SetParamSendRecorder.
    ParamSendRecorder r;
    {
        std::lock_guard<std::mutex> lock(recorderLock);
        r = recorder;
    }
    if (r)
        r(id, msg, len);
}
