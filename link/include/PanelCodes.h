// Codes the pages and dialogs test in the data model: the type of an
// equaliser band (`eqtype`) and the bits of the lock masks
// (`mic_lockmask`, `music_lockmask` and their edit copies). Named once so a
// page never tests a bare number.
#pragma once

#include "CVxDATA.h"

namespace vxeq {

inline constexpr int TYPE_PEQ = 0;
inline constexpr int TYPE_HIGH_SHELF = 1;
inline constexpr int TYPE_LOW_SHELF = 2;
inline constexpr int TYPE_FLAT = 3;  // band off
inline constexpr int TYPE_LAST = TYPE_FLAT;

constexpr bool IsShelf(int type)
{
    return type == TYPE_HIGH_SHELF || type == TYPE_LOW_SHELF;
}

}  // namespace vxeq

namespace vxlock {

// Bits of both masks.
inline constexpr BYTE LEVELS = 0x01;
inline constexpr BYTE PARAMETERS = 0x02;  // EQ and the other page parameters
inline constexpr BYTE PROGRAMS = 0x04;
// Bits of `mic_lockmask` only.
inline constexpr BYTE MIC_FEEDBACK = 0x08;
inline constexpr BYTE MIC_EFFECT = 0x10;
// Bits of `music_lockmask` only.
inline constexpr BYTE MUSIC_PITCH = 0x08;
inline constexpr BYTE MUSIC_AUTO_LOCK = 0x80;  // the unit's own option; no page follows it

}  // namespace vxlock
