// Current state, user memories, effect presets, the start-up effect and the
// effect change.
#include "CVxDATA.h"
#include "Commands.h"
#include "DeviceBlocks.h"
#include "DeviceOps.h"
#include "DeviceOpsCommon.h"
#include "FieldRanges.h"
#include "LinkGlobals.h"
#include "SendRecorder.h"
#include "Transaction.h"

#include <algorithm>
#include <cstring>

using namespace devops;
using vxrange::Clamp;
using vxrange::ClampIn;
using vxrange::Field;

namespace {

constexpr int kStepMs = 1000;
constexpr int kShortFrameMs = 300;
constexpr int kRecallBlockMs = 4000;
constexpr int kRecallDspMs = 3000;
constexpr int kImageMs = 2000;
constexpr int kMemBlockMs = 3000;
constexpr int kPresetRecallSettleMs = 3000;
constexpr int kEffectSettleMs = 1500;
constexpr int kDefaultPresets = 7;
constexpr int kNineMemories = 9;
constexpr int kUpdatePresetBlocks = 9;
constexpr int kUpdatePresetBlockLen = 48;
// UpdatePreset skips the first 16 bytes of its buffer, so the caller must supply 16 + 9 * 48 = 448
// bytes.
constexpr int kUpdatePresetFirst = 16;

bool ValidMemory(int k)
{
    return k >= 0 && k < MEM_COUNT;
}
bool ValidSlot(int p)
{
    return p >= 0 && p < PRESET_SLOTS;
}

// The channel bytes that travel with an effect (delay, balance and the
// music table values).
void CopyEffectChannel(CVxDATA& d, const CVxDATA& s)
{
    d.music_delay = s.music_delay;
    d.music_balance = s.music_balance;
    d.p5515_b2 = s.p5515_b2;
    d.p5515_b1 = s.p5515_b1;
    d.p5515_b3 = s.p5515_b3;
    d.p5517_b2 = s.p5517_b2;
    d.p5517_b1 = s.p5517_b1;
    d.p5517_b3 = s.p5517_b3;
    d.p55f3 = s.p55f3;
}

// The levels a memory or a preset recall brings back.
void CopyLevels(CVxDATA& d, const CVxDATA& s)
{
    d.music_vol = s.music_vol;
    d.mic_vol = s.mic_vol;
    d.eff_vol = s.eff_vol;
    d.sub_vol = s.sub_vol;
    d.center_directvol = s.center_directvol;
    d.center_effvol = s.center_effvol;
}

void CopySubValues(int* dst, const int* src)
{
    std::memcpy(dst, src, sizeof(int) * EFF_SUB_COUNT);
}

// A step that failed ends the exchange with CTL_ABORT.
bool OrAbort(bool ok)
{
    if (!ok)
        Abort();
    return ok;
}

// The request / frame / continue opening that most reads and writes share:
// each wait 1000 ms (the frame's as given), CTL_ABORT after any miss.
bool Opening(CVxDATA& d, int startCode, int frameLen, int frameMs = kStepMs)
{
    // The command must already be in d.msgbuf with frameLen bytes filled in. The start code goes
    // with the request alone, and the two later steps carry on from the state it began.
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, startCode)))
        return false;
    if (!OrAbort(Frame(d, d.msgbuf, frameLen, frameMs)))
        return false;
    if (!OrAbort(Control(CTL_CONTINUE, kStepMs)))
        return false;
    return true;
}

// Memory name row from a staging text: 20 blanks, NUL at 20, then at most 20
// characters of the text (with its NUL when shorter).
void SetMemName(char* row, const char* text)
{
    // The row needs MEM_NAME_LEN + 1 bytes. For "ABC" it holds the three letters, a NUL at 3,
    // blanks from 4 to 19 and the NUL at 20; a text of 20 or more characters fills 0 to 19 and
    // keeps just the last NUL.
    std::memset(row, ' ', MEM_NAME_LEN);
    row[MEM_NAME_LEN] = '\0';
    size_t n = strnlen(text, MEM_NAME_LEN);
    std::memcpy(row, text, n);
    if (n < MEM_NAME_LEN)
        row[n] = '\0';
}

}  // namespace

// ---------------------------------------------------------------- state

