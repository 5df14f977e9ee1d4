// The memory file: one user memory (".mf", 334 bytes) or all 30 (".amf",
// 9,092 bytes) as the unit sends them for a file: a 16-byte head (15-letter
// tag and a count byte), the 302-byte memory records, a 16-byte end tag.
// Files of the older layout (286-byte records, 318 or 8,612 bytes) are read
// too and their records widened to the present layout.
#pragma once

#include "CVxDATA.h"

#include <QByteArray>

enum : int {
    MEMFILE_TAG_LEN = 16,  // head (tag + count byte) and end tag
    MEMFILE_HEAD_TAG_LEN = 15,
    MEMFILE_COUNT_AT = 15,
    MEMFILE_RECORD = 302,      // a memory record, as the unit sends it
    MEMFILE_OLD_RECORD = 286,  // a record of the older layout
    MEMFILE_COUNT_ONE = 0x01,
    MEMFILE_COUNT_ALL = 0xFF,
    MEMFILE_SINGLE_SIZE = MEMFILE_TAG_LEN + MEMFILE_RECORD + MEMFILE_TAG_LEN,                // 334
    MEMFILE_ALL_SIZE = MEMFILE_TAG_LEN + MEMFILE_RECORD * int(MEM_COUNT) + MEMFILE_TAG_LEN,  // 9,092
    MEMFILE_READ_MAX = MEMFILE_ALL_SIZE + MEMFILE_TAG_LEN,                                   // 9,108
};

// "SAMLODEFAULTEFF": the first 15 bytes of every memory file.
extern const char kMemFileHeadTag[MEMFILE_HEAD_TAG_LEN + 1];
// The 16 bytes after the last record.
extern const char kMemFileEndTag[MEMFILE_TAG_LEN + 1];

// The whole file for `records`: MEM_COUNT records when `all`, else one.
QByteArray BuildMemoryFile(const BYTE* records, bool all);

struct MemoryFileContent {
    bool ok = false;   // false: not a memory file of either layout
    bool all = false;  // the count byte says all memories (0xFF)
    bool olderLayout = false;
    QByteArray records;  // MEMFILE_RECORD bytes per record, 30 or 1 records
};

// Reads a memory file's bytes (at most MEMFILE_READ_MAX are looked at).
MemoryFileContent ParseMemoryFile(const QByteArray& bytes);

// One record of the older layout widened to MEMFILE_RECORD bytes: bytes 0-75
// kept, 16 blanks, old bytes 76-255, zeros to the end (never sent).
void WidenOldRecord(const BYTE* old, BYTE* out);
