// Writing to the unit: every write is logged and starts a new reader step,
// so a reply counts only with bytes received after its request left.
#pragma once

#include "CVxDATA.h"
#include "Sonlink.h"

// Writes count bytes and logs them; 1 when handed to the port, 0 when the
// port is closed (the bytes are dropped).
SONLINK_API int WritePortBytes(const BYTE* bytes, int count);
// As WritePortBytes, but the log shows "**" for every byte whose entry in
// secret is non-zero (passwords and what reveals them); the port gets the
// real bytes.
SONLINK_API int WritePortBytesMasked(const BYTE* bytes, int count, const bool* secret);
