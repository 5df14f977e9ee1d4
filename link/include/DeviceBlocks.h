// Fixed byte blocks exchanged with the unit: effect settings, effect presets,
// channel DSP settings, configuration, current state, user memories, code
// tables, logo and identity. Multi-byte numbers are big-endian on the wire.
//
// The packers of the current object are CVxDATA members (section "device
// blocks"); the functions here are what the reader thread and the transfers
// use on linkdata and on raw buffers. Every unpacker limits the values that
// later index a table or bound another value to their ranges, so a garbled
// block cannot push a page or a list past its end.
#pragma once

#include "CVxDATA.h"

// Block sizes in bytes.
enum : int {
    EFFECT_BLOCK_LEN = 61,     // effect block as the PC sends it
    EFFECT_RX_LEN = 48,        // effect block after an effect change
    EFFECT_RX_EX_LEN = 58,     // extended effect block (recall, start-up, state)
    EFFECT_RX_FIELD_LEN = 64,  // field that carries the extended block
    PRESET_BLOCK_LEN = 80,     // one effect preset slot
    PRESET_CHUNK_LEN = 81,     // preset index + preset block
    PRESET_NAME_OFFSET = 64,   // name characters inside a preset block
    PRESET_NAME_LEN = 16,
    DSP_PART1_LEN = 54,   // MIC and CENTER bands, music limiter
    DSP_FIELD_LEN = 64,   // field each DSP part travels in
    DSP_PART2_LEN = 64,   // MUSIC and SUB bands, crossover, switches
    DSP_PART3_LEN = 30,   // MAIN bands and output levels
    DSP_BLOCK_LEN = 158,  // the three parts as the unit sends them
    DSP_PART2_OFFSET = 64,
    DSP_PART3_OFFSET = 128,
    CONFIG_BLOCK_LEN = 48,
    CURRENT_BLOCK_LEN = 150,
    CURRENT_EFFECT_OFFSET = 86,  // extended effect block inside the state block
    MEM_RECORD_LEN = 302,        // one user memory in a memory file
    MEM_IMAGE_LEN = 250,         // record bytes that travel for a used memory
    MEM_EMPTY_IMAGE_LEN = 2,     // record bytes that travel for an empty memory
    MEM_CHUNK1_LEN = 65,         // memory store chunks: index + DSP part 1
    MEM_CHUNK2_LEN = 65,         // index + DSP part 2
    MEM_CHUNK3_LEN = 91,         // index + effect block + name
    MEM_CHUNK4_LEN = 31,         // index + DSP part 3
    DIR_ENTRY_LEN = 22,          // one memory directory entry
    IR_BLOCK_LEN = 48,
    CODE_TRAVEL = 48,  // code table entries that travel
    CRS_BLOCK_LEN = 64,
    CRS_SET_LEN = 16,
    LOGO_BLOCK_LEN = 40,
    LOGO_LINE_LEN = 20,
    IDENTITY_BLOCK_LEN = 16,
    IDENTITY_LETTERS = 6,
};

// Offsets inside a memory record.
enum : int {
    MEMREC_INDEX = 0,
    MEMREC_USED = 1,
    MEMREC_EFFECT = 2,
    MEMREC_NAME_LO = 66,  // name characters 0-9
    MEMREC_NAME_HI = 82,  // name characters 10-19
    MEMREC_DSP1 = 92,
    MEMREC_DSP2 = 156,
    MEMREC_DSP3 = 220,
};

// ---- effect blocks

// Packs the current effect of d into 61 bytes (same as CVxDATA::SEND_TO_MCU_Effect).
SONLINK_API void PackEffectBlock(const CVxDATA& d, BYTE* out);

// 48-byte block the unit sends after an effect change: type, mix and the
// sub-parameters (both echo row sets).
SONLINK_API void UnpackEffectBlock(CVxDATA& d, const BYTE* in);

// 58-byte block: as UnpackEffectBlock, plus the effect EQ and the channel
// bytes 49-57 (music_delay, music_balance, p5515_b2, p5515_b1, p5515_b3,
// p5517_b2, p5517_b1, p5517_b3, p55f3).
SONLINK_API void UnpackEffectBlockEx(CVxDATA& d, const BYTE* in);

// Effect part of a recalled memory: the extended block, then bytes 51-56
// once more as music_vol, mic_vol, eff_vol, sub_vol (- 30),
// center_directvol, center_effvol.
SONLINK_API void UnpackMemoryEffectBlock(CVxDATA& d, const BYTE* in);

// ---- effect presets

// Packs preset slot `slot` into 80 bytes; the name comes from the English
// table when lang is LANG_ENG, else the Chinese one. False (out untouched)
// for a slot outside 0..49.
SONLINK_API bool PackPresetBlock(const CVxDATA& d, int slot, APPLANG lang, BYTE* out);