int CVxDATA::SendCurrentFromMCU()
{
    // The unit's reply is picked up from linkdata and copied field by field after the opening has
    // succeeded, so a failed exchange leaves the settings of this object as they were.
    if (!connected || !HasHeader(*this))
        return 0;
    OpScope op;
    linkdata.link_mode = link_mode;
    PutCommand(msgbuf, cmd::kCurrentRead);
    if (!Opening(*this, ST_CURRENT_READ, 2))
        return 0;

    const CVxDATA& s = linkdata;
    unlocked = s.unlocked;
    // Maxima are stored before the volumes they belong to: ClampIn works on this object and can
    // see just the limits already set in it.
    mic_maxvol = Clamp(Field::MicMaxVol, s.mic_maxvol);
    mic_vol = ClampIn(*this, Field::MicVol, s.mic_vol);
    mic_initvol = ClampIn(*this, Field::MicInitVol, s.mic_initvol);
    mic_gate = Clamp(Field::MicGate, s.mic_gate);
    eff_maxvol = Clamp(Field::EffMaxVol, s.eff_maxvol);
    eff_vol = ClampIn(*this, Field::EffVol, s.eff_vol);
    eff_initvol = ClampIn(*this, Field::EffInitVol, s.eff_initvol);
    center_directvol = Clamp(Field::CenterDirectVol, s.center_directvol);
    center_maxvol = Clamp(Field::CenterMaxVol, s.center_maxvol);
    center_initvol = Clamp(Field::CenterInitVol, s.center_initvol);
    eff_mix = Clamp(Field::EffMix, s.eff_mix);
    eff_type = s.eff_type;
    CopySubValues(sub_val, s.sub_val);

    // sub_order is rebuilt for the new type before anything looks up a position in it. The EQ is
    // copied after a possible default effect, so the unit's EQ values are what remains.
    InitEffectType(eff_type, sub_order);
    if (eff_type == 0)
        LoadDefaultEffect(*this);
    CopyEffectEqClamped(*this, s);

    fbk_level = s.fbk_level;
    sysopt2 = s.sysopt2;
    music_vol = s.music_vol;
    music_initvol = s.music_initvol;
    music_maxvol = s.music_maxvol;
    sub_vol = s.sub_vol;
    sub_initvol = s.sub_initvol;
    sub_maxvol = s.sub_maxvol;
    music_balance = s.music_balance;
    p5515_b1 = s.p5515_b1;
    p5515_b2 = s.p5515_b2;
    music_gate = s.music_gate;
    p55f3 = s.p55f3;
    music_pitch = s.music_pitch;
    music_line = s.music_line;
    mic_lockmask = s.mic_lockmask;
    music_lockmask = s.music_lockmask;
    music_delay = s.music_delay;
    exc_on = s.exc_on;
    exc_threshold = s.exc_threshold;
    exc_intensity = s.exc_intensity;
    exc_limit = s.exc_limit;
    exc_attack = s.exc_attack;
    exc_release = s.exc_release;
    p5515_b3 = s.p5515_b3;
    p5517_b2 = s.p5517_b2;
    p5517_b1 = s.p5517_b1;
    p5517_b3 = s.p5517_b3;

    // An unlocked unit has no active masks, but the edit copies keep what it reported: a reported
    // mask of 5 gives mic_lockmask 0 and mic_lockedit 5.
    if (unlocked) {
        mic_lockmask = 0;
        music_lockmask = 0;
    }
    mic_lockedit = s.mic_lockmask;
    music_lockedit = s.music_lockmask;

    oper_mode = s.oper_mode;
    sub_singvol = s.sub_singvol;
    sub_discvol = s.sub_discvol;
    sysopt1 = s.sysopt1;
    center_effvol = s.center_effvol;
    mic_hpf = s.mic_hpf;
    music_lowcut = s.music_lowcut;
    p5314 = s.p5314;
    return 1;
}

// Fetches the DSP settings alone. Unlike in Opening, the continue step has a start code of its
// own, because the block comes as its answer and is unpacked from linkdata.msgbuf.
int CVxDATA::SendCurrent1701FromMCU()
{
    if (!connected || !HasHeader(*this))
        return 0;
    OpScope op;
    linkdata.link_mode = link_mode;
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_GENERIC)))
        return 0;
    PutCommand(msgbuf, cmd::kDspRead);
    if (!OrAbort(Frame(*this, msgbuf, 2, kStepMs)))
        return 0;
    if (!OrAbort(Control(CTL_CONTINUE, kStepMs, ST_DSP_BLOCK)))
        return 0;
    UnpackDspBlock(*this, linkdata.msgbuf);
    return 1;
}

