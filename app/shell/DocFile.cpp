/*
 * Turns a CVxDATA record into a flat run of bytes and back. DocArchive appends values to one byte
 * array, or takes them from it in sequence; apart from the tag nothing in the stream identifies a
 * field, so StoreDocData and LoadDocData must keep the same fields, widths and order. Loading sets
 * defaults, overlays the values read, tests for truncation and the tag, and only then limits the
 * values with ClampDocValues. The archive remembers a short read, which lets the loader run
 * straight through and test once at the end.
 */
#include "DocFile.h"

#include "FieldRanges.h"

#include <algorithm>
#include <cstring>

namespace {

enum : BYTE {
    SYSOPT1_EFFECT_INIT = 0x40,    // bit 6 of sysopt1
    SYSOPT2_REMOTE_RECALL = 0x80,  // bit 7 of sysopt2
};

// Highest device type that has a frame header.
constexpr int kMaxDeviceType = 6;

}  // namespace

void DocArchive::PutByte(uint8_t v)
{
    m_bytes.append(static_cast<char>(v));
}

// Writes the lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02
// 01, and -1 as four bytes FF.
void DocArchive::PutInt(int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        m_bytes.append(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void DocArchive::PutBytes(const void* p, int n)
{
    m_bytes.append(static_cast<const char*>(p), n);
}

uint8_t DocArchive::GetByte()
{
    if (m_pos + 1 > m_bytes.size()) {
        m_truncated = true;
        return 0;
    }
    return static_cast<uint8_t>(m_bytes[m_pos++]);
}

int32_t DocArchive::GetInt()
{
    // Four bytes or none: with two left, the value is 0 and the position jumps to the end, so that
    // a later GetByte cannot pick up the leftovers as another field.
    if (m_pos + 4 > m_bytes.size()) {
        m_truncated = true;
        m_pos = static_cast<int>(m_bytes.size());
        return 0;
    }
    uint32_t u = 0;
    // The step through uint8_t matters where char is signed: a byte 80 would otherwise widen to
    // FFFFFF80 and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_pos++])) << (8 * i);
    return static_cast<int32_t>(u);
}

void DocArchive::GetBytes(void* p, int n)
{
    if (m_pos + n > m_bytes.size()) {
        m_truncated = true;
        std::memset(p, 0, n);
        m_pos = static_cast<int>(m_bytes.size());
        return;
    }
    std::memcpy(p, m_bytes.constData() + m_pos, n);
    m_pos += n;
}

void StoreDocData(DocArchive& ar, const CVxDATA& d)
{
    ar.PutByte(d.dev_type);
    ar.PutByte(d.dev_addr);
    // Two constant bytes that the loader reads and drops; they keep the tag at offset 4.
    ar.PutByte(1);
    ar.PutByte(1);
    ar.PutBytes(kDocTag, 4);
    ar.PutByte(d.sysopt2);
    // The directory is written twice, here with 17 bytes of each name and at the end with 21. The
    // bytes are copied at fixed length without looking for a terminator, so each name buffer must
    // hold at least 21.
    for (int k = 0; k < MEM_COUNT; ++k) {
        ar.PutInt(d.mem_used[k]);
        ar.PutBytes(d.mem_name[k], DOC_MEMDIR1_NAME);
    }
    ar.PutByte(d.mem_spare);
    ar.PutInt(d.mem_cur);
    ar.PutInt(d.mic_vol);
    ar.PutInt(d.mic_initvol);
    ar.PutInt(d.mic_maxvol);
    ar.PutInt(d.mic_gate);
    ar.PutInt(d.eff_vol);
    ar.PutInt(d.eff_initvol);
    ar.PutInt(d.eff_maxvol);
    ar.PutByte(d.eff_type);
    ar.PutInt(d.eff_cursub);
    ar.PutInt(d.eff_mix);
    for (int i = 0; i < EFF_SUB_COUNT; ++i)
        ar.PutInt(d.sub_val[i]);
    ar.PutInt(d.fbk_level);
    ar.PutInt(d.music_vol);
    ar.PutInt(d.music_initvol);
    ar.PutInt(d.music_maxvol);
    ar.PutInt(d.sub_vol);
    ar.PutInt(d.sub_initvol);
    ar.PutInt(d.sub_maxvol);
    ar.PutInt(d.music_balance);
    ar.PutInt(d.p5515_b1);
    ar.PutInt(d.p5515_b2);
    ar.PutInt(d.music_gate);
    ar.PutInt(d.music_pitch);
    ar.PutInt(d.p55f3);
    ar.PutByte(d.sysopt1);
    ar.PutInt(d.center_initvol);
    ar.PutInt(d.center_maxvol);
    for (int i = 0; i < DOC_EFF_EQFREQ_ENTRIES; ++i)
        ar.PutInt(d.eff_eqfreq[i]);
    for (int k = 0; k < MEM_COUNT; ++k) {
        ar.PutInt(d.mem_used[k]);
        ar.PutBytes(d.mem_name[k], DOC_MEMDIR2_NAME);
    }
}

QByteArray StoreDocData(const CVxDATA& data)
{
    DocArchive ar;
    StoreDocData(ar, data);
    return ar.Bytes();
}

DocLoadResult LoadDocData(DocArchive& ar, CVxDATA& d)
{
    // Fields the file does not carry, such as sub_singvol, keep what InitData gives them.
    d.InitData();
    d.sysopt1 |= SYSOPT1_EFFECT_INIT;
    d.sysopt2 |= SYSOPT2_REMOTE_RECALL;

    const BYTE fileType = ar.GetByte();
    const BYTE fileAddr = ar.GetByte();
    ar.GetByte();
    ar.GetByte();
    char tag[4];
    ar.GetBytes(tag, 4);
    // The outcome is only noted here. An empty file also fails this comparison, but must be
    // reported as TooShort, so truncation is tested first below.
    const bool tagOk = std::memcmp(tag, kDocTag, 4) == 0;
    d.sysopt2 = ar.GetByte();

    // The memory directory travels in the file but is not loaded: the unit's
    // own directory is what counts.
    char skip[DOC_MEMDIR2_NAME];
    // The entries still have to be read to move the position on: 30 x (4 + 17) = 630 bytes. The
    // buffer has the longer name length and so serves both directories.
    for (int k = 0; k < MEM_COUNT; ++k) {
        ar.GetInt();
        ar.GetBytes(skip, DOC_MEMDIR1_NAME);
    }
    d.mem_spare = ar.GetByte();
    ar.GetInt();  // mem_cur keeps its default

    // Values are taken raw. The file holds mic_vol before mic_maxvol, so the limit is not yet
    // known when the value is read.
    d.mic_vol = ar.GetInt();
    d.mic_initvol = ar.GetInt();
    d.mic_maxvol = ar.GetInt();
    d.mic_gate = ar.GetInt();
    d.eff_vol = ar.GetInt();
    d.eff_initvol = ar.GetInt();
    d.eff_maxvol = ar.GetInt();
    d.eff_type = ar.GetByte();
    d.eff_cursub = ar.GetInt();
    d.eff_mix = ar.GetInt();
    for (int i = 0; i < EFF_SUB_COUNT; ++i)
        d.sub_val[i] = ar.GetInt();
    d.fbk_level = ar.GetInt();
    d.music_vol = ar.GetInt();
    d.music_initvol = ar.GetInt();
    d.music_maxvol = ar.GetInt();
    d.sub_vol = ar.GetInt();
    d.sub_initvol = ar.GetInt();
    d.sub_maxvol = ar.GetInt();
    d.music_balance = ar.GetInt();
    d.p5515_b1 = ar.GetInt();
    d.p5515_b2 = ar.GetInt();
    d.music_gate = ar.GetInt();
    d.music_pitch = ar.GetInt();
    d.p55f3 = ar.GetInt();
    d.sysopt1 = ar.GetByte();
    d.center_initvol = ar.GetInt();
    d.center_maxvol = ar.GetInt();
    for (int i = 0; i < DOC_EFF_EQFREQ_ENTRIES; ++i)
        d.eff_eqfreq[i] = ar.GetInt();
    for (int k = 0; k < MEM_COUNT; ++k) {
        ar.GetInt();
        ar.GetBytes(skip, DOC_MEMDIR2_NAME);
    }

    if (ar.Truncated())
        return DocLoadResult::TooShort;
    if (!tagOk)
        return DocLoadResult::WrongTag;

    // Only a type the link has a frame header for; the address goes with it.
    if (fileType <= kMaxDeviceType) {
        // Types 0 to 6 get here. With type 9, both the type and the address stay at their
        // defaults, never a mix of file and default.
        d.dev_type = fileType;
        d.dev_addr = fileAddr;
    }
    ClampDocValues(d);
    return DocLoadResult::Ok;
}

DocLoadResult LoadDocData(const QByteArray& bytes, CVxDATA& data)
{
    DocArchive ar(bytes);
    return LoadDocData(ar, data);
}

// Works in place and runs the groups in a different order from the file, which puts each maximum
// after its volumes. ClampIn receives the whole record, so a maximum moved below its volumes would
// bound them by a value not yet limited.
void ClampDocValues(CVxDATA& d)
{
    using vxrange::Clamp;
    using vxrange::ClampIn;
    using F = vxrange::Field;
    // Each maximum before the values it bounds.
    d.mic_maxvol = Clamp(F::MicMaxVol, d.mic_maxvol);
    d.mic_vol = ClampIn(d, F::MicVol, d.mic_vol);
    d.mic_initvol = ClampIn(d, F::MicInitVol, d.mic_initvol);
    d.mic_gate = Clamp(F::MicGate, d.mic_gate);
    d.eff_maxvol = Clamp(F::EffMaxVol, d.eff_maxvol);
    d.eff_vol = ClampIn(d, F::EffVol, d.eff_vol);
    d.eff_initvol = ClampIn(d, F::EffInitVol, d.eff_initvol);
    d.eff_cursub = Clamp(F::EffCurSub, d.eff_cursub);
    d.eff_mix = Clamp(F::EffMix, d.eff_mix);
    for (int i = 0; i < EFF_SUB_COUNT; ++i)
        d.sub_val[i] = Clamp(F::SubVal, d.sub_val[i], i);
    d.fbk_level = Clamp(F::FbkLevel, d.fbk_level);
    d.music_maxvol = Clamp(F::MusicMaxVol, d.music_maxvol);
    d.music_vol = ClampIn(d, F::MusicVol, d.music_vol);
    d.music_initvol = ClampIn(d, F::MusicInitVol, d.music_initvol);
    d.sub_maxvol = Clamp(F::SubMaxVol, d.sub_maxvol);
    d.sub_vol = ClampIn(d, F::SubVol, d.sub_vol);
    d.sub_initvol = ClampIn(d, F::SubInitVol, d.sub_initvol);
    // Not in the file, but under a maximum that is: a lowered maximum
    // brings them down with it.
    d.sub_singvol = ClampIn(d, F::SubSingVol, d.sub_singvol);
    d.sub_discvol = ClampIn(d, F::SubDiscVol, d.sub_discvol);
    d.music_balance = Clamp(F::MusicBalance, d.music_balance);
    d.p5515_b1 = Clamp(F::P5515B1, d.p5515_b1);
    d.p5515_b2 = Clamp(F::P5515B2, d.p5515_b2);
    d.music_gate = Clamp(F::MusicGate, d.music_gate);
    d.music_pitch = Clamp(F::MusicPitch, d.music_pitch);
    d.p55f3 = Clamp(F::P55F3, d.p55f3);
    // The file stores these two the other way round.
    d.center_maxvol = Clamp(F::CenterMaxVol, d.center_maxvol);
    d.center_initvol = ClampIn(d, F::CenterInitVol, d.center_initvol);
    // The file carries entries 0..3: 1..3 are bands 1..3 (band 4 is not in
    // the file), entry 0 is unused and keeps 0.
    for (int i = 0; i < DOC_EFF_EQFREQ_ENTRIES; ++i)
        d.eff_eqfreq[i] = Clamp(F::EffEqFreq, d.eff_eqfreq[i], i);
}
