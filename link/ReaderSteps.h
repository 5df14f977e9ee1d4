// The reader's steps as data: for each step (sendstat value) an operation can
// be in, what the reader recognises there, the step it moves to and what a
// received block becomes. The reader walks this table; a step that no row
// covers takes the default path (bytes thrown away, the wait released).
#pragma once

#include "CVxDATA.h"
#include "StepCodes.h"

#include <span>

// How a row reads the held bytes.
enum class Recogniser {
    AckRequest,    // ACK_REQUEST: the first of its lead bytes held is followed by ACK_BYTE
    AckByte,       // ACK_BYTE anywhere, but not as the end of a late ACK_REQUEST
    AckStream,     // ACK_STREAM as the first three bytes; three other bytes are discarded
    ReplyConnect,  // REPLY_CONNECT: its first byte, with ACK_BYTE six bytes on
    AckAccepted,   // ACK_ACCEPTED anywhere; bytes without it are discarded
    AckApply,      // ACK_APPLY anywhere
    ReplyEmpty,    // REPLY_EMPTY as the first two of at least three bytes
    Block,         // a block of `length` bytes; bytes past it are discarded
    MemoryImage,   // by the second byte: an empty memory's 2 bytes or a used one's `length`
};

// What a recogniser makes of the held bytes.
enum class Verdict {
    Wait,     // not yet: the bytes stay held
    Match,    // recognised: the step moves on
    Discard,  // not the reply: the bytes are thrown away, the step stays
};

struct ReaderStep {
    const char* name;
    int first, last;  // the steps the row covers
    Recogniser recogniser;
    int next;    // the step after `first`; each later step of a range moves on in step
    int length;  // bytes of the block the row takes; 0 for an acknowledgement
    // What a recognised block becomes in linkdata; `index` counts the steps
    // of the row from 0. Null when nothing is kept.
    void (*store)(CVxDATA& ld, int index, const BYTE* bytes);
};

// Every row, in the order the reader tries them: a step that two rows cover
// (the memory recall's empty reply or effect block) is taken by the first
// that does not wait.
SONLINK_API std::span<const ReaderStep> ReaderSteps();

// The row's recogniser applied to n held bytes.
SONLINK_API Verdict Recognise(const ReaderStep& row, const BYTE* held, int n);

inline bool Covers(const ReaderStep& row, int step)
{
    return step >= row.first && step <= row.last;
}

inline int NextStep(const ReaderStep& row, int step)
{
    return row.next + (step - row.first);
}
