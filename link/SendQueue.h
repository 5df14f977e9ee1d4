// The send queue: parameter messages handed over by the UI thread and sent,
// one framed transaction each, by the send-queue thread. Superseded repeats of
// one parameter are dropped so a fader drag does not build a backlog.
#pragma once

#include "CVxDATA.h"

#include <atomic>
#include <mutex>

// One queued message. The node owns its own copy of the bytes.
struct DataToSend {
    int len;           // number of message bytes
    BYTE* data;        // own copy of the message
    int id;            // parameter id the message was built for
    DataToSend* next;  // towards the tail; null for the tail
};

// Head of the queue (null when empty), guarded by hMutex.
extern SONLINK_API DataToSend* waitquene;
// The queue lock: held around every append, removal and look at the head.
extern SONLINK_API std::mutex hMutex;
// 1 asks the send-queue thread to end once the queue is drained.
extern SONLINK_API std::atomic<int> ThreadExit;

// Appends a node holding a copy of the bytes; returns the new tail.
// Call with hMutex held. tail is ignored when the queue is empty.
SONLINK_API DataToSend* QueuePush(DataToSend*& head, DataToSend* tail, const BYTE* data, int len, int id);
// Unlinks the head node and frees it, not its data. Call with hMutex held.
SONLINK_API void QueuePop(DataToSend*& head);

// Hands a parameter message to the send-queue thread. The message is queued
// only while the port is open and a send-queue thread serves a connected unit;
// otherwise it is dropped, so offline edits never pile up (and a missing port
// record counts as a closed port). Returns true when queued.
SONLINK_API bool EnqueueParamMessage(const BYTE* data, int len, int id);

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
