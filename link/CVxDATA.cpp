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
    // Each preset slot's channel bytes start at the channel defaults, so a
    // default effect loaded from a slot the unit never filled keeps the music
    // balance centred. InitData leaves them alone: they belong to the presets.
    static constexpr BYTE kDefaultChannel[10] = {0, 0, 20, 12, 12, 12, 40, 0, 8, 0};
    for (auto& chan : preset_chan)
        std::memcpy(chan, kDefaultChannel, sizeof(kDefaultChannel));
    InitData();
}