// ---------------------------------------------------------------- memories

int CVxDATA::MCUSendToPC()
{
    // Recalls memory mem_cur in stages: effect block, three DSP parts, closing acknowledgement.
    // The effect fields of this object change after the third DSP part has come, so a stage that
    // fails earlier leaves them untouched.
    if (!connected)
        return LINK_OFFLINE;
    if (!ValidMemory(mem_cur) || !HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    // What remains when the memory holds no effect data.
    linkdata.eff_mix = 0;
    linkdata.eff_type = 32;
    if (!Control(CTL_REQUEST, kStepMs, ST_MEM_RECALL))
        return LINK_NO_ANSWER;
    PutCommand(msgbuf, cmd::kMemoryRecall);
    msgbuf[2] = static_cast<BYTE>(mem_cur);
    if (!OrAbort(Frame(*this, msgbuf, 3, kStepMs)))
        return LINK_NOT_ACKED;
    // A stage that times out ends the exchange like every other time-out, so
    // the unit is not left waiting mid-recall.
    if (!OrAbort(Control(CTL_CONTINUE, kRecallBlockMs)))
        return LINK_STAGE_TIMEOUT;
    const bool empty = sendstat == kStMemRecallEmpty;
    if (!OrAbort(Control(CTL_CONTINUE, kRecallBlockMs, ST_DSP_PART1)))
        return LINK_STAGE_TIMEOUT;
    if (!OrAbort(Control(CTL_CONTINUE, kRecallDspMs, ST_DSP_PART2)))
        return LINK_STAGE_TIMEOUT;
    if (!OrAbort(Control(CTL_CONTINUE, kRecallDspMs, ST_DSP_PART3)))
        return LINK_STAGE_TIMEOUT;
    Control(CTL_CONTINUE, kRecallDspMs, ST_FINAL_ACK);

    const CVxDATA& s = linkdata;
    if (empty) {
        // Nothing of the effect or its levels came: the memory's effect is
        // the default one, the levels stay as they are.
        LoadDefaultEffect(*this);
    } else {
        CopyEffectChannel(*this, s);
        CopyLevels(*this, s);
        eff_mix = Clamp(Field::EffMix, s.eff_mix);
        eff_type = s.eff_type;
        CopySubValues(sub_val, s.sub_val);
        if (eff_type == 0)
            LoadDefaultEffect(*this);
        CopyEffectEqClamped(*this, s);
    }
    eff_cursub = mic_GetSubFix(eff_type, 0);
    UnpackDspBlock(*this, linkdata.msgbuf);
    return LINK_OK;
}

// Stores the present settings under the staging name in mem_name[MEM_COUNT], the row after the
// real memories. The memory is marked used and renamed once the four chunks have been taken, so a
// broken transfer leaves the local list as it was.
int CVxDATA::MCUReadFromPC()
{
    if (!connected || !ValidMemory(mem_cur) || !HasHeader(*this))
        return 0;
    OpScope op;
    PutCommand(msgbuf, cmd::kMemoryStore);
    if (!Opening(*this, ST_MEM_STORE, 2, kShortFrameMs))
        return 0;
    // The staging name as it travels: up to its NUL, then blanks.
    char name[MEM_NAME_LEN + 1];
    size_t n = strnlen(mem_name[MEM_COUNT], MEM_NAME_LEN);
    std::memcpy(name, mem_name[MEM_COUNT], n);
    // The bytes after this NUL stay unset, so name + 10 may be read when the text reaches that far
    // and not otherwise.
    name[n] = '\0';
    for (int chunk = 1; chunk <= 4; ++chunk) {
        std::memset(msgbuf, 0, sizeof(msgbuf));
        int len = PackMemoryStoreChunk(*this, chunk, msgbuf);
        if (chunk == 3) {
            // The name is split: 10 characters here and 10 more starting 16 bytes later (10 + 6).
            // With 13 characters, the second field gets the last 3 and blanks.
            // PackMemoryStoreChunk has to run first, since these fields are written over its
            // chunk.
            TextField(msgbuf + 1 + EFFECT_BLOCK_LEN + 3, name, 10);
            TextField(msgbuf + 1 + EFFECT_BLOCK_LEN + 3 + 10 + 6, n > 10 ? name + 10 : "", 10);
        }
        if (!OrAbort(Raw(msgbuf, len, kStepMs)))
            return 0;
    }
    mem_used[mem_cur] = 1;
    SetMemName(mem_name[mem_cur], name);
    return 1;
}

// The sign of n selects the kind of erase: -1 clears the whole set, and 0 or more clears mem_cur,
// whatever number n holds. Values below -1 are refused.
int CVxDATA::SendMemoryErase(int n)
{
    if (!connected || n < -1 || !HasHeader(*this))
        return 0;
    if (n >= 0 && !ValidMemory(mem_cur))
        return 0;
    OpScope op;
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_GENERIC)))
        return 0;
    int len;
    if (n >= 0) {
        PutCommand(msgbuf, cmd::kMemoryErase);
        msgbuf[2] = static_cast<BYTE>(mem_cur);
        len = 3;
    } else {
        len = PutCommand(msgbuf, cmd::kEraseAll);
    }
    if (!OrAbort(Frame(*this, msgbuf, len, kStepMs)))
        return 0;
    ControlOnly(CTL_CONTINUE);
    if (n < 0) {
        for (int k = 0; k < MEM_COUNT; ++k) {
            mem_used[k] = 0;
            EmptyMemName(mem_name[k]);
        }
    } else {
        mem_used[mem_cur] = 0;
        EmptyMemName(mem_name[mem_cur]);
    }
    return 1;
}

