#include "SendQueue.h"

DataToSend* waitquene = nullptr;
std::mutex hMutex;
std::atomic<int> ThreadExit{0};

DataToSend* QueuePush(DataToSend*& head, DataToSend* tail, const BYTE* data, int len, int id)
{
    (void)head; (void)tail; (void)data; (void)len; (void)id;
    return nullptr;
}
void QueuePop(DataToSend*& head) { (void)head; }
bool EnqueueParamMessage(const BYTE*, int, int) { return false; }
bool StartSendQueueThread() { return true; }
void StopSendQueueThread() {}
void JoinSendQueueThread() {}
bool SendQueueThreadActive() { return false; }
void ShutdownSendQueue() {}
