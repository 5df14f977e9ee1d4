/*
 * Holds the step table that the reader walks for each received chunk, the functions that store a
 * matched block in linkdata, and the tests that decide whether the held bytes are the awaited
 * reply. The reader takes the rows covering the current step in table order, applies Recognise to
 * each, and stops at the first that does not wait. On a match it runs the row's store function
 * first, then advances sendstat and clears bwait, so the data is in place before the waiting
 * operation is released. Nothing here keeps state of its own: the held bytes and the step belong
 * to the caller.
 */
#include "ReaderSteps.h"

#include "Commands.h"
#include "DeviceBlocks.h"

#include <cstring>

namespace {

using R = Recogniser;

// The system manager's answer: ACK_ACCEPTED or another byte, then one more.
constexpr int kSysManAnswerLen = 2;

// What the blocks become.
void StoreMemoryEffect(CVxDATA& ld, int, const BYTE* b)
{
    // Ignores the step index, as do the other store functions except StoreDirEntry: the row covers
    // a single step, so there is nothing to count.
    UnpackMemoryEffectBlock(ld, b);
}
void StoreDspPart1(CVxDATA& ld, int, const BYTE* b)
{
    // The copy may be no longer than the length in the function's row, because Block guarantees
    // only that many received bytes. Bytes after them in the reader's buffer can be left over from
    // earlier replies.
    std::memcpy(ld.msgbuf, b, DSP_FIELD_LEN);
}
void StoreDspPart2(CVxDATA& ld, int, const BYTE* b)
{
    // Parts 2 and 3 go to fixed offsets in msgbuf and leave the other parts alone, so the whole is
    // complete only once all three steps have matched.
    std::memcpy(ld.msgbuf + DSP_PART2_OFFSET, b, DSP_FIELD_LEN);
}
void StoreDspPart3(CVxDATA& ld, int, const BYTE* b)
{
    std::memcpy(ld.msgbuf + DSP_PART3_OFFSET, b, DSP_PART3_LEN);
}
void StoreIrCodes(CVxDATA& ld, int, const BYTE* b)
{
    std::memcpy(ld.ir_code, b, IR_BLOCK_LEN);
}
void StoreCrsCodes(CVxDATA& ld, int, const BYTE* b)
{
    // The block is two fields back to back: CRS_SET_LEN bytes of settings, then CODE_TRAVEL bytes
    // of codes. CRS_BLOCK_LEN in the table has to cover both, since the second copy starts where
    // the first ends.
    std::memcpy(ld.crs_set, b, CRS_SET_LEN);
    std::memcpy(ld.crs_code, b + CRS_SET_LEN, CODE_TRAVEL);
}
void StoreEffect(CVxDATA& ld, int, const BYTE* b)
{
    UnpackEffectBlock(ld, b);
}
void StorePresetChunk(CVxDATA& ld, int, const BYTE* b)
{
    // The row covers seven steps, but the index is not passed on, so the unpacking works from
    // linkdata and the chunk's bytes alone.
    UnpackPresetChunk(ld, b);
}
void StorePresetRecall(CVxDATA& ld, int, const BYTE* b)
{
    // The first byte is the slot number and the preset follows it. A number of PRESET_SLOTS or
    // more stores nothing, which keeps the slot index in range; the row has still matched, so the
    // waiting operation is released either way.
    if (b[0] < PRESET_SLOTS)
        UnpackPresetBlock(ld, b[0], b + 1);
}
void StoreStartupEffect(CVxDATA& ld, int, const BYTE* b)
{
    // Takes a block of the same length as the memory recall's effect, EFFECT_RX_FIELD_LEN, but
    // unpacks it with a different function, so the two are not interchangeable.
    UnpackEffectBlockEx(ld, b);
}
void StoreLogo(CVxDATA& ld, int, const BYTE* b)
{
    // Shares the start of msgbuf with the DSP, memory image and identity blocks. Whichever arrives
    // last overwrites the others, so the contents have to be used before another such read begins.
    std::memcpy(ld.msgbuf, b, LOGO_BLOCK_LEN);
}
void StoreSysManAnswer(CVxDATA& ld, int, const BYTE* b)
{
    // The row uses Block rather than AckAccepted so that a refusal also matches and ends the wait.
    // The outcome is then read from sysman_ok: 1 for ACK_ACCEPTED, 0 for any other first byte. The
    // second byte is only waited for, not examined.
    ld.sysman_ok = b[0] == ACK_ACCEPTED ? 1 : 0;
}
void StoreConfig(CVxDATA& ld, int, const BYTE* b)
{
    std::memcpy(ld.config_in, b, CONFIG_BLOCK_LEN);
}
void StoreDirEntry(CVxDATA& ld, int k, const BYTE* b)
{
    // Here the index matters: k is the current step minus the row's first step, so it runs from 0
    // to MEM_COUNT - 1 and says which memory the entry describes.
    UnpackDirEntry(ld, k, b);
}
void StoreCurrent(CVxDATA& ld, int, const BYTE* b)
{
    UnpackCurrentBlock(ld, b);
}
void StoreDspBlock(CVxDATA& ld, int, const BYTE* b)
{
    std::memcpy(ld.msgbuf, b, DSP_BLOCK_LEN);
}
// An empty memory travels as two bytes, a used one as its whole image.
void StoreMemoryImage(CVxDATA& ld, int, const BYTE* b)
{
    // Testing for zero is enough, because the MemoryImage recogniser matches only when the flag is
    // 0 or 1. After an empty image the rest of msgbuf keeps its old contents, so the flag must be
    // looked at before anything beyond it.
    std::memcpy(ld.msgbuf, b, b[1] == 0 ? MEM_EMPTY_IMAGE_LEN : MEM_IMAGE_LEN);
}
void StoreIdentity(CVxDATA& ld, int, const BYTE* b)
{
    std::memcpy(ld.msgbuf, b, IDENTITY_BLOCK_LEN);
}

// Within a range each step moves on by one: "directory entries" starts at ST_MEM_DIRECTORY + 2
// with next + 3, so its last step, + 1 + MEM_COUNT, leads to + 2 + MEM_COUNT, the "directory end"
// row. When changing a range, keep its end joined to the row after it, or the reader falls into a
// step without a row and takes the default path. Row order matters where two rows cover one step,
// as at ST_MEM_RECALL + 2. A block length above HELD_MAX could not match, since the reader holds
// no more than that.
constexpr ReaderStep kSteps[] = {
    // name, first step, last step, recogniser, next step, block length, what the block becomes
    {"parameter request", ST_GENERIC, ST_GENERIC, R::AckRequest, ST_GENERIC + 1, 0, nullptr},
    {"parameter frame and commit", ST_GENERIC + 1, ST_GENERIC + 2, R::AckByte, ST_GENERIC + 2, 0, nullptr},

    {"connect probe", ST_CONNECT, ST_CONNECT, R::AckRequest, ST_CONNECT + 1, 0, nullptr},
    {"connect frame", ST_CONNECT + 1, ST_CONNECT + 1, R::AckByte, ST_CONNECT + 2, 0, nullptr},
    {"connect reply", ST_CONNECT + 2, ST_CONNECT + 2, R::ReplyConnect, ST_CONNECT + 3, 0, nullptr},

    {"disconnect probe", ST_DISCONNECT, ST_DISCONNECT, R::AckRequest, ST_DISCONNECT + 1, 0, nullptr},
    {"disconnect frame and continue", ST_DISCONNECT + 1, ST_DISCONNECT + 2, R::AckByte, ST_DISCONNECT + 2, 0,
     nullptr},

    {"memory recall request", ST_MEM_RECALL, ST_MEM_RECALL, R::AckRequest, ST_MEM_RECALL + 1, 0, nullptr},
    {"memory recall frame", ST_MEM_RECALL + 1, ST_MEM_RECALL + 1, R::AckByte, ST_MEM_RECALL + 2, 0, nullptr},
    {"memory recall: empty memory", ST_MEM_RECALL + 2, ST_MEM_RECALL + 2, R::ReplyEmpty, ST_MEM_RECALL_EMPTY,
     0, nullptr},
    {"memory recall: effect", ST_MEM_RECALL + 2, ST_MEM_RECALL + 2, R::Block, ST_IDLE, EFFECT_RX_FIELD_LEN,
     StoreMemoryEffect},
    {"memory recall: DSP part 1", ST_DSP_PART1, ST_DSP_PART1, R::Block, ST_IDLE, DSP_FIELD_LEN,
     StoreDspPart1},
    {"memory recall: DSP part 2", ST_DSP_PART2, ST_DSP_PART2, R::Block, ST_IDLE, DSP_FIELD_LEN,
     StoreDspPart2},
    {"memory recall: DSP part 3", ST_DSP_PART3, ST_DSP_PART3, R::Block, ST_IDLE, DSP_PART3_LEN,
     StoreDspPart3},

    {"IR read request", ST_IR_READ, ST_IR_READ, R::AckRequest, ST_IR_READ + 1, 0, nullptr},
    {"IR read frame", ST_IR_READ + 1, ST_IR_READ + 1, R::AckByte, ST_IR_READ + 2, 0, nullptr},
    {"IR read block", ST_IR_READ + 2, ST_IR_READ + 2, R::Block, ST_IR_READ + 3, IR_BLOCK_LEN, StoreIrCodes},

    {"code write request", ST_CODES_WRITE, ST_CODES_WRITE, R::AckRequest, ST_CODES_WRITE + 1, 0, nullptr},
    {"code write frame and continue", ST_CODES_WRITE + 1, ST_CODES_WRITE + 2, R::AckByte, ST_CODES_WRITE + 2,
     0, nullptr},

    {"serial code read request", ST_CRS_READ, ST_CRS_READ, R::AckRequest, ST_CRS_READ + 1, 0, nullptr},
    {"serial code read frame", ST_CRS_READ + 1, ST_CRS_READ + 1, R::AckByte, ST_CRS_READ + 2, 0, nullptr},
    {"serial code read block", ST_CRS_READ + 2, ST_CRS_READ + 2, R::Block, ST_CRS_READ + 3, CRS_BLOCK_LEN,
     StoreCrsCodes},

    {"unlock request", ST_UNLOCK, ST_UNLOCK, R::AckRequest, ST_UNLOCK + 1, 0, nullptr},
    {"unlock frame", ST_UNLOCK + 1, ST_UNLOCK + 1, R::AckByte, ST_UNLOCK + 2, 0, nullptr},
    {"unlock accepted", ST_UNLOCK + 2, ST_UNLOCK + 2, R::AckAccepted, ST_UNLOCK + 3, 0, nullptr},

    {"start-up save request", ST_START_SAVE, ST_START_SAVE, R::AckRequest, ST_START_SAVE + 1, 0, nullptr},
    {"start-up save steps", ST_START_SAVE + 1, ST_START_SAVE + 5, R::AckByte, ST_START_SAVE + 2, 0, nullptr},

    {"effect select request", ST_EFFECT_SELECT, ST_EFFECT_SELECT, R::AckRequest, ST_EFFECT_SELECT + 1, 0,
     nullptr},
    {"effect select frame", ST_EFFECT_SELECT + 1, ST_EFFECT_SELECT + 1, R::AckByte, ST_EFFECT_SELECT + 2, 0,
     nullptr},
    {"effect select block", ST_EFFECT_BLOCK, ST_EFFECT_BLOCK, R::Block, ST_IDLE, EFFECT_RX_LEN, StoreEffect},

    {"preset update request", ST_PRESET_UPDATE, ST_PRESET_UPDATE, R::AckRequest, ST_PRESET_UPDATE + 1, 0,
     nullptr},
    {"preset update frame", ST_PRESET_UPDATE + 1, ST_PRESET_UPDATE + 1, R::AckByte, ST_PRESET_UPDATE + 2, 0,
     nullptr},
    {"preset update stream", ST_PRESET_UPDATE + 2, ST_PRESET_UPDATE + 2, R::AckStream, ST_PRESET_UPDATE + 3,
     0, nullptr},
    {"preset update blocks", ST_PRESET_UPDATE + 3, ST_PRESET_UPDATE + 11, R::AckByte, ST_PRESET_UPDATE + 4, 0,
     nullptr},

    {"default preset write request", ST_DEFPRESET_WRITE, ST_DEFPRESET_WRITE, R::AckRequest,
     ST_DEFPRESET_WRITE + 1, 0, nullptr},
    {"default preset write frame", ST_DEFPRESET_WRITE + 1, ST_DEFPRESET_WRITE + 1, R::AckByte,
     ST_DEFPRESET_WRITE + 2, 0, nullptr},
    {"default preset write stream", ST_DEFPRESET_WRITE + 2, ST_DEFPRESET_WRITE + 2, R::AckStream,
     ST_DEFPRESET_WRITE + 3, 0, nullptr},
    {"default preset write chunks", ST_DEFPRESET_WRITE + 3, ST_DEFPRESET_WRITE + 9, R::AckByte,
     ST_DEFPRESET_WRITE + 4, 0, nullptr},

    {"default preset read request", ST_DEFPRESET_READ, ST_DEFPRESET_READ, R::AckRequest,
     ST_DEFPRESET_READ + 1, 0, nullptr},
    {"default preset read frame", ST_DEFPRESET_READ + 1, ST_DEFPRESET_READ + 1, R::AckByte,
     ST_DEFPRESET_READ + 2, 0, nullptr},
    {"default preset read chunks", ST_DEFPRESET_READ + 2, ST_DEFPRESET_READ + 8, R::Block,
     ST_DEFPRESET_READ + 3, PRESET_CHUNK_LEN, StorePresetChunk},
    {"default preset read end", ST_DEFPRESET_READ + 9, ST_DEFPRESET_READ + 9, R::AckByte,
     ST_DEFPRESET_READ + 10, 0, nullptr},

    {"preset store request", ST_PRESET_STORE, ST_PRESET_STORE, R::AckRequest, ST_PRESET_STORE + 1, 0,
     nullptr},
    {"preset store steps", ST_PRESET_STORE + 1, ST_PRESET_STORE + 5, R::AckByte, ST_PRESET_STORE + 2, 0,
     nullptr},

    {"preset recall request", ST_PRESET_RECALL, ST_PRESET_RECALL, R::AckRequest, ST_PRESET_RECALL + 1, 0,
     nullptr},
    {"preset recall frame", ST_PRESET_RECALL + 1, ST_PRESET_RECALL + 1, R::AckByte, ST_PRESET_RECALL + 2, 0,
     nullptr},
    // The step stays: the unit may send the block again.
    {"preset recall block", ST_PRESET_RECALL + 2, ST_PRESET_RECALL + 2, R::Block, ST_PRESET_RECALL + 2,
     PRESET_BLOCK_LEN, StorePresetRecall},

    {"start-up load request", ST_START_LOAD, ST_START_LOAD, R::AckRequest, ST_START_LOAD + 1, 0, nullptr},
    {"start-up load frame", ST_START_LOAD + 1, ST_START_LOAD + 1, R::AckByte, ST_START_LOAD + 2, 0, nullptr},
    {"start-up load block", ST_START_LOAD + 2, ST_START_LOAD + 2, R::Block, ST_START_LOAD + 3,
     EFFECT_RX_FIELD_LEN, StoreStartupEffect},

    {"logo read request", ST_LOGO_READ, ST_LOGO_READ, R::AckRequest, ST_LOGO_READ + 1, 0, nullptr},
    {"logo read frame", ST_LOGO_READ + 1, ST_LOGO_READ + 1, R::AckByte, ST_LOGO_READ + 2, 0, nullptr},
    {"logo read block", ST_LOGO_READ + 2, ST_LOGO_READ + 2, R::Block, ST_LOGO_READ + 3, LOGO_BLOCK_LEN,
     StoreLogo},

    {"system manager request", ST_SYSMAN, ST_SYSMAN, R::AckRequest, ST_SYSMAN + 1, 0, nullptr},
    {"system manager frame", ST_SYSMAN + 1, ST_SYSMAN + 1, R::AckByte, ST_SYSMAN + 2, 0, nullptr},
    {"system manager answer", ST_SYSMAN + 2, ST_SYSMAN + 2, R::Block, ST_SYSMAN + 3, kSysManAnswerLen,
     StoreSysManAnswer},

    {"apply", ST_APPLY, ST_APPLY, R::AckApply, ST_APPLY + 1, 0, nullptr},

    {"configuration read request", ST_CONFIG_READ, ST_CONFIG_READ, R::AckRequest, ST_CONFIG_READ + 1, 0,
     nullptr},
    {"configuration read frame", ST_CONFIG_READ + 1, ST_CONFIG_READ + 1, R::AckByte, ST_CONFIG_READ + 2, 0,
     nullptr},
    {"configuration read block", ST_CONFIG_READ + 2, ST_CONFIG_READ + 2, R::Block, ST_IDLE, CONFIG_BLOCK_LEN,
     StoreConfig},

    {"directory request", ST_MEM_DIRECTORY, ST_MEM_DIRECTORY, R::AckRequest, ST_MEM_DIRECTORY + 1, 0,
     nullptr},
    {"directory frame", ST_MEM_DIRECTORY + 1, ST_MEM_DIRECTORY + 1, R::AckByte, ST_MEM_DIRECTORY + 2, 0,
     nullptr},
    {"directory entries", ST_MEM_DIRECTORY + 2, ST_MEM_DIRECTORY + 1 + MEM_COUNT, R::Block,
     ST_MEM_DIRECTORY + 3, DIR_ENTRY_LEN, StoreDirEntry},
    {"directory end", ST_MEM_DIRECTORY + 2 + MEM_COUNT, ST_MEM_DIRECTORY + 2 + MEM_COUNT, R::AckByte,
     ST_MEM_DIRECTORY + 3 + MEM_COUNT, 0, nullptr},

    {"memory store request", ST_MEM_STORE, ST_MEM_STORE, R::AckRequest, ST_MEM_STORE + 1, 0, nullptr},
    {"memory store steps", ST_MEM_STORE + 1, ST_MEM_STORE + 5, R::AckByte, ST_MEM_STORE + 2, 0, nullptr},

    {"current read request", ST_CURRENT_READ, ST_CURRENT_READ, R::AckRequest, ST_CURRENT_READ + 1, 0,
     nullptr},
    {"current read frame", ST_CURRENT_READ + 1, ST_CURRENT_READ + 1, R::AckByte, ST_CURRENT_READ + 2, 0,
     nullptr},
    {"current read block", ST_CURRENT_READ + 2, ST_CURRENT_READ + 2, R::Block, ST_CURRENT_READ + 3,
     CURRENT_BLOCK_LEN, StoreCurrent},
    {"DSP read block", ST_DSP_BLOCK, ST_DSP_BLOCK, R::Block, ST_DSP_BLOCK + 1, DSP_BLOCK_LEN, StoreDspBlock},

    {"memory file write request", ST_MEMFILE_WRITE, ST_MEMFILE_WRITE, R::AckRequest, ST_MEMFILE_WRITE + 1, 0,
     nullptr},
    {"memory file write frame", ST_MEMFILE_WRITE + 1, ST_MEMFILE_WRITE + 1, R::AckByte, ST_MEMFILE_WRITE + 2,
     0, nullptr},
    {"memory file write stream", ST_MEMFILE_WRITE + 2, ST_MEMFILE_WRITE + 2, R::AckStream,
     ST_MEMFILE_WRITE + 3, 0, nullptr},
    {"memory file write records", ST_MEMFILE_WRITE + 3, ST_MEMFILE_WRITE + 2 + MEM_COUNT, R::AckByte,
     ST_MEMFILE_WRITE + 4, 0, nullptr},

    {"memory file read request", ST_MEMFILE_READ, ST_MEMFILE_READ, R::AckRequest, ST_MEMFILE_READ + 1, 0,
     nullptr},
    {"memory file read frame", ST_MEMFILE_READ + 1, ST_MEMFILE_READ + 1, R::AckByte, ST_MEMFILE_READ + 2, 0,
     nullptr},
    {"memory file read images", ST_MEMFILE_READ + 2, ST_MEMFILE_READ + 1 + MEM_COUNT, R::MemoryImage,
     ST_MEMFILE_READ + 3, MEM_IMAGE_LEN, StoreMemoryImage},
    {"memory file read end", ST_MEMFILE_READ + 2 + MEM_COUNT, ST_MEMFILE_READ + 2 + MEM_COUNT, R::AckByte,
     ST_MEMFILE_READ + 3 + MEM_COUNT, 0, nullptr},

    {"final acknowledgement", ST_FINAL_ACK, ST_FINAL_ACK, R::AckByte, ST_FINAL_ACK + 1, 0, nullptr},
    {"identity block", ST_IDENTITY, ST_IDENTITY, R::Block, ST_IDENTITY + 1, IDENTITY_BLOCK_LEN,
     StoreIdentity},
};

bool Contains(const BYTE* b, int n, BYTE v)
{
    // n must not be negative: the cast would turn it into a huge length and the search would run
    // past the held bytes.
    return std::memchr(b, v, static_cast<size_t>(n)) != nullptr;
}

// Turns a failed test into Wait, not Discard, so a reply that is still incomplete stays held and
// is tested again with the next chunk added.
Verdict MatchIf(bool found)
{
    return found ? Verdict::Match : Verdict::Wait;
}

}  // namespace

