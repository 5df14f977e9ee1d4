/*
 * Converts between a code block and its tagged file image in memory.
 */
#include "CodeFiles.h"

#include <cstring>

QByteArray BuildCodeFile(const CodeFileFormat& format, const std::uint8_t* block)
{
    QByteArray file(format.tag, kCodeFileTagLen);
    file.append(reinterpret_cast<const char*>(block), format.blockLen);
    return file;
}

bool ParseCodeFile(const CodeFileFormat& format, const QByteArray& file, std::uint8_t* block)
{
    // The length is checked first, so neither the tag comparison nor the copy reads past a short
    // file.
    if (file.size() != format.FileLen() || std::memcmp(file.constData(), format.tag, kCodeFileTagLen) != 0)
        return false;
    std::memcpy(block, file.constData() + kCodeFileTagLen, static_cast<size_t>(format.blockLen));
    return true;
}
