// The send queue: parameter messages handed over by the UI thread and sent,
// one framed transaction each, by the send-queue thread. Superseded repeats of
// one parameter are dropped so a fader drag does not build a backlog.
#pragma once

#include "CVxDATA.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// What became of one queued message, for a caller that must tell the user
// whether the unit took it: the queue itself drops a failed message without
// a word.
class SONLINK_API SendOutcome {
public:
    // Result of a message the queue freed unsent (a newer one of the same
    // parameter replaced it, or the queue was emptied).
    static constexpr int kNotSent = -1;

    // Send-queue thread: true when the message may go out now; false when
    // its caller has withdrawn it (it is then not sent).
    bool BeginSend();
    // Send-queue thread: the transaction's result (LINK_OK when the unit took
    // the message), or kNotSent. The first result counts.
    void Settle(int result);
    // Caller: waits up to timeoutMs for the result. A message still queued
    // then is withdrawn and kNotSent returned, so nothing reaches the unit
    // after the caller has said it failed; a message already on the line is
    // waited for to its end.
    int Wait(int timeoutMs);

private:
    enum class State {
        Queued,
        Sending,
        Settled,
        Withdrawn
    };
    std::mutex m_;
    std::condition_variable done_;
    State state_ = State::Queued;
    int result_ = kNotSent;
};

// One queued message. The node owns its own copy of the bytes.
struct DataToSend {
    int len;           // number of message bytes
    BYTE* data;        // own copy of the message
    int id;            // parameter id the message was built for
    DataToSend* next;  // towards the tail; null for the tail
    // Told what became of the message, when its caller asked to know.
    std::shared_ptr<SendOutcome> outcome;
};

// Whether two messages set the same thing on the unit: the same id and, for
// the ids that several EQ bands, effect rows or table entries share, the
// same band, row or entry. Only such a message may stand in for another.
SONLINK_API bool SameTarget(int idA, const BYTE* a, int lenA, int idB, const BYTE* b, int lenB);

// Head of the queue (null when empty), guarded by hMutex.
extern SONLINK_API DataToSend* waitquene;
// The queue lock: held around every append, removal and look at the head.
extern SONLINK_API std::mutex hMutex;
// 1 asks the send-queue thread to end once the queue is drained.
extern SONLINK_API std::atomic<int> ThreadExit;

// Appends a node holding a copy of the bytes; returns the new tail.
// Call with hMutex held. tail is ignored when the queue is empty.
SONLINK_API DataToSend* QueuePush(DataToSend*& head, DataToSend* tail, const BYTE* data, int len, int id,
                                  std::shared_ptr<SendOutcome> outcome = {});
// Unlinks the head node and frees it, not its data. Call with hMutex held.
SONLINK_API void QueuePop(DataToSend*& head);

// Hands a parameter message to the send-queue thread. The message is queued
// only while the port is open and a send-queue thread serves a connected unit;
// otherwise it is dropped, so offline edits never pile up (and a missing port
// record counts as a closed port). Returns true when queued; `outcome`, when
// given, then learns what became of the message.
SONLINK_API bool EnqueueParamMessage(const BYTE* data, int len, int id,
                                     std::shared_ptr<SendOutcome> outcome = {});

// Starts the send-queue thread for a new connection: clears ThreadExit first
// (so a stop requested before the thread runs is never lost), joins a previous
// thread that has ended or was asked to end, and starts none while a live one
// serves. Returns false only when the thread cannot be started.
SONLINK_API bool StartSendQueueThread();
// Asks the thread to end once the queue is drained (what a disconnect does).
SONLINK_API void StopSendQueueThread();
// Waits until a thread asked to end has ended.
SONLINK_API void JoinSendQueueThread();
// True while a send-queue thread runs and has not been asked to end.
SONLINK_API bool SendQueueThreadActive();
// How often a send-queue thread has woken from waiting on its empty queue: it
// blocks until a message is queued or it is asked to end, so while the queue
// stays empty this stands still.
SONLINK_API unsigned long SendQueueWakeups();
// Ends the thread after the message in flight and frees the queue; used at
// process exit, before the library's data instance goes away.
SONLINK_API void ShutdownSendQueue();
