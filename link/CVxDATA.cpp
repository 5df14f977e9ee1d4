#include "CVxDATA.h"

#include <cstring>

CVxDATA::CVxDATA()
{
    // Created zero-filled: fields InitData leaves alone start at 0.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    connected = 0;
    dev_type = 6;
    dev_addr = 20;
    link_mode = 3;
    InitData();
}