namespace {

// Asks for the next block of a stream, its answer awaited.
void AskNext()
{
    // Raised before the byte goes out, so that an answer arriving at once is still counted for the
    // Await that follows.
    bwait = 1;
    ControlOnly(CTL_CONTINUE);
}

// Takes `count` blocks of a stream already asked for, asking for the next
// after each (after the last too when `askAfterLast`); false (after
// CTL_ABORT) when a block does not come.
bool TakeBlocks(int count, bool askAfterLast)
{
    // The first block must have been asked for already. With count 3 the order is wait, ask, wait,
    // ask, wait; askAfterLast adds one more ask, whose answer the caller has to await.
    for (int k = 0; k < count; ++k) {
        if (!OrAbort(Await(kStepMs)))
            return false;
        if (k + 1 < count || askAfterLast)
            AskNext();
    }
    return true;
}

// Reads directory entries 0..count-1 into linkdata after the request and the
// directory command; false (after CTL_ABORT) when an entry does not come.
bool ReadDirectory(CVxDATA& d, int count, bool continueAfterLast)
{
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_MEM_DIRECTORY)))
        return false;
    PutCommand(d.msgbuf, cmd::kDirectoryRead);
    if (!OrAbort(Frame(d, d.msgbuf, 2, kStepMs)))
        return false;
    AskNext();
    return TakeBlocks(count, continueAfterLast);
}

}  // namespace

// The local list is replaced after the last entry has come, so a stream that breaks midway leaves
// the old names and flags in place.
int CVxDATA::SendMemoryRefresh()
{
    if (!connected || !HasHeader(*this))
        return 0;
    OpScope op;
    if (!ReadDirectory(*this, MEM_COUNT, true))
        return 0;
    Await(kStepMs);  // the closing acknowledgement
    std::memcpy(mem_used, linkdata.mem_used, sizeof(mem_used[0]) * MEM_COUNT);
    for (int k = 0; k < MEM_COUNT; ++k)
        std::memcpy(mem_name[k], linkdata.mem_name[k], sizeof(mem_name[k]));
    return 1;
}

// Gives 1 when memories 0 to 8 are all in use; a failed read also gives 0. The directory goes into
// linkdata, so this object's own list is not refreshed.
int CVxDATA::IsSaveNineProg()
{
    if (!connected || !HasHeader(*this))
        return 0;
    OpScope op;
    if (!ReadDirectory(*this, 10, false))
        return 0;
    for (int k = 0; k < kNineMemories; ++k)
        if (!linkdata.mem_used[k])
            return 0;
    return 1;
}