// Reverses PackPresetBlock into slot `slot`, the name into the table of
// `lang`. False (nothing changed) for a slot outside 0..49.
SONLINK_API bool UnpackPresetData(CVxDATA& d, int slot, APPLANG lang, const BYTE* in);

// Reader form: bytes 0-57 of a preset block into slot `slot` (channel bytes
// 0-9 from bytes 48-57) and the levels carried in bytes 50-55 into d's
// music_vol, mic_vol, eff_vol, sub_vol (- 30), center_directvol,
// center_effvol. The name is not taken. False for a slot outside 0..49.
SONLINK_API bool UnpackPresetBlock(CVxDATA& d, int slot, const BYTE* in);

// Default-preset chunk from the unit (81 bytes): byte 0 the slot; slots
// 0..48 are unpacked with UnpackPresetBlock and their 16 name characters go
// to preset_name_chs. False when the slot is 49 or more (nothing changed).
SONLINK_API bool UnpackPresetChunk(CVxDATA& d, const BYTE* chunk);

// 81-byte chunk that writes preset slot `slot` to the unit: the slot number
// then its preset block. False for a slot outside 0..49.
SONLINK_API bool PackPresetChunk(const CVxDATA& d, int slot, APPLANG lang, BYTE* out);

// 81-byte chunk that stores the current effect as preset preset_cur: the
// index, the effect block, three zero bytes, 16 characters of the staged
// name preset_stagename with NULs sent as blanks.
SONLINK_API void PackPresetStoreChunk(const CVxDATA& d, BYTE* out);

// Older 48-byte arrangement of a preset slot: bytes 0-47 of its preset
// block. False for a slot outside 0..49.
SONLINK_API bool PackPresetDataOld(const CVxDATA& d, int slot, BYTE* out);

// ---- DSP parts

// DSP parts as the PC sends them (54, 64 and 30 bytes).
SONLINK_API void PackDspPart1(const CVxDATA& d, BYTE* out);
SONLINK_API void PackDspPart2(const CVxDATA& d, BYTE* out);
SONLINK_API void PackDspPart3(const CVxDATA& d, BYTE* out);

// 158-byte DSP block from the unit into d, limited to the fields' ranges.
SONLINK_API void UnpackDspBlock(CVxDATA& d, const BYTE* in);

// ---- configuration

SONLINK_API void PackConfigBlock(const CVxDATA& d, BYTE* out);
SONLINK_API void UnpackConfigBlock(CVxDATA& d, const BYTE* in);

// ---- current state

// 150-byte current-state block into d (levels, options, device settings and
// the extended effect block at byte 86, taken last, so its delay, balance
// and unit parameters are the ones kept). Bit 6 of byte 53 stays in sysopt2
// only: it has no known meaning and fbk_level comes from the DSP block.
SONLINK_API void UnpackCurrentBlock(CVxDATA& d, const BYTE* in);

// ---- user memories

// Builds memory store chunk n (1..4) for memory mem_cur into out; returns
// its length (65, 65, 91 or 31), 0 for another n. Chunk 3 carries the name
// of mem_name row 30 with NULs sent as blanks.
SONLINK_API int PackMemoryStoreChunk(const CVxDATA& d, int n, BYTE* out);

// A complete 302-byte memory record of the current settings as memory
// `index` named by mem_name row 30 (bytes 250-301 zero).
SONLINK_API void PackMemoryRecord(const CVxDATA& d, int index, BYTE* out);

// Bytes of a memory image on the wire given its used-flag byte: 250 for 1,
// 2 for 0, 0 for any other value (not an image start).
SONLINK_API int MemoryImageLength(BYTE usedFlag);

// Directory fields of memory k from a memory record: mem_used k from byte 1
// and, when set, the name from bytes 66-75 and 82-91; an empty name
// otherwise. False (nothing changed) for k outside 0..29.
SONLINK_API bool UnpackMemoryRecordName(CVxDATA& d, int k, const BYTE* rec);

// Directory entry k (22 bytes) from the unit. False for k outside 0..29.
SONLINK_API bool UnpackDirEntry(CVxDATA& d, int k, const BYTE* entry);

// ---- code tables, logo, identity

SONLINK_API void PackIrBlock(const CVxDATA& d, BYTE* out);
SONLINK_API void UnpackIrBlock(CVxDATA& d, const BYTE* in);
SONLINK_API void PackCrsBlock(const CVxDATA& d, BYTE* out);
SONLINK_API void UnpackCrsBlock(CVxDATA& d, const BYTE* in);

// Logo lines logo1 and logo2, 20 characters each, as they travel.
SONLINK_API void PackLogoBlock(const CVxDATA& d, BYTE* out);
// Logo block into logo1 / logo2 (20 characters, NUL at 20).
SONLINK_API void UnpackLogoBlock(CVxDATA& d, const BYTE* in);

// The six identity letters (bytes 1-6) as a NUL-terminated text.
SONLINK_API void ReadIdentity(const BYTE* in, char letters[IDENTITY_LETTERS + 1]);
