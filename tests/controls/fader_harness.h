// Faders of either orientation as a host makes them, for the fader tests.
#pragma once

#include "HfaderCtrl.h"
#include "VfaderCtrl.h"

#include <cstdint>
#include <memory>

namespace fadertest {

// A new fader, reset to its defaults.
inline std::unique_ptr<fader::FaderControl> newFader(bool horizontal)
{
    std::unique_ptr<fader::FaderControl> f;
    if (horizontal)
        f = std::make_unique<hfader::CHfaderCtrl>();
    else
        f = std::make_unique<vfader::CVfaderCtrl>();
    f->resetState();
    return f;
}

// A new fader given its skin, range and position, in the order the pages
// set them.
inline std::unique_ptr<fader::FaderControl> newFader(bool horizontal, int ctrltype, int min, int max, int pos)
{
    std::unique_ptr<fader::FaderControl> f = newFader(horizontal);
    f->SetCtrltype(static_cast<std::int16_t>(ctrltype));
    f->SetMin(min);
    f->SetMax(max);
    f->SetPos(pos);
    return f;
}

}  // namespace fadertest