std::span<const ReaderStep> ReaderSteps()
{
    // The table has static storage, so the span stays valid for the whole run of the program and
    // callers may keep it.
    return kSteps;
}

// Only judges the bytes and changes nothing; the caller clears them, stores the block and moves
// the step. Every call starts again from the first held byte, so a reply split over several chunks
// needs no memory of earlier calls. b must have n readable bytes.
Verdict Recognise(const ReaderStep& row, const BYTE* b, int n)
{
    switch (row.recogniser) {
    case Recogniser::AckRequest:
        // Only the first lead byte counts: a lead byte followed by anything
        // else is not the reply, and the bytes stay held.
        if (n < 2)
            return Verdict::Wait;
        // With held bytes {x, lead, ACK_BYTE} the loop stops at i = 1 and matches. If the lead
        // byte is the last one held, i + 1 < n fails before b[i + 1] is read, and the result is
        // Wait until its partner arrives.
        for (int i = 0; i < n; ++i)
            if (b[i] == ACK_REQUEST[0])
                return MatchIf(i + 1 < n && b[i + 1] == ACK_REQUEST[1]);
        return Verdict::Wait;

    // Looks at each ACK_BYTE in turn, so one that is passed over does not hide a later one. Held
    // bytes {lead, ACK_BYTE} wait; when another ACK_BYTE follows, i = 2 has ACK_BYTE before it
    // instead of the lead byte, and it matches.
    case Recogniser::AckByte:
        // An ACK_BYTE straight after the lead byte of ACK_REQUEST ends a late
        // answer to a request or probe, never the acknowledgement of a frame,
        // a continue or a block.
        for (int i = 0; i < n; ++i)
            if (b[i] == ACK_BYTE && (i == 0 || b[i - 1] != ACK_REQUEST[0]))
                return Verdict::Match;
        return Verdict::Wait;

    case Recogniser::AckStream:
        // Fewer bytes than the pattern may be its beginning, so they are kept. Comparing them now
        // would read past what was received.
        if (n < static_cast<int>(sizeof ACK_STREAM))
            return Verdict::Wait;
        // The pattern must stand at the very start of the held bytes; later ones are not compared.
        // On a mismatch the caller empties the buffer and the step stays, so the next chunk is
        // compared from a fresh start.
        return std::memcmp(b, ACK_STREAM, sizeof ACK_STREAM) == 0 ? Verdict::Match : Verdict::Discard;

    case Recogniser::ReplyConnect: {
        if (n < REPLY_CONNECT_LEN)
            return Verdict::Wait;
        // Bytes ahead of the reply are skipped, but only the first occurrence of
        // REPLY_CONNECT_FIRST is tried as its start.
        const BYTE* p = static_cast<const BYTE*>(std::memchr(b, REPLY_CONNECT_FIRST, static_cast<size_t>(n)));
        if (!p)
            return Verdict::Wait;
        // Index of the reply's final byte. With the first byte at index 2 and a length of 7, last
        // is 2 + 7 - 1 = 8, so at least nine bytes must be held. The check against n comes first
        // because the skipped bytes can push last beyond the data, even though n passed the test
        // above.
        const int last = static_cast<int>(p - b) + REPLY_CONNECT_LEN - 1;
        return MatchIf(last < n && b[last] == ACK_BYTE);
    }

    // Gives an answer at once and does not wait: a chunk without the byte is thrown away, while
    // the step and the operation's wait go on.
    case Recogniser::AckAccepted: return Contains(b, n, ACK_ACCEPTED) ? Verdict::Match : Verdict::Discard;

    // Unlike AckAccepted, bytes without the awaited one stay held, and the search covers them
    // again next time.
    case Recogniser::AckApply: return MatchIf(Contains(b, n, ACK_APPLY));

    case Recogniser::ReplyEmpty:
        // Three bytes must be held although only two are compared. This row shares its step with
        // the effect block: while it waits, the reader goes on to the Block row, and if that waits
        // too the bytes stay held for both.
        return MatchIf(n >= REPLY_EMPTY_LEN && b[0] == REPLY_EMPTY[0] && b[1] == REPLY_EMPTY[1]);

    // Only the count is checked, not the content. Surplus bytes are lost, because the caller
    // empties the whole buffer after a match.
    case Recogniser::Block: return MatchIf(n >= row.length);

    case Recogniser::MemoryImage: {
        // The second byte is the used flag: an empty memory travels as two
        // bytes, a used one as its whole image; any other flag waits.
        if (n < 2)
            return Verdict::Wait;
        // A flag of 0 needs the short length and 1 the full row length. Any other flag gives 0,
        // which the len > 0 test below turns into Wait; without that test n >= 0 would match at
        // once.
        const int len = b[1] == 0 ? MEM_EMPTY_IMAGE_LEN : b[1] == 1 ? row.length : 0;
        return MatchIf(len > 0 && n >= len);
    }
    }
    // Every case above returns, so this is reached only by a recogniser value outside the
    // enumeration, and the bytes are then left held.
    return Verdict::Wait;
}
