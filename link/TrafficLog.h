// The traffic log sdataall: every byte written ("==>") and received ("<==")
// as upper-case hexadecimal, each entry headed by a UTC time stamp and the
// current sendstat. Kept for inspection with a debugger; nothing reads it.
#pragma once

#include "CVxDATA.h"

#include <cstddef>
#include <string>

// Adds a written-bytes entry. Bytes whose entry in secret is non-zero show
// as "**" (secret may be null).
SONLINK_API void LogWrittenBytes(const BYTE* bytes, int count, const bool* secret);
// Adds a received-bytes entry: `held` is the number of bytes the reader held
// before this chunk, `bytes` the bytes of the chunk that it holds.
SONLINK_API void LogReceivedBytes(int held, const BYTE* bytes, int count);
// Current length of the log text.
SONLINK_API std::size_t TrafficLogLength();
// Empties the log.
SONLINK_API void ClearTrafficLog();
// A copy of the log text, taken under the log's lock (the reader thread may
// be adding an entry meanwhile).
SONLINK_API std::string TrafficLogText();