// buf must hold MEM_COUNT records when all is set, otherwise one. Record i lands at
// MEMFILE_RECORD_LEN * i, and those copied before a break stay in buf.
int CVxDATA::MEM_SAVE_FILE_MCU_TO_PC(BYTE* buf, int all)
{
    if (!connected)
        return LINK_OFFLINE;
    if (!buf || (!all && !ValidMemory(mem_cur)) || !HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_MEMFILE_READ)))
        return LINK_NO_ANSWER;
    PutCommand(msgbuf, cmd::kMemFileRead);
    msgbuf[2] = all ? cmd::kAllMemories : static_cast<BYTE>(mem_cur);
    if (!OrAbort(Frame(*this, msgbuf, 3, kStepMs)))
        return LINK_NOT_ACKED;
    const int count = all ? MEM_COUNT : 1;
    for (int i = 0; i < count; ++i) {
        // An empty memory sends two bytes: the rest of its record must not
        // inherit the previous image.
        std::memset(linkdata.msgbuf, 0, MEMFILE_RECORD_LEN);
        if (!Control(CTL_CONTINUE, kImageMs))
            return LINK_STREAM_BROKEN;
        std::memcpy(buf + MEMFILE_RECORD_LEN * i, linkdata.msgbuf, MEMFILE_RECORD_LEN);
        std::memset(linkdata.msgbuf, 0, MEMFILE_RECORD_LEN);
    }
    // A single image is followed directly by the acknowledgement, so the state is moved on by hand
    // before waiting for it.
    if (!all)
        sendstat = ST_FINAL_ACK;
    bwait = 1;
    Await(kStepMs);  // the closing acknowledgement; the images are already here
    return LINK_OK;
}

int CVxDATA::MEM_LOAD_FILE_PC_TO_MCU(const BYTE* records, int all)
{
    if (!connected)
        return LINK_OFFLINE;
    if (!records || (!all && !ValidMemory(mem_cur)) || !HasHeader(*this))
        return LINK_NO_ANSWER;
    OpScope op;
    PutCommand(msgbuf, cmd::kMemFileWrite);
    msgbuf[2] = all ? cmd::kAllMemories : static_cast<BYTE>(mem_cur);
    if (!Opening(*this, ST_MEMFILE_WRITE, 3))
        return LINK_NO_ANSWER;

    const int count = all ? MEM_COUNT : 1;
    BYTE rec[MEMFILE_RECORD_LEN];
    for (int i = 0; i < count; ++i) {
        // Worked on as a copy, since the caller's records are const. Record 3 of a full set goes
        // to memory 3; a single record goes to mem_cur even if it was saved from another memory.
        std::memcpy(rec, records + MEMFILE_RECORD_LEN * i, MEMFILE_RECORD_LEN);
        // The record's place decides the memory, not its index byte.
        rec[MEMREC_INDEX] = static_cast<BYTE>(all ? i : mem_cur);
        // A damaged file's flag byte goes to the unit only as 0 or 1.
        rec[MEMREC_USED] = rec[MEMREC_USED] ? 1 : 0;
        // A used memory goes out in three pieces that meet at MEMREC_DSP1 and MEMREC_DSP2 and end
        // at MEM_IMAGE_LEN, with an acknowledgement awaited after each. An empty one is a single
        // short message.
        if (rec[MEMREC_USED]) {
            if (!Raw(rec, MEMREC_DSP1, kMemBlockMs, ST_FINAL_ACK) ||
                !Raw(rec + MEMREC_DSP1, MEMREC_DSP2 - MEMREC_DSP1, kMemBlockMs, ST_FINAL_ACK) ||
                !Raw(rec + MEMREC_DSP2, int(MEM_IMAGE_LEN) - int(MEMREC_DSP2), kMemBlockMs, ST_FINAL_ACK))
                return LINK_NO_ANSWER;
        } else if (!Raw(rec, MEM_EMPTY_IMAGE_LEN, kMemBlockMs, ST_FINAL_ACK)) {
            return LINK_NO_ANSWER;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int k = all ? i : mem_cur;
        UnpackMemoryRecordName(*this, k, records + MEMFILE_RECORD_LEN * i);
    }
    return LINK_OK;
}

// ---------------------------------------------------------------- presets

int CVxDATA::RecallPreset()
{
    // Offline nothing is recalled: report it, so the caller can say so.
    if (!connected)
        return 0;
    // Makes the unit switch to slot preset_cur. What comes back to this object is the levels
    // alone, so the effect fields must be set by other means, as InitEffData does from the stored
    // presets.
    if (!ValidSlot(preset_cur) || !HasHeader(*this))
        return 0;
    OpScope op;
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_PRESET_RECALL)))
        return 0;
    // The fourth byte is the effect mix itself, never a byte left in the
    // buffer by an earlier message.
    PutCommand(msgbuf, cmd::kPresetRecall);
    msgbuf[2] = static_cast<BYTE>(preset_cur);
    msgbuf[3] = static_cast<BYTE>(eff_mix);
    if (!OrAbort(Frame(*this, msgbuf, 4, kStepMs)))
        return 0;
    if (!OrAbort(Control(CTL_CONTINUE, kRecallBlockMs)))
        return 0;
    // The lock is held through this pause, so no other operation that takes it reaches the unit
    // while it settles.
    Sleep(kPresetRecallSettleMs);
    const CVxDATA& s = linkdata;
    CopyLevels(*this, s);
    return 1;
}

