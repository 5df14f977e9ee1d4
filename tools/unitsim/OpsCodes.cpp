// The unit's code tables, display logo, configuration, panel lock and
// system-manager password.
#include "OpsBlocks.h"
#include "OpsState.h"

#include "DeviceBlocks.h"
#include "ParamIds.h"

#include <cstring>

namespace unitsim {

namespace {

using namespace ops;

// Four password characters as the unit compares them: blank padded.
std::string Password4(const Bytes& data, size_t from)
{
    // Data that ends early leaves blanks: "ab" at the end of a frame becomes "ab" and two blanks.
    std::string pw(4, ' ');
    for (size_t i = 0; i < 4 && from + i < data.size(); ++i)
        pw[i] = static_cast<char>(data[from + i]);
    return pw;
}

// Brings a stored password to the form Password4 gives, so the two compare equal: a stored "12"
// matches a frame carrying "12" and two blanks, and characters after the fourth do not count.
std::string Padded4(const std::string& s)
{
    std::string pw = s.substr(0, 4);
    pw.resize(4, ' ');
    return pw;
}

Bytes LogoBlock(const UnitState& u)
{
    // The logo lines the PC sent last as a parameter, else the unit's own.
    auto it = u.params.find(PARAM_LOGO);
    // A parameter shorter than a whole block is passed over in favour of the model's lines; a
    // longer one is cut to the block length.
    if (it != u.params.end() && it->second.size() >= static_cast<size_t>(LOGO_BLOCK_LEN))
        return Bytes(it->second.begin(), it->second.begin() + LOGO_BLOCK_LEN);
    Bytes b(LOGO_BLOCK_LEN, 0);
    PackLogoBlock(u.model, b.data());
    return b;
}

// Builds the two-byte answer of both system-manager operations. The accept function runs with the
// reply, not when the frame arrives.
Step SysmanAnswer(std::function<bool(UnitState&)> accept)
{
    Step s;
    s.isAck = false;
    s.reply = [accept](UnitState& u, const Bytes&) {
        // The refusal switch is tested first, so while it is set accept does not run and a
        // password change leaves the old password in place.
        const bool ok = !u.ops.refuseSysman && accept(u);
        return Bytes{ok ? ACK_ACCEPTED : kRefused, 0x00};
    };
    return s;
}

}  // namespace

// Each handler only queues steps and returns true; the unit's settings change later, inside the
// replies. A frame that is too short returns false before a step is queued, so it leaves the
// script and the settings as they were.
void RegisterCodeHandlers(UnitEngine& e)
{
    // Infrared codes written / read.
    e.Register(cmd::kIrWrite, [](UnitState&, const Frame&, Script& s) {
        // The first step acknowledges the command itself, the second takes the raw block and
        // acknowledges that; the other block writes here follow the same order.
        s.steps.push_back(AckStep());
        s.steps.push_back(AckStep(
            [](UnitState& u, const Bytes& raw) { std::memcpy(u.model.ir_code, raw.data(), CODE_TRAVEL); },
            IR_BLOCK_LEN));
        return true;
    });
    e.Register(cmd::kIrRead, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(
            BlockStep([](UnitState& u) { return Bytes(u.model.ir_code, u.model.ir_code + IR_BLOCK_LEN); }));
        return true;
    });
    // Serial codes written / read.
    e.Register(cmd::kCrsWrite, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(AckStep());
        s.steps.push_back(AckStep(
            [](UnitState& u, const Bytes& raw) {
                // The block holds the set bytes first and the codes right after them; the read
                // handler below joins them in the same order, and the two must stay in step.
                std::memcpy(u.model.crs_set, raw.data(), CRS_SET_LEN);
                std::memcpy(u.model.crs_code, raw.data() + CRS_SET_LEN, CODE_TRAVEL);
            },
            CRS_BLOCK_LEN));
        return true;
    });
    e.Register(cmd::kCrsRead, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(BlockStep([](UnitState& u) {
            Bytes b(u.model.crs_set, u.model.crs_set + CRS_SET_LEN);
            b.insert(b.end(), u.model.crs_code, u.model.crs_code + CODE_TRAVEL);
            return b;
        }));
        return true;
    });
    // The display logo.
    e.Register(cmd::kLogoRead, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(BlockStep([](UnitState& u) { return LogoBlock(u); }));
        return true;
    });
    // Configuration read / written.
    e.Register(cmd::kConfigRead, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(BlockStep([](UnitState& u) {
            Bytes b(CONFIG_BLOCK_LEN, 0);
            PackConfigBlock(u.model, b.data());
            return b;
        }));
        return true;
    });
    e.Register(cmd::kConfigWrite, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(AckStep());
        s.steps.push_back(
            AckStep([](UnitState& u, const Bytes& raw) { UnpackConfigBlock(u.model, raw.data()); },
                    CONFIG_BLOCK_LEN));
        return true;
    });
    // Lock the panel with the masks and password of the frame.
    e.Register(cmd::kLock, [](UnitState&, const Frame& f, Script& s) {
        // Bytes 2 and 3 are the masks and 4-7 the password, so 8 bytes is the least that can be
        // indexed.
        if (f.data.size() < 8)
            return false;
        // The step's reply runs after this handler has returned, so it keeps its own copy of the
        // data instead of a reference into the frame.
        const Bytes data = f.data;
        s.steps.push_back(AckStep([data](UnitState& u, const Bytes&) {
            u.locked = true;
            u.lockPassword = Password4(data, 4);
            u.model.mic_lockmask = data[2];
            u.model.music_lockmask = data[3];
        }));
        return true;
    });
    // Unlock; ACK_ACCEPTED when the password is the lock's.
    e.Register(cmd::kUnlock, [](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() < 8)
            return false;
        const std::string pw = Password4(f.data, 4);
        Step answer;
        // Built by hand because the answer byte varies, where AckStep has a fixed one. It is a
        // single byte, unlike the two of SysmanAnswer.
        answer.reply = [pw](UnitState& u, const Bytes&) {
            // A unit that is not locked accepts whatever password comes, unless refusal is
            // switched on. A refused attempt leaves the lock as it was.
            const bool ok = !u.ops.refuseUnlock && (!u.locked || pw == Padded4(u.lockPassword));
            if (ok)
                u.locked = false;
            return Bytes{ok ? ACK_ACCEPTED : kRefused};
        };
        s.steps.push_back(answer);
        return true;
    });
    // System-manager password check.
    e.Register(cmd::kSysManCheck, [](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() < 8)
            return false;
        const std::string pw = Password4(f.data, 4);
        s.steps.push_back(SysmanAnswer([pw](UnitState& u) { return pw == Padded4(u.sysmanPassword); }));
        return true;
    });
    // System-manager password change, old then new password.
    e.Register(cmd::kSysManChange, [](UnitState&, const Frame& f, Script& s) {
        // The old password sits in bytes 4-7 and the new one in 8-11, hence 12.
        if (f.data.size() < 12)
            return false;
        const std::string oldPw = Password4(f.data, 4);
        const std::string newPw = Password4(f.data, 8);
        s.steps.push_back(SysmanAnswer([oldPw, newPw](UnitState& u) {
            // The old password is compared before the new one is stored, so a mismatch changes
            // nothing.
            if (oldPw != Padded4(u.sysmanPassword))
                return false;
            u.sysmanPassword = newPw;
            return true;
        }));
        return true;
    });
}

}  // namespace unitsim
