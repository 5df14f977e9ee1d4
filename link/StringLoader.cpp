#include "StringLoader.h"

#include <atomic>
#include <cstring>

namespace {

constexpr size_t kTextBufSize = 512;
char g_text[kTextBufSize];

std::atomic<ProgramStringLoader> programLoader{nullptr};

// Length of `text` cut to at most `limit` bytes without splitting a UTF-8
// sequence.
size_t CutOnCharBoundary(const char* text, size_t limit)
{
    size_t len = std::strlen(text);
    if (len <= limit)
        return len;
    size_t n = limit;
    // text[n] is the first byte left out; back up while it continues a
    // sequence that started inside the kept part.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

}  // namespace

void RegisterStringLoader(ProgramStringLoader load)
{
    programLoader.store(load);
}

const char* TamloLoadRCStr(int id)
{
    g_text[0] = '\0';
    const ProgramStringLoader load = programLoader.load();
    if (!load)
        return g_text;
    const char* text = load(id);
    if (!text)
        return g_text;
    size_t n = CutOnCharBoundary(text, kTextBufSize - 1);
    std::memcpy(g_text, text, n);
    g_text[n] = '\0';
    return g_text;
}
