// What callers of the device operations need besides the CVxDATA members:
// buffer sizes of the memory-file transfers and the unit's identity.
#pragma once

#include "CVxDATA.h"

enum : int {
    // One memory record of a memory file; MEM_SAVE_FILE_MCU_TO_PC and
    // MEM_LOAD_FILE_PC_TO_MCU take one record, or MEM_COUNT records for all.
    MEMFILE_RECORD_LEN = 302,
    // Buffer of UpdatePreset: nine 48-byte blocks from byte 16 on.
    UPDATE_PRESET_BUF_LEN = 16 + 9 * 48,
};

// The six letters by which the unit names itself in the port search
// (identity block bytes 1-6, after a blank).
inline constexpr char kUnitIdentity[] = "SNVRDX";
