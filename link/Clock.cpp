/*
 * Supplies time and sleeps through one replaceable clock: the one last passed to Use, or a steady
 * clock created on first need while none is installed.
 */
#include "Clock.h"

#include <atomic>
#include <thread>

namespace linkclock {
namespace {

class RealClock final : public Clock {
public:
    std::chrono::milliseconds Now() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void Sleep(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
};

// Never destroyed: threads still running at process exit may ask it.
Clock& TheRealClock()
{
    static Clock* const real = new RealClock;
    return *real;
}

std::atomic<Clock*> current{nullptr};

}  // namespace

Clock& Current()
{
    Clock* c = current.load();
    return c ? *c : TheRealClock();
}

Clock& Real()
{
    return TheRealClock();
}

Clock* Use(Clock* c)
{
    // Hands back the replaced clock for restoring; null brings back the real one.
    return current.exchange(c);
}

}  // namespace linkclock
