#include "TrafficLog.h"

#include "LinkGlobals.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

// One lock for the whole entry, so entries of the three threads never
// interleave or tear.
std::mutex logLock;

std::size_t CurrentLength()
{
    return strnlen(sdataall, SDATAALL_SIZE - 1);
}

// Starts an entry: empties an overlong log, then appends the time-stamped
// header. Returns the new length.
std::size_t AppendHeader(const char* tailFormat, int held)
{
    std::size_t len = CurrentLength();
    if (len > static_cast<std::size_t>(SDATAALL_LIMIT)) {
        sdataall[0] = '\0';
        len = 0;
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm utc{};
    gmtime_r(&ts.tv_sec, &utc);
    const int ms = static_cast<int>(ts.tv_nsec / 1000000);
    char header[96];
    int n = std::snprintf(header, sizeof header, "\r\n[%d-%d %d:%d:%d %d] %d", utc.tm_mon + 1, utc.tm_mday,
                          utc.tm_hour, utc.tm_min, utc.tm_sec, ms, sendstat.load());
    if (held >= 0)
        n += std::snprintf(header + n, sizeof header - n, tailFormat, held);
    else
        n += std::snprintf(header + n, sizeof header - n, "%s", tailFormat);
    const std::size_t room = SDATAALL_SIZE - 1 - len;
    const std::size_t take = static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room;
    std::memcpy(sdataall + len, header, take);
    len += take;
    sdataall[len] = '\0';
    return len;
}

// Appends two characters per byte while they fit; an entry longer than the
// room left is cut rather than overrun the buffer.
void AppendHex(std::size_t len, const BYTE* bytes, int count, const bool* secret)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < count && len + 2 < static_cast<std::size_t>(SDATAALL_SIZE); ++i) {
        if (secret && secret[i]) {
            sdataall[len++] = '*';
            sdataall[len++] = '*';
        } else {
            sdataall[len++] = digits[bytes[i] >> 4];
            sdataall[len++] = digits[bytes[i] & 0x0F];
        }
    }
    sdataall[len] = '\0';
}

}  // namespace

void LogWrittenBytes(const BYTE* bytes, int count, const bool* secret)
{
    std::lock_guard<std::mutex> lock(logLock);
    const std::size_t len = AppendHeader("==>", -1);
    AppendHex(len, bytes, count, secret);
}

void LogReceivedBytes(int held, const BYTE* bytes, int count)
{
    std::lock_guard<std::mutex> lock(logLock);
    const std::size_t len = AppendHeader("[%d]<==", held);
    AppendHex(len, bytes, count, nullptr);
}

std::size_t TrafficLogLength()
{
    std::lock_guard<std::mutex> lock(logLock);
    return CurrentLength();
}

void ClearTrafficLog()
{
    std::lock_guard<std::mutex> lock(logLock);
    sdataall[0] = '\0';
}

std::string TrafficLogText()
{
    std::lock_guard<std::mutex> lock(logLock);
    return std::string(sdataall, CurrentLength());
}
