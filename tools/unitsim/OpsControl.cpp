// Control lines of the device operations, so tests can put the unit into a
// known state and read back what it holds:
//
//   memory K                   MEM <hex image> (250 bytes, or 2 when empty)
//   ops get NAME [ARG]         HEX <hex>; NAME: ir, crs, logo, config, startup,
//                              dsp, current, effect, preset P, eeprom ADDR,
//                              presetupdate (one HEX line per block)
//   ops put NAME [ARG] HEX     memory K, ir, crs, logo, config, startup,
//                              current (sent as is, out-of-range values too),
//                              dsp, effect (extended 58-byte form)
//   ops state                  locked=, lockpw=<hex>, mic_lockmask=,
//                              music_lockmask=, sysmanpw=
//   set refuse_unlock 0|1      set refuse_sysman 0|1     set sysman_password PW
#include "OpsBlocks.h"
#include "OpsState.h"

#include "DeviceBlocks.h"
#include "ParamIds.h"

#include <cstdlib>
#include <cstring>

namespace unitsim {

// Gives each memory a valid 2-byte image before the handlers can be used, since the file read
// writes the index byte into the image without testing its length. Memory 3, for example, starts
// as 03 00. Memories set before this call are lost.
void RegisterOpsHandlers(UnitEngine& e)
{
    // An empty memory's image carries its own index like any other.
    for (int k = 0; k < MEM_COUNT; ++k)
        e.state.memories[k] = Bytes{static_cast<uint8_t>(k), 0x00};
    RegisterMemoryHandlers(e);
    RegisterPresetHandlers(e);
    RegisterCodeHandlers(e);
}

// Returns false for a key it does not know and changes nothing then. The switches go through atoi,
// so text that is not a number turns them off.
bool OpsSetting(UnitEngine& e, const std::string& key, const std::string& value)
{
    if (key == "refuse_unlock")
        e.state.ops.refuseUnlock = std::atoi(value.c_str()) != 0;
    else if (key == "refuse_sysman")
        e.state.ops.refuseSysman = std::atoi(value.c_str()) != 0;
    else if (key == "sysman_password")
        e.state.sysmanPassword = value;
    else
        return false;
    return true;
}

namespace {

// Collects the bytes in b and adds them as one HEX line at the end. On false nothing has been
// added to out, and OpsControl puts the error line there.
bool Get(UnitEngine& e, const std::string& name, std::istream& in, std::vector<std::string>& out)
{
    UnitState& u = e.state;
    CVxDATA& d = u.model;
    Bytes b;
    if (name == "ir") {
        b.assign(d.ir_code, d.ir_code + IR_BLOCK_LEN);
    } else if (name == "crs") {
        b.assign(d.crs_set, d.crs_set + CRS_SET_LEN);
        b.insert(b.end(), d.crs_code, d.crs_code + CODE_TRAVEL);
    } else if (name == "logo") {
        b.resize(LOGO_BLOCK_LEN);
        auto it = u.params.find(PARAM_LOGO);
        // The same choice as LogoBlock makes for the PC, so a test sees the logo the unit would
        // send.
        if (it != u.params.end() && it->second.size() >= static_cast<size_t>(LOGO_BLOCK_LEN))
            b.assign(it->second.begin(), it->second.begin() + LOGO_BLOCK_LEN);
        else
            PackLogoBlock(d, b.data());
    } else if (name == "config") {
        b.resize(CONFIG_BLOCK_LEN);
        PackConfigBlock(d, b.data());
    } else if (name == "startup") {
        // Without a startup effect put by a test, the current effect stands in for it, in the same
        // 64-byte field.
        b = u.ops.startupEffect.empty() ? ops::PackEffectField(d) : u.ops.startupEffect;
    } else if (name == "dsp") {
        b = ops::PackDsp(d);
    } else if (name == "current") {
        b = ops::PackCurrentState(u);
    } else if (name == "effect") {
        b.resize(EFFECT_BLOCK_LEN);
        // This is the plain block, while "ops put effect" takes the extended form.
        PackEffectBlock(d, b.data());
    } else if (name == "preset") {
        // A missing argument leaves -1 in place, which the range check refuses.
        int p = -1;
        in >> p;
        if (p < 0 || p >= PRESET_SLOTS)
            return false;
        b.resize(PRESET_BLOCK_LEN);
        PackPresetBlock(d, p, LANG_CHS, b.data());
    } else if (name == "eeprom") {
        int address = -1;
        in >> address;
        // Looked up with find so that asking for an unknown address does not create an entry for
        // it.
        auto it = u.ops.eeprom.find(address);
        if (it == u.ops.eeprom.end())
            return false;
        b = it->second;
    } else if (name == "presetupdate") {
        // Answers for itself because it may give several lines, or none when no block was
        // recorded; both count as success.
        for (const Bytes& block : u.ops.presetUpdate)
            out.push_back("HEX " + Hex(block));
        return true;
    } else {
        return false;
    }
    out.push_back("HEX " + Hex(b));
    return true;
}

// A known name with too few bytes fails its own condition, falls through the chain to the last
// branch and returns false, with the unit unchanged.
bool Put(UnitEngine& e, const std::string& name, std::istream& in)
{
    UnitState& u = e.state;
    CVxDATA& d = u.model;
    int arg = -1;
    // Only a memory has a number ahead of its hex; for the other names the next word is already
    // the data.
    if (name == "memory")
        in >> arg;
    std::string hex;
    in >> hex;
    const Bytes b = FromHex(hex);
    // A minimum, not an exact length: surplus bytes are ignored.
    auto need = [&b](int n) { return b.size() >= static_cast<size_t>(n); };
    if (name == "memory") {
        // Images must have one of the two exact sizes, because other code tells used from empty by
        // length and reads a used image at fixed offsets. The index byte is stored as given, even
        // if it differs from arg.
        if (arg < 0 || arg >= MEM_COUNT || !(b.size() == 2 || b.size() == MEM_IMAGE_LEN))
            return false;
        u.memories[arg] = b;
    } else if (name == "ir" && need(IR_BLOCK_LEN)) {
        std::memcpy(d.ir_code, b.data(), IR_BLOCK_LEN);
    } else if (name == "crs" && need(CRS_BLOCK_LEN)) {
        std::memcpy(d.crs_set, b.data(), CRS_SET_LEN);
        std::memcpy(d.crs_code, b.data() + CRS_SET_LEN, CODE_TRAVEL);
    } else if (name == "logo" && need(LOGO_BLOCK_LEN)) {
        // Stored as the parameter, which wins over the model's own logo lines when the logo is
        // read.
        u.params[PARAM_LOGO] = Bytes(b.begin(), b.begin() + LOGO_BLOCK_LEN);
    } else if (name == "config" && need(CONFIG_BLOCK_LEN)) {
        UnpackConfigBlock(d, b.data());
    } else if (name == "startup" && need(EFFECT_RX_FIELD_LEN)) {
        u.ops.startupEffect = Bytes(b.begin(), b.begin() + EFFECT_RX_FIELD_LEN);
    } else if (name == "current") {
        // Taken at whatever length it has; an empty one makes PackCurrentState pack from the
        // settings again.
        u.ops.currentOverride = b;
    } else if (name == "dsp" && need(DSP_BLOCK_LEN)) {
        UnpackDspBlock(d, b.data());
    } else if (name == "effect" && need(EFFECT_RX_EX_LEN)) {
        UnpackEffectBlockEx(d, b.data());
    } else {
        return false;
    }
    return true;
}

}  // namespace

// False means the command belongs to someone else. True means it was handled here, even when the
// answer is an ERROR line.
bool OpsControl(UnitEngine& e, const std::string& cmd, std::istream& in, std::vector<std::string>& out)
{
    if (cmd == "memory") {
        int k = -1;
        in >> k;
        if (k < 0 || k >= MEM_COUNT)
            out.push_back("ERROR no such memory");
        else
            out.push_back("MEM " + Hex(e.state.memories[k]));
        return true;
    }
    if (cmd != "ops")
        return false;
    // Missing words stay empty, so a bare "ops" ends in the unknown command answer.
    std::string verb, name;
    in >> verb >> name;
    if (verb == "get") {
        if (!Get(e, name, in, out))
            out.push_back("ERROR unknown");
    } else if (verb == "put") {
        out.push_back(Put(e, name, in) ? "OK" : "ERROR bad value");
    } else if (verb == "state") {
        const UnitState& u = e.state;
        out.push_back("locked=" + std::to_string(u.locked ? 1 : 0));
        // In hex because the password is padded with blanks and may hold bytes that do not print;
        // the system-manager password below is written as it is.
        out.push_back("lockpw=" + Hex(Bytes(u.lockPassword.begin(), u.lockPassword.end())));
        out.push_back("mic_lockmask=" + std::to_string(u.model.mic_lockmask));
        out.push_back("music_lockmask=" + std::to_string(u.model.music_lockmask));
        out.push_back("sysmanpw=" + u.sysmanPassword);
    } else {
        out.push_back("ERROR unknown command");
    }
    return true;
}

}  // namespace unitsim
