// Reads the system's font configuration on a thread of its own. Reading it
// (the configuration files and the font caches) takes several milliseconds,
// and the first text the window lays out waits for it; started before the
// application object, it is ready by the time the window needs it.
#pragma once

#include <thread>

namespace plat {

class FontConfigWarmup {
public:
    FontConfigWarmup();
    // Waits for the reading to end.
    ~FontConfigWarmup();
    FontConfigWarmup(const FontConfigWarmup&) = delete;
    FontConfigWarmup& operator=(const FontConfigWarmup&) = delete;

    // Waits for the reading to end; before Qt asks for the configuration
    // itself, so it is read once.
    void Wait();

private:
    std::thread m_thread;
};

}  // namespace plat
