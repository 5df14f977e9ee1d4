// What callers of the device operations need besides the CVxDATA members:
// their return codes, buffer sizes of the memory-file transfers and the
// unit's identity.
#pragma once

#include "CVxDATA.h"

// Return codes of the device operations (the program shows the text of
// string 1100 + code).
enum : int {
    LINK_OK = 0,
    LINK_OFFLINE = 1,
    LINK_NO_ANSWER = 2,
    LINK_NOT_ACKED = 3,
    LINK_STREAM_BROKEN = 4,
    LINK_UNLOCK_REFUSED = 10,
    LINK_STAGE_TIMEOUT = 11,
    LINK_NINE_NOT_USED = 12,
};

enum : int {
    // One memory record of a memory file; MEM_SAVE_FILE_MCU_TO_PC and
    // MEM_LOAD_FILE_PC_TO_MCU take one record, or MEM_COUNT records for all.
    MEMFILE_RECORD_LEN = 302,
    // Buffer of UpdatePreset: nine 48-byte blocks from byte 16 on.
    UPDATE_PRESET_BUF_LEN = 16 + 9 * 48,
};

// Length of the system-manager password change: the command, 00 00, the old
// and the new password.
inline constexpr int kSysManModifyLen = 12;

// The password change for SendSysManModify from the old and the new password
// (at most four characters each, blank padded).
SONLINK_API void BuildSysManModify(const char* oldPw, const char* newPw, BYTE (&command)[kSysManModifyLen]);

// The six letters by which the unit names itself in the port search
// (identity block bytes 1-6, after a blank).
inline constexpr char kUnitIdentity[] = "SNVRDX";