int CVxDATA::Preset_MCU_TO_PC_EFFECT()
{
    return RecallPreset();
}

// Stores the current effect in slot preset_cur and then mirrors it in the local preset tables, so
// both sides agree. The tables do not change until the chunk has been taken.
int CVxDATA::PRESET_PC_TO_MCU_EFFECT()
{
    if (!connected || !ValidSlot(preset_cur) || !HasHeader(*this))
        return 0;
    OpScope op;
    PutCommand(msgbuf, cmd::kPresetStore);
    if (!Opening(*this, ST_PRESET_STORE, 2, kShortFrameMs))
        return 0;
    std::memset(msgbuf, 0, sizeof(msgbuf));
    PackPresetStoreChunk(*this, msgbuf);
    // The name as it travels: up to its NUL, then blanks.
    TextField(msgbuf + 1 + EFFECT_BLOCK_LEN + 3, preset_stagename, PRESET_NAME_LEN);
    if (!OrAbort(Raw(msgbuf, PRESET_CHUNK_LEN, kStepMs)))
        return 0;
    const int p = preset_cur;
    // One language's name changes, the one ver_lang selects. The length limit comes from the
    // preset_name_chs rows, so the preset_name_eng rows must not be shorter.
    char* name = ver_lang == LANG_ENG ? preset_name_eng[p] : preset_name_chs[p];
    const size_t n = strnlen(preset_stagename, sizeof(preset_name_chs[0]) - 1);
    std::memcpy(name, preset_stagename, n);
    name[n] = '\0';
    preset_type[p] = eff_type;
    preset_mix[p] = static_cast<BYTE>(eff_mix);
    CopySubValues(preset_subval[p], sub_val);
    BYTE* chan = preset_chan[p];
    // Places 1 to 9 must keep this order, because InitEffData reads them back by the same numbers;
    // place 0 is not written.
    chan[1] = static_cast<BYTE>(music_delay);
    chan[2] = static_cast<BYTE>(music_balance);
    chan[3] = static_cast<BYTE>(p5515_b2);
    chan[4] = static_cast<BYTE>(p5515_b1);
    chan[5] = static_cast<BYTE>(p5515_b3);
    chan[6] = static_cast<BYTE>(p5517_b2);
    chan[7] = static_cast<BYTE>(p5517_b1);
    chan[8] = static_cast<BYTE>(p5517_b3);
    chan[9] = static_cast<BYTE>(p55f3);
    for (int b = 1; b <= 4; ++b) {
        preset_eqgain[p][b] = static_cast<BYTE>(eff_eqgain[b]);
        preset_eqfreq[p][b] = static_cast<BYTE>(eff_eqfreq[b]);
    }
    return 1;
}

