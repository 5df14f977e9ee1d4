/*
 * Turns the simulated unit's settings into the byte blocks it sends, and builds the script steps
 * that carry them. A step holds a reply function, so its bytes reflect the settings at the moment
 * the reply runs, not when the step was built. PackCurrentState embeds the leading part of
 * PackEffectField, which itself extends the plain effect block. MemoryName reads at fixed offsets,
 * so MemoryUsed has to be asked first.
 */
#include "OpsBlocks.h"

#include "DeviceBlocks.h"

#include <algorithm>

namespace unitsim::ops {

Step AckStep(std::function<void(UnitState&, const Bytes&)> effect, size_t rawLen)
{
    Step s;
    s.rawLen = rawLen;
    s.reply = [effect](UnitState& u, const Bytes& raw) {
        if (effect)
            effect(u, raw);
        return Bytes{ACK_BYTE};
    };
    return s;
}

Step BlockStep(std::function<Bytes(UnitState&)> make)
{
    Step s;
    s.isAck = false;
    s.reply = [make](UnitState& u, const Bytes&) { return make(u); };
    return s;
}

Step StreamAckStep()
{
    Step s;
    s.isAck = false;
    s.reply = [](UnitState&, const Bytes&) { return Bytes(std::begin(ACK_STREAM), std::end(ACK_STREAM)); };
    return s;
}

Bytes PackCurrentState(const UnitState& u)
{
    // An override goes out whole, at its own length, and hides later settings changes until it is
    // emptied.
    if (!u.ops.currentOverride.empty())
        return u.ops.currentOverride;
    const CVxDATA& d = u.model;
    Bytes b(CURRENT_BLOCK_LEN, 0);
    auto put = [&b](int i, int v) { b[static_cast<size_t>(i)] = static_cast<uint8_t>(v); };
    put(0, d.eff_vol);
    put(1, d.mic_vol);
    put(2, d.center_directvol);
    // The sub levels travel with 30 added so that negative ones fit a byte: -30 goes out as 0, -5
    // as 25.
    put(3, d.sub_vol + 30);
    put(4, d.music_vol);
    put(5, d.music_pitch);
    put(46, d.p5314);
    put(47, d.center_effvol);
    put(48, d.mic_hpf);
    put(49, d.music_lowcut);
    put(50, d.mic_lockmask);
    put(51, d.music_lockmask);
    put(52, (d.sysopt1 & 0x7F) | (d.exc_on ? 0x80 : 0));
    // Bits 0-2, 4 and 5 are cleared because music_line, oper_mode and the lock supply them. With
    // sysopt2 0xFF and music_line 2 the byte is 0xCA, and 0xFA once oper_mode is 0 and the unit is
    // locked.
    int opt2 = (d.sysopt2 & ~0x37) | (d.music_line & 0x07);
    if (!d.oper_mode)
        opt2 |= 0x10;
    if (u.locked)
        opt2 |= 0x20;
    put(53, opt2);
    put(54, d.p5515_b1);
    put(55, d.p5515_b2);
    put(56, d.music_balance);
    put(57, d.p55f3);
    put(58, d.sub_singvol + 30);
    put(59, d.sub_discvol + 30);
    put(60, d.music_gate);
    put(61, d.music_initvol);
    put(62, d.music_maxvol);
    put(63, d.sub_initvol + 30);
    put(64, d.sub_maxvol + 30);
    put(65, d.mic_gate);
    put(66, d.mic_initvol);
    put(67, d.mic_maxvol);
    put(68, d.eff_initvol);
    put(69, d.eff_maxvol);
    put(70, d.music_delay);
    put(72, d.center_initvol);
    put(73, d.center_maxvol);
    put(74, d.exc_threshold);
    put(75, d.exc_intensity);
    put(76, d.exc_limit);
    put(77, d.exc_attack);
    put(78, d.exc_release);
    put(80, d.p5517_b2);
    put(81, d.p5517_b1);
    put(82, d.p5515_b3);
    put(83, d.p5517_b3);
    const Bytes eff = PackEffectField(d);
    std::copy(eff.begin(), eff.begin() + EFFECT_RX_EX_LEN, b.begin() + CURRENT_EFFECT_OFFSET);
    return b;
}

Bytes PackDsp(const CVxDATA& d)
{
    Bytes b(DSP_BLOCK_LEN, 0);
    PackDspPart1(d, b.data());
    PackDspPart2(d, b.data() + DSP_PART2_OFFSET);
    PackDspPart3(d, b.data() + DSP_PART3_OFFSET);
    return b;
}

Bytes PackEffectField(const CVxDATA& d)
{
    Bytes b(EFFECT_RX_FIELD_LEN, 0);
    BYTE eff[EFFECT_BLOCK_LEN];
    PackEffectBlock(d, eff);
    std::copy(eff, eff + 48, b.begin());
    // These ten bytes fill 48-57, with b2 ahead of b1; the last 6 of the 64 stay zero.
    const int chan[] = {0xAA,       d.music_delay, d.music_balance, d.p5515_b2, d.p5515_b1,
                        d.p5515_b3, d.p5517_b2,    d.p5517_b1,      d.p5517_b3, d.p55f3};
    for (int i = 0; i < 10; ++i)
        b[static_cast<size_t>(48 + i)] = static_cast<uint8_t>(chan[i]);
    return b;
}

bool MemoryUsed(const Bytes& image)
{
    // The length is tested first, so a 2-byte image counts as empty whatever its flag says.
    return image.size() >= static_cast<size_t>(MEM_IMAGE_LEN) && image[MEMREC_USED] != 0;
}

Bytes MemoryName(const Bytes& image)
{
    // Sized first: appending to an empty vector trips a false overflow
    // warning in g++ 12 at -O3.
    Bytes name(20);
    std::copy_n(image.begin() + MEMREC_NAME_LO, 10, name.begin());
    std::copy_n(image.begin() + MEMREC_NAME_HI, 10, name.begin() + 10);
    return name;
}

}  // namespace unitsim::ops
