// Where the link takes its time from: the reply wait's looks and time-out and
// the settle pauses of the device operations. The real monotonic clock unless
// a test puts in one it drives.
#pragma once

#include "CVxDATA.h"

#include <chrono>

namespace linkclock {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time since any fixed point.
    virtual std::chrono::milliseconds Now() = 0;
    virtual void Sleep(std::chrono::milliseconds d) = 0;
};

// The clock in use.
SONLINK_API Clock& Current();

// The real monotonic clock, whatever is in use.
SONLINK_API Clock& Real();

// Puts c in use (nullptr: the real clock again); returns the one it replaces,
// or nullptr when that was the real clock.
SONLINK_API Clock* Use(Clock* c);

}  // namespace linkclock