// Fetches the first seven presets into linkdata, then copies them over. A break in the stream
// returns before the copy, so the local tables are not left half updated.
int CVxDATA::MCUToPCSaveEffectPreset()
{
    if (!connected)
        return LINK_OFFLINE;
    if (!HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_DEFPRESET_READ)))
        return LINK_NO_ANSWER;
    PutCommand(msgbuf, cmd::kDefaultPresetsRead);
    if (!OrAbort(Frame(*this, msgbuf, 2, kStepMs)))
        return LINK_NOT_ACKED;
    AskNext();
    if (!TakeBlocks(kDefaultPresets, true))
        return LINK_STREAM_BROKEN;
    Await(kStepMs);  // the closing acknowledgement

    const CVxDATA& s = linkdata;
    for (int p = 0; p < kDefaultPresets; ++p) {
        std::memcpy(preset_name_chs[p], s.preset_name_chs[p], sizeof(preset_name_chs[p]));
        // The unit's one name per preset serves both languages, so a preset_name_eng row must not
        // be longer than a preset_name_chs row.
        std::memcpy(preset_name_eng[p], s.preset_name_chs[p], sizeof(preset_name_eng[p]));
        // Type 0 means no effect data to take over: the name above is already replaced, but the
        // local type, mix and values stay.
        if (s.preset_type[p] == 0)
            continue;
        preset_type[p] = s.preset_type[p];
        preset_mix[p] = static_cast<BYTE>(Clamp(Field::EffMix, s.preset_mix[p]));
        CopySubValues(preset_subval[p], s.preset_subval[p]);
        // Channel bytes are kept as received; InitEffData limits the first four it reads when the
        // preset is put to use.
        std::memcpy(preset_chan[p], s.preset_chan[p], sizeof(preset_chan[p]));
        for (int b = 1; b <= 4; ++b) {
            preset_eqgain[p][b] = static_cast<BYTE>(Clamp(Field::EffEqGain, s.preset_eqgain[p][b], b));
            preset_eqfreq[p][b] = static_cast<BYTE>(Clamp(Field::EffEqFreq, s.preset_eqfreq[p][b], b));
        }
    }
    return LINK_OK;
}

int CVxDATA::UpdateDefaultEffectPreset()
{
    if (!connected)
        return LINK_OFFLINE;
    if (!HasHeader(*this))
        return LINK_NO_ANSWER;
    OpScope op;
    PutCommand(msgbuf, cmd::kDefaultPresetsWrite);
    if (!Opening(*this, ST_DEFPRESET_WRITE, 2))
        return LINK_NO_ANSWER;
    for (int p = 0; p < kDefaultPresets; ++p) {
        std::memset(msgbuf, 0, sizeof(msgbuf));
        PackPresetChunk(*this, p, ver_lang, msgbuf);
        if (!OrAbort(Raw(msgbuf, PRESET_CHUNK_LEN, kStepMs)))
            return LINK_NO_ANSWER;
    }
    return LINK_OK;
}

int CVxDATA::UpdatePreset(const BYTE* buf)
{
    if (!connected)
        return LINK_OFFLINE;
    if (!buf || !HasHeader(*this))
        return LINK_NO_ANSWER;
    // IsSaveNineProg runs an exchange of its own, so it comes before this one is opened. It also
    // gives 0 when the directory cannot be read, and that case is reported as LINK_NINE_NOT_USED
    // too.
    if (!IsSaveNineProg())
        return LINK_NINE_NOT_USED;
    OpScope op;
    msgbuf[0] = cmd::kPresetUpdate;
    if (!Opening(*this, ST_PRESET_UPDATE, 1))
        return LINK_NO_ANSWER;
    for (int i = 0; i < kUpdatePresetBlocks; ++i) {
        BYTE block[kUpdatePresetBlockLen];
        std::memcpy(block, buf + kUpdatePresetFirst + kUpdatePresetBlockLen * i, sizeof(block));
        if (!OrAbort(Raw(block, sizeof(block), kStepMs)))
            return LINK_NO_ANSWER;
    }
    return LINK_OK;
}

int CVxDATA::PRESET_DATA_PC_TO_MCU_Effect(int slot, BYTE* out)
{
    if (!out)
        return 0;
    return PackPresetDataOld(*this, slot, out) ? 1 : 0;
}

// ---------------------------------------------------------------- start-up effect

int CVxDATA::START_LOAD()
{
    if (!connected)
        return 0;
    if (!HasHeader(*this))
        return 0;
    OpScope op;
    PutCommand(msgbuf, cmd::kStartupRead);
    if (!Opening(*this, ST_START_LOAD, 2))
        return 0;
    // Only what the start-up block carries: the effect, its channel bytes
    // and its EQ.
    const CVxDATA& s = linkdata;
    eff_mix = Clamp(Field::EffMix, s.eff_mix);
    eff_type = s.eff_type;
    CopyEffectChannel(*this, s);
    CopySubValues(sub_val, s.sub_val);
    // The default effect is loaded after the received values, so it can replace them, and before
    // the EQ, which is taken from the unit in both cases.
    if (eff_type == 0)
        LoadDefaultEffect(*this);
    eff_cursub = mic_GetSubFix(eff_type, 0);
    CopyEffectEqClamped(*this, s);
    return 1;
}

