/*
 * Converts text between UTF-8 and GBK through iconv, putting a question mark for input that cannot
 * be converted instead of failing.
 */
#include "TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

std::string Convert(const char* to, const char* from, const std::string& in)
{
    if (in.empty())
        return {};
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return in;  // no converter on this system: better raw text than none

    std::string out;
    // Only a first guess, 36 bytes for 10 of input; the loop doubles it when iconv reports E2BIG.
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();

    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            // resize may move the buffer, so dst is rebuilt from its offset.
            size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL (cut-off sequence at the end): mark it and go on.
        if (dstLeft == 0) {
            size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        *dst++ = '?';
        --dstLeft;
        // Skips a single byte, not a whole character: a three-byte UTF-8 character with no GBK
        // form comes out as three question marks, since its remaining bytes are invalid on their
        // own.
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Utf8ToGbk(const std::string& utf8)
{
    return Convert("GBK", "UTF-8", utf8);
}

std::string GbkToUtf8(const std::string& gbk)
{
    return Convert("UTF-8", "GBK", gbk);
}
