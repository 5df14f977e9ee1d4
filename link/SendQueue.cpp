#include "SendQueue.h"

#include "DeviceOps.h"
#include "LinkGlobals.h"
#include "ParamIds.h"
#include "SerialPort.h"

#include <algorithm>
#include <chrono>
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

// Leading message bytes that say what a message sets, beyond its id: the
// band of an EQ band message, the entry of the effect EQ and music tables,
// and the unit id of an effect row (which the message carries in bytes 0
// and 2, or 1 and 2 for the output volumes, with the effect select between).
int TargetBytes(int id)
{
    switch (id) {
    case PARAM_MIC_EQ_BAND:
    case PARAM_MUSIC_EQ_BAND:
    case PARAM_SUB_EQ_BAND:
    case PARAM_CENTER_EQ_BAND:
    case PARAM_MAIN_EQ_BAND:
    case PARAM_EFFECT_EQ_GAIN:
    case PARAM_EFFECT_EQ_FREQ:
    case PARAM_MUSIC_TABLE_A:
    case PARAM_MUSIC_TABLE_B:
    case PARAM_EFFECT_SUBPARAM: return 3;
    default: return 0;
    }
}

void Settle(const std::shared_ptr<SendOutcome>& outcome, int result)
{
    if (outcome)
        outcome->Settle(result);
}

void FreeQueueLocked()
{
    while (waitquene) {
        Settle(waitquene->outcome, SendOutcome::kNotSent);
        delete[] waitquene->data;
        QueuePop(waitquene);
    }
    queueTail = nullptr;
}

// What the thread last sent: enough of it to tell a repeat.
struct LastSent {
    int id = kLastIdNone;
    BYTE head[3] = {};
    int len = 0;
};

// Looks at the head under the lock.
struct HeadView {
    bool present = false;
    bool repeat = false;  // sets what the last message sent set
    bool hasNext = false;
};

HeadView LookAtHead(const LastSent& last)
{
    std::lock_guard<std::mutex> lock(hMutex);
    HeadView v;
    if (waitquene) {
        v.present = true;
        v.repeat = SameTarget(waitquene->id, waitquene->data, waitquene->len, last.id, last.head, last.len);
        v.hasNext = waitquene->next != nullptr;
    }
    return v;
}

// A message that fails is dropped, never retried; only a caller that asked
// is told.
void SendOne(const BYTE* data, int len, const std::shared_ptr<SendOutcome>& outcome)
{
    if (outcome && !outcome->BeginSend())
        return;
    const int result = linkdata.SendData(data, static_cast<BYTE>(len));
    Settle(outcome, result);
}

void SendQueueThread()
{
    SetLinkConnected(1);
    LastSent last;
    BYTE* pending = nullptr;
    int pendingLen = 0;
    std::shared_ptr<SendOutcome> pendingOutcome;
    int holdCount = 0;

    while (!queueAbort.load()) {
        for (;;) {
            if (queueAbort.load())
                break;
            HeadView head = LookAtHead(last);
            if (!head.present)
                break;
            // (i) a repeat of what was just sent, with a newer message
            // behind it: hold it back instead of sending it.
            if (head.repeat && head.hasNext) {
                {
                    std::lock_guard<std::mutex> lock(hMutex);
                    delete[] pending;
                    Settle(pendingOutcome, SendOutcome::kNotSent);
                    pending = waitquene->data;
                    pendingLen = waitquene->len;
                    pendingOutcome = std::move(waitquene->outcome);
                    QueuePop(waitquene);
                }
                ++holdCount;
                if (holdCount < kMaxDropped)
                    continue;
            }
            // (ii) the held-back message goes out before anything else.
            if (pending) {
                SendOne(pending, pendingLen, pendingOutcome);
                delete[] pending;
                pending = nullptr;
                pendingOutcome.reset();
                holdCount = 0;
            }
            // (iii) the head itself.
            BYTE* data;
            int len;
            std::shared_ptr<SendOutcome> outcome;
            {
                std::lock_guard<std::mutex> lock(hMutex);
                data = waitquene->data;
                len = waitquene->len;
                outcome = std::move(waitquene->outcome);
                last.id = waitquene->id;
                last.len = std::min(len, static_cast<int>(sizeof last.head));
                std::memcpy(last.head, data, static_cast<size_t>(last.len));
            }
            SendOne(data, len, outcome);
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
    Settle(pendingOutcome, SendOutcome::kNotSent);
    queueThreadRunning = false;
}

}  // namespace

bool SendOutcome::BeginSend()
{
    std::lock_guard<std::mutex> lock(m_);
    if (state_ != State::Queued)
        return false;
    state_ = State::Sending;
    return true;
}

void SendOutcome::Settle(int result)
{
    {
        std::lock_guard<std::mutex> lock(m_);
        if (state_ == State::Settled)
            return;
        if (state_ != State::Withdrawn)
            result_ = result;
        state_ = State::Settled;
    }
    done_.notify_all();
}

int SendOutcome::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_);
    const auto settled = [this] { return state_ == State::Settled || state_ == State::Withdrawn; };
    if (!done_.wait_for(lock, std::chrono::milliseconds(timeoutMs), settled) && state_ == State::Queued) {
        state_ = State::Withdrawn;
        return kNotSent;
    }
    // On the line already: its transaction ends within its own waits.
    done_.wait(lock, settled);
    return result_;
}

bool SameTarget(int idA, const BYTE* a, int lenA, int idB, const BYTE* b, int lenB)
{
    if (idA != idB)
        return false;
    const int n = TargetBytes(idA);
    if (n == 0)
        return true;
    return lenA >= n && lenB >= n && std::memcmp(a, b, static_cast<size_t>(n)) == 0;
}

DataToSend* QueuePush(DataToSend*& head, DataToSend* tail, const BYTE* data, int len, int id,
                      std::shared_ptr<SendOutcome> outcome)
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
    node->outcome = std::move(outcome);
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

bool EnqueueParamMessage(const BYTE* data, int len, int id, std::shared_ptr<SendOutcome> outcome)
{
    if (!data || len <= 0 || !PortIsOpen() || !SendQueueThreadActive())
        return false;
    std::lock_guard<std::mutex> lock(hMutex);
    queueTail = QueuePush(waitquene, queueTail, data, len, id, std::move(outcome));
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
