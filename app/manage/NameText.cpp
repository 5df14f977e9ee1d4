/*
 * Converts names between fixed-width GBK fields and QString, and cuts them without splitting a
 * character. Lengths are counted in GBK bytes, while the cutting of new names is done on the
 * Unicode text, one character at a time.
 */
#include "NameText.h"

#include "TextCodec.h"

#include <cstring>

namespace {

// Lead byte of a GBK double-byte character.
bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

}  // namespace

QString NameFieldText(const char* field, int width)
{
    // A name that fills the field has no NUL, so the search must stop at the width.
    const size_t n = strnlen(field, static_cast<size_t>(width));
    std::string bytes(field, n);
    // Walk the characters: a lead byte without its trail byte is a cut one.
    size_t i = 0;
    // The walk starts at the front because a trail byte can look like a lead byte. With the bytes
    // 0x41 0xD6, the second has no trail byte, so only "A" is left.
    while (i < bytes.size()) {
        if (IsLeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= bytes.size()) {
                bytes.resize(i);
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return QString::fromStdString(GbkToUtf8(bytes));
}

std::string NameBytes(const QString& text)
{
    return Utf8ToGbk(text.toStdString());
}

QString TrimmedRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString FitName(const QString& text, int maxBytes)
{
    QString out;
    size_t used = 0;
    // Whole characters only (a surrogate pair counts as one).
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        const size_t bytes = NameBytes(ch).size();
        // Stops at the first character that does not fit, even if a later one would: with maxBytes
        // 2, "A中B" gives "A".
        if (used + bytes > static_cast<size_t>(maxBytes))
            break;
        used += bytes;
        out += ch;
        i += len;
    }
    return out;
}

void StageName(char* row, int blanks, const QString& name, int maxBytes)
{
    // `row` needs room for the larger of `blanks` and maxBytes + 1 bytes. With 8 blanks and "AB",
    // it holds "AB", a NUL and five blanks.
    std::memset(row, ' ', static_cast<size_t>(blanks));
    const std::string bytes = NameBytes(FitName(name, maxBytes));
    std::memcpy(row, bytes.data(), bytes.size());
    row[bytes.size()] = '\0';
}
