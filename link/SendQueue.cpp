#include "SendQueue.h"

#include "LinkGlobals.h"
#include "SerialPort.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

DataToSend* waitquene = nullptr;
std::mutex hMutex;
std::atomic<int> ThreadExit{0};

namespace {

// Tail of the queue; meaningful only while waitquene is not null.
DataToSend* queueTail = nullptr;

// Thread control: the current thread object, whether its body still runs,
// and a stop that does not wait for the queue to drain (process exit).
std::mutex threadControl;
std::thread* queueThread = nullptr;
std::atomic<bool> queueThreadRunning{false};
std::atomic<bool> queueAbort{false};

// Wakes the idle thread: notified, with hMutex held, by every append, stop
// and shutdown. Never destroyed, so it is still there when the process-exit
// stop runs from a static destructor in another file; hMutex has a trivial
// destructor and is constant-initialised, so it outlives the thread too.
std::condition_variable& QueueWake()
{
    static auto* wake = new std::condition_variable;
    return *wake;
}
std::atomic<unsigned long> wakeups{0};

constexpr int kLastIdNone = 0xFFFF;
constexpr int kMaxDropped = 50;  // a run is cut after this many held back

[[noreturn]] void OutOfMemory()
{
    std::fputs("Error: Failed to apply memory \xEF\xBC\x81\n", stderr);
    std::exit(0);
}

void FreeQueueLocked()
{
    while (waitquene) {
        delete[] waitquene->data;
        QueuePop(waitquene);
    }
    queueTail = nullptr;
}

// Looks at the head under the lock.
struct HeadView {
    bool present = false;
    int id = 0;
    bool hasNext = false;
};

HeadView LookAtHead()
{
    std::lock_guard<std::mutex> lock(hMutex);
    HeadView v;
    if (waitquene) {
        v.present = true;
        v.id = waitquene->id;
        v.hasNext = waitquene->next != nullptr;
    }
    return v;
}

void SendOne(const BYTE* data, int len)
{
    // The result is not looked at: a message that fails is dropped.
    linkdata.SendData(data, static_cast<BYTE>(len));
}

void SendQueueThread()
{
    SetLinkConnected(1);
    int lastId = kLastIdNone;
    BYTE* pending = nullptr;
    int pendingLen = 0;
    int holdCount = 0;

    while (!queueAbort.load()) {
        for (;;) {
            if (queueAbort.load())
                break;
            HeadView head = LookAtHead();
            if (!head.present)
                break;
            // (i) a repeat of the id just sent, with a newer one behind it:
            // hold it back instead of sending it.
            if (head.id == lastId && head.hasNext) {
                {
                    std::lock_guard<std::mutex> lock(hMutex);
                    delete[] pending;
                    pending = waitquene->data;
                    pendingLen = waitquene->len;
                    QueuePop(waitquene);
                }
                ++holdCount;
                if (holdCount < kMaxDropped)
                    continue;
            }
            // (ii) the held-back message goes out before anything else.
            if (pending) {
                SendOne(pending, pendingLen);
                delete[] pending;
                pending = nullptr;
                holdCount = 0;
            }
            // (iii) the head itself.
            BYTE* data;
            int len;
            {
                std::lock_guard<std::mutex> lock(hMutex);
                data = waitquene->data;
                len = waitquene->len;
                lastId = waitquene->id;
            }
            SendOne(data, len);
            {
                std::lock_guard<std::mutex> lock(hMutex);
                QueuePop(waitquene);
            }
            delete[] data;
        }
        if (queueAbort.load())
            break;
        // Sleeps until there is something to do instead of polling.
        {
            std::unique_lock<std::mutex> lock(hMutex);
            while (!waitquene && ThreadExit.load() != 1 && !queueAbort.load()) {
                QueueWake().wait(lock);
                ++wakeups;
            }
        }
        if (ThreadExit.load() == 1)
            break;
    }
    delete[] pending;
    queueThreadRunning = false;
}

}  // namespace

DataToSend* QueuePush(DataToSend*& head, DataToSend* tail, const BYTE* data, int len, int id)
{
    DataToSend* node = new (std::nothrow) DataToSend{};
    BYTE* copy = len > 0 ? new (std::nothrow) BYTE[static_cast<size_t>(len)] : nullptr;
    if (!node || (len > 0 && !copy)) {
        delete node;
        OutOfMemory();
    }
    if (len > 0)
        std::memcpy(copy, data, static_cast<size_t>(len));
    node->len = len;
    node->data = copy;
    node->id = id;
    node->next = nullptr;
    if (!head)
        head = node;
    else
        tail->next = node;
    return node;
}

void QueuePop(DataToSend*& head)
{
    if (!head)
        return;
    DataToSend* node = head;
    head = node->next;
    delete node;
}

bool SendQueueThreadActive()
{
    return queueThreadRunning.load() && ThreadExit.load() == 0 && !queueAbort.load();
}

bool EnqueueParamMessage(const BYTE* data, int len, int id)
{
    if (!data || len <= 0 || !PortIsOpen() || !SendQueueThreadActive())
        return false;
    std::lock_guard<std::mutex> lock(hMutex);
    queueTail = QueuePush(waitquene, queueTail, data, len, id);
    QueueWake().notify_one();
    return true;
}

bool StartSendQueueThread()
{
    std::lock_guard<std::mutex> control(threadControl);
    if (queueThread) {
        if (queueThreadRunning.load() && ThreadExit.load() == 0 && !queueAbort.load())
            return true;  // a live thread already serves
        queueThread->join();
        delete queueThread;
        queueThread = nullptr;
    }
    // Messages left from before are freed unsent. Done here rather than in
    // the new thread, so a message queued right after this call is kept.
    {
        std::lock_guard<std::mutex> lock(hMutex);
        FreeQueueLocked();
    }
    ThreadExit = 0;
    queueAbort = false;
    queueThreadRunning = true;
    try {
        queueThread = new std::thread(SendQueueThread);
    } catch (...) {
        queueThreadRunning = false;
        return false;
    }
    return true;
}

void StopSendQueueThread()
{
    std::lock_guard<std::mutex> lock(hMutex);
    ThreadExit = 1;
    QueueWake().notify_one();
}

unsigned long SendQueueWakeups()
{
    return wakeups.load();
}

void JoinSendQueueThread()
{
    std::lock_guard<std::mutex> control(threadControl);
    if (!queueThread)
        return;
    if (!queueThreadRunning.load() || ThreadExit.load() == 1 || queueAbort.load()) {
        queueThread->join();
        delete queueThread;
        queueThread = nullptr;
    }
}

void ShutdownSendQueue()
{
    {
        std::lock_guard<std::mutex> lock(hMutex);
        queueAbort = true;
        ThreadExit = 1;
        QueueWake().notify_one();
    }
    JoinSendQueueThread();
    std::lock_guard<std::mutex> lock(hMutex);
    FreeQueueLocked();
}
