// What the emulated unit keeps for the device operations beyond the common
// unit state (memories, presets, code tables, logo and configuration live in
// UnitState::model and UnitState::memories), and the entry points of the
// device-operation handlers.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace unitsim {

using Bytes = std::vector<uint8_t>;
class UnitEngine;

struct OpsState {
    // Effect start-up setting as START_LOAD sends it (64-byte field); empty
    // until START_SAVE: the unit then sends its current effect.
    Bytes startupEffect;
    // When set, sent in place of the current-state block the unit packs
    // from its settings (to hand the PC values out of range).
    Bytes currentOverride;
    // Refuse the next unlocks / system-manager passwords, whatever they are.
    bool refuseUnlock = false;
    bool refuseSysman = false;
    // The nine 48-byte blocks of the last preset update.
    std::vector<Bytes> presetUpdate;
    // Direct EEPROM writes: address -> bytes (length 240 pages as 240 0xFF).
    std::map<int, Bytes> eeprom;
};

// Registers the memory, state, preset, code-table, logo, configuration, lock
// and system-manager operations.
void RegisterOpsHandlers(UnitEngine& e);

// Control lines of the device operations (see OpsControl.cpp); true when the
// command is one of them.
bool OpsControl(UnitEngine& e, const std::string& cmd, std::istream& in, std::vector<std::string>& out);
// "set KEY VALUE" settings of the device operations; true when KEY is one.
bool OpsSetting(UnitEngine& e, const std::string& key, const std::string& value);

}  // namespace unitsim
