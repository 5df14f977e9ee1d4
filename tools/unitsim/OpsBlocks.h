// The unit's side of the device blocks: what it packs from its settings, and
// small script helpers shared by the operation handlers.
#pragma once

#include "UnitSim.h"

#include <functional>

namespace unitsim::ops {

constexpr uint8_t kRefused = 0x4E;  // 'N': anything but ACK_ACCEPTED

// A step answered with ACK_BYTE after `effect` ran (rawLen 0: the PC's
// CTL_CONTINUE; else a raw block of that many bytes, passed to effect).
Step AckStep(std::function<void(UnitState&, const Bytes&)> effect = {}, size_t rawLen = 0);
// A step answered with a block made by `make` (after CTL_CONTINUE).
Step BlockStep(std::function<Bytes(UnitState&)> make);
// The stream acknowledgement 55 AA 51 after CTL_CONTINUE.
Step StreamAckStep();

// 150-byte current-state block of the unit's settings and panel lock.
Bytes PackCurrentState(const UnitState& u);
// 158-byte DSP block (parts 1, 2, 3 in 64 + 64 + 30 bytes).
Bytes PackDsp(const CVxDATA& d);
// Extended effect block (58 bytes) in its 64-byte field.
Bytes PackEffectField(const CVxDATA& d);
// A parameter message's value (the bytes after its id) into the device
// settings it names; other ids change nothing.
void ApplySettingParam(CVxDATA& d, int id, const Bytes& value);

// Memory images as they travel: 250 bytes for a used memory, 2 for an empty.
bool MemoryUsed(const Bytes& image);
// Name characters 0-19 of a used memory image.
Bytes MemoryName(const Bytes& image);

}  // namespace unitsim::ops

namespace unitsim {
void RegisterMemoryHandlers(UnitEngine& e);
void RegisterPresetHandlers(UnitEngine& e);
void RegisterCodeHandlers(UnitEngine& e);
}  // namespace unitsim
