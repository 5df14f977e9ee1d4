// The unit's effect presets, start-up effect, effect change and the older
// preset update and direct EEPROM writes.
#include "OpsBlocks.h"
#include "OpsState.h"

#include "DeviceBlocks.h"

#include <algorithm>
#include <cstring>

namespace unitsim {

namespace {

using namespace ops;

constexpr int kDefaultPresets = 7;

// A preset slot as the unit sends it: the slot's preset block with the unit's
// current levels in bytes 50-55.
Bytes PresetRecallBlock(const CVxDATA& d, int p)
{
    BYTE block[PRESET_BLOCK_LEN] = {};
    PackPresetBlock(d, p, LANG_CHS, block);
    block[50] = static_cast<BYTE>(d.music_vol);
    block[51] = static_cast<BYTE>(d.mic_vol);
    block[52] = static_cast<BYTE>(d.eff_vol);
    block[53] = static_cast<BYTE>(d.sub_vol + 30);
    block[54] = static_cast<BYTE>(d.center_directvol);
    block[55] = static_cast<BYTE>(d.center_effvol);
    Bytes out(PRESET_BLOCK_LEN);
    out[0] = static_cast<uint8_t>(p);
    std::copy(block, block + PRESET_BLOCK_LEN - 1, out.begin() + 1);
    return out;
}

// The preset-store chunk (index, effect block, 3 zero bytes, 16 name
// characters) into slot p of the unit's presets.
void StorePreset(CVxDATA& d, const Bytes& chunk)
{
    const int p = chunk[0];
    if (p >= PRESET_SLOTS)
        return;
    CVxDATA tmp = d;
    BYTE eff[EFFECT_RX_FIELD_LEN] = {};
    std::memcpy(eff, chunk.data() + 1, EFFECT_BLOCK_LEN);
    UnpackEffectBlockEx(tmp, eff);
    d.preset_type[p] = tmp.eff_type;
    d.preset_mix[p] = static_cast<BYTE>(tmp.eff_mix);
    std::memcpy(d.preset_subval[p], tmp.sub_val, sizeof(d.preset_subval[p]));
    for (int b = 1; b <= 4; ++b) {
        d.preset_eqgain[p][b] = static_cast<BYTE>(tmp.eff_eqgain[b]);
        d.preset_eqfreq[p][b] = static_cast<BYTE>(tmp.eff_eqfreq[b]);
    }
    char* name = d.preset_name_chs[p];
    std::memset(name, 0, sizeof(d.preset_name_chs[p]));
    std::memcpy(name, chunk.data() + 1 + EFFECT_BLOCK_LEN + 3, PRESET_NAME_LEN);
}

}  // namespace

void RegisterPresetHandlers(UnitEngine& e)
{
    // Recall preset p; the preset block follows the continue.
    e.Register(cmd::kPresetRecall, [](UnitState& u, const Frame& f, Script& s) {
        if (f.data.size() < 3 || f.data[2] >= PRESET_SLOTS)
            return false;
        const int p = f.data[2];
        u.model.preset_cur = p;
        u.model.InitEffData();
        s.steps.push_back(BlockStep([p](UnitState& u2) { return PresetRecallBlock(u2.model, p); }));
        return true;
    });
    // Store the PC's effect as a preset (one raw 81-byte chunk).
    e.Register(cmd::kPresetStore, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(AckStep());
        s.steps.push_back(
            AckStep([](UnitState& u, const Bytes& raw) { StorePreset(u.model, raw); }, PRESET_CHUNK_LEN));
        return true;
    });
    // The seven default presets, one chunk per continue, then an
    // acknowledgement.
    e.Register(cmd::kDefaultPresetsRead, [](UnitState&, const Frame&, Script& s) {
        for (int p = 0; p < kDefaultPresets; ++p) {
            s.steps.push_back(BlockStep([p](UnitState& u) {
                Bytes chunk(PRESET_CHUNK_LEN, 0);
                PackPresetChunk(u.model, p, LANG_CHS, chunk.data());
                return chunk;
            }));
        }
        s.steps.push_back(AckStep());
        return true;
    });
    // The seven default presets from the PC, one raw chunk each.
    e.Register(cmd::kDefaultPresetsWrite, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(StreamAckStep());
        for (int p = 0; p < kDefaultPresets; ++p) {
            s.steps.push_back(AckStep(
                [](UnitState& u, const Bytes& raw) {
                    if (raw[0] < PRESET_SLOTS)
                        UnpackPresetData(u.model, raw[0], LANG_CHS, raw.data() + 1);
                },
                PRESET_CHUNK_LEN));
        }
        return true;
    });
    // The effect start-up setting.
    e.Register(cmd::kStartupRead, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(BlockStep([](UnitState& u) {
            return u.ops.startupEffect.empty() ? PackEffectField(u.model) : u.ops.startupEffect;
        }));
        return true;
    });
    // The current effect becomes the start-up setting.
    e.Register(cmd::kStartupSave, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(
            AckStep([](UnitState& u, const Bytes&) { u.ops.startupEffect = PackEffectField(u.model); }));
        return true;
    });
    // The letter alone: the older preset update, nine raw 48-byte blocks.
    // Other frames of that letter the unit does not know.
    e.Register(cmd::kPresetUpdate, -1, [](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() != 1)
            return false;
        s.steps.push_back(StreamAckStep());
        for (int i = 0; i < 9; ++i) {
            s.steps.push_back(AckStep(
                [i](UnitState& u, const Bytes& raw) {
                    if (i == 0)
                        u.ops.presetUpdate.clear();
                    u.ops.presetUpdate.push_back(raw);
                },
                48));
        }
        return true;
    });
    // Old select, 00, new select: effect change; the new effect's 48-byte
    // block follows. Every other effect frame is an effect parameter message.
    e.Register(cmd::kEffect, -1, [&e](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() == 4 && f.data[2] == cmd::kEffectChange) {
            const uint8_t type = f.data[3];
            s.steps.push_back(BlockStep([type](UnitState& u) {
                u.model.eff_prevtype = u.model.eff_type;
                u.model.eff_type = type;
                BYTE eff[EFFECT_BLOCK_LEN];
                PackEffectBlock(u.model, eff);
                return Bytes(eff, eff + EFFECT_RX_LEN);
            }));
            return true;
        }
        const Bytes msg = f.data;
        Step commit;
        commit.reply = [&e, msg](UnitState&, const Bytes&) {
            e.ApplyParam(msg);
            return Bytes{ACK_BYTE};
        };
        s.steps.push_back(commit);
        return true;
    });
    // Direct EEPROM writes; a short write sends its data after
    // the unit's 'z'.
    auto eeprom = [](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() < 8)
            return false;
        const bool page = IsCommand(f.data.data(), cmd::kEepromPage);
        const int address = (f.data[3] << 8) | f.data[4];
        const size_t len = page ? 0 : f.data[2];
        if (page || len == 0) {
            s.steps.push_back(
                AckStep([address](UnitState& u, const Bytes&) { u.ops.eeprom[address] = Bytes(240, 0xFF); }));
            return true;
        }
        Step go;
        go.reply = [](UnitState&, const Bytes&) { return Bytes{ACK_APPLY}; };
        s.steps.push_back(go);
        s.steps.push_back(
            AckStep([address](UnitState& u, const Bytes& raw) { u.ops.eeprom[address] = raw; }, len));
        return true;
    };
    e.Register(cmd::kEepromWrite, eeprom);
    e.Register(cmd::kEepromPage, eeprom);
}

}  // namespace unitsim