int CVxDATA::START_SAVE()
{
    if (!connected)
        return 0;
    if (!HasHeader(*this))
        return 0;
    OpScope op;
    PutCommand(msgbuf, cmd::kStartupSave);
    return Opening(*this, ST_START_SAVE, 2) ? 1 : 0;
}

// ---------------------------------------------------------------- effect change

int CVxDATA::SendMICEffsel()
{
    {
        // Recorded before the connection is checked, so a change made offline is noted as well.
        const BYTE select[2] = {eff_prevtype, eff_type};
        RecordParamSend(0, select, 2);
    }
    if (!connected)
        return LINK_OFFLINE;
    if (!HasHeader(*this))
        return LINK_NOT_ACKED;
    OpScope op;
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_EFFECT_SELECT)))
        return LINK_NO_ANSWER;
    msgbuf[0] = cmd::kEffect;
    // Both types travel: the one being left and the new one. InitEffData fills eff_prevtype just
    // before it changes eff_type.
    msgbuf[1] = eff_prevtype;
    msgbuf[2] = cmd::kEffectChange;
    msgbuf[3] = eff_type;
    if (!OrAbort(Frame(*this, msgbuf, 4, kStepMs)))
        return LINK_NOT_ACKED;
    // A missing block is not an error: the old sub-parameters stay and LINK_OK is returned. The
    // pause is made either way.
    const bool arrived = Control(CTL_CONTINUE, kStepMs, ST_EFFECT_BLOCK);
    Sleep(kEffectSettleMs);
    // The block carries the new effect's sub-parameters only; the effect
    // volume and EQ stay as they are.
    if (arrived)
        CopySubValues(sub_val, linkdata.sub_val);
    return LINK_OK;
}

// ---------------------------------------------------------------- external control

int CVxDATA::SendApply(BYTE code)
{
    // Sends two messages built from crs_set: the byte in place 1, then, after its answer, places 3
    // to 6, the code with its lead byte, and places 7 to 10. HasHeader is not asked, as both go
    // out through Raw.
    if (!connected)
        return 0;
    OpScope op;
    BYTE req = crs_set[1];
    if (!Raw(&req, 1, kStepMs, ST_APPLY))
        return 0;
    BYTE out[16];
    int n = 0;
    for (int i = 3; i <= 6; ++i)
        out[n++] = crs_set[i];
    out[n++] = cmd::kApplyCodeLead;
    out[n++] = code;
    // Bit 7 of crs_set[0] adds the sum of the two bytes before it, cut to 8 bits. The message is
    // then 11 bytes instead of 10, within the 16 of out.
    if (crs_set[0] & 0x80)
        out[n++] = static_cast<BYTE>(code + cmd::kApplyCodeLead);
    for (int i = 7; i <= 10; ++i)
        out[n++] = crs_set[i];
    return Raw(out, n, kStepMs, ST_APPLY) ? 1 : 0;
}

// A length of 240 selects the page form, which sends no data from here, so data may be null.
// Shorter writes send their bytes in a second message after the continue; a length of 0 may also
// come without data.
int CVxDATA::SendToEEPROM(int address, int length, const BYTE* data)
{
    if (!connected || !HasHeader(*this) || length < 0 || (length < 240 && length > 0 && !data))
        return 0;
    OpScope op;
    if (!OrAbort(Control(CTL_REQUEST, kStepMs, ST_GENERIC)))
        return 0;
    const bool page = length == 240;
    PutCommand(msgbuf, page ? cmd::kEepromPage : cmd::kEepromWrite);
    msgbuf[2] = page ? cmd::kEepromPageCode : static_cast<BYTE>(length);
    msgbuf[3] = static_cast<BYTE>(address >> 8);
    msgbuf[4] = static_cast<BYTE>(address & 0xFF);
    msgbuf[5] = cmd::kEepromKey[0];
    msgbuf[6] = cmd::kEepromKey[1];
    // Byte 7 is left as the buffer holds it.
    if (!OrAbort(Frame(*this, msgbuf, 8, kStepMs)))
        return 0;
    if (length < 240) {
        if (!OrAbort(Control(CTL_CONTINUE, kStepMs, ST_APPLY)))
            return 0;
        if (!OrAbort(Raw(data, length, kStepMs, ST_GENERIC + 1)))
            return 0;
    } else if (!OrAbort(Control(CTL_CONTINUE, kStepMs, ST_GENERIC + 1)))
        return 0;
    return 1;
}
