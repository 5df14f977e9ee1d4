// The PC files of the two code tables: the infrared code file (.icd, a tag
// and the 48 IR codes) and the serial code file (.scd, a tag and the 64-byte
// serial-code block). A file is taken when its first FileLen() bytes hold its
// kind's tag; what follows them is not looked at, a shorter file is refused.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

struct CodeFileFormat {
    const char* tag;     // 16 bytes at offset 0
    int blockLen;        // block bytes after the tag
    const char* filter;  // file dialog filter
    const char* suffix;  // appended to a saved name without extension
    int FileLen() const { return 16 + blockLen; }
};

inline constexpr int kCodeFileTagLen = 16;
inline constexpr CodeFileFormat kIrdaCodeFile{"TAMLOIRDA CODE  ", 48, "IRDA code File(*.icd)", "icd"};
inline constexpr CodeFileFormat kSerialCodeFile{"TAMLOSER  CODE  ", 64, "Serial code File(*.scd)", "scd"};

// Tag followed by the block (format.blockLen bytes).
QByteArray BuildCodeFile(const CodeFileFormat& format, const std::uint8_t* block);
// Copies the block of a well-formed file into `block`; `file` is the file's
// first FileLen() bytes (a reader reads no more). False (block untouched)
// for bytes of another length or tag.
bool ParseCodeFile(const CodeFileFormat& format, const QByteArray& file, std::uint8_t* block);
