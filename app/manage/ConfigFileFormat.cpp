/*
 * Converts between a 48-byte settings block and its 128-byte file image, and takes a block into
 * the document. KeptConfigBlock packs the document's values back into a block, so it must run
 * after TakeConfigBlock has stored and limited them. ClampVolumesToMaxima also belongs after the
 * take, because it compares the current volumes with the new maxima.
 */
#include "ConfigFileFormat.h"

#include "ConfigFields.h"
#include "PanelCodes.h"
#include "ParamIds.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes 1 to 26 of the block carry the settings; the others are fixed
// values or unused.
constexpr int kFirstSettingByte = 1;
constexpr int kLastSettingByte = 26;

struct VolumePair {
    int CVxDATA::*current;
    int CVxDATA::*maximum;
    int paramId;
};

constexpr VolumePair kVolumePairs[] = {
    {&CVxDATA::mic_vol, &CVxDATA::mic_maxvol, PARAM_MIC_VOLUME},
    {&CVxDATA::eff_vol, &CVxDATA::eff_maxvol, PARAM_EFFECT_VOLUME},
    {&CVxDATA::sub_vol, &CVxDATA::sub_maxvol, PARAM_SUB_VOLUME},
    {&CVxDATA::music_vol, &CVxDATA::music_maxvol, PARAM_MUSIC_VOLUME},
    {&CVxDATA::center_directvol, &CVxDATA::center_maxvol, PARAM_CENTER_DIRECT_VOLUME},
};

bool TagAt(const QByteArray& bytes, int at)
{
    return std::memcmp(bytes.constData() + at, kCgfTag, CGF_TAG_CHECKED) == 0;
}

}  // namespace

QByteArray BuildConfigImage(const ConfigBlock& block)
{
    QByteArray image(CGF_FILE_LEN, '\0');
    std::memcpy(image.data(), kCgfTag, CGF_TAG_LEN);
    std::memcpy(image.data() + CGF_BLOCK_AT, block.data(), CGF_BLOCK_LEN);
    std::memcpy(image.data() + CGF_TAIL_TAG_AT, kCgfTag, CGF_TAG_LEN);
    return image;
}

bool ParseConfigImage(const QByteArray& bytes, ConfigBlock& block)
{
    // The size test comes first so that neither tag comparison reads past the end. On failure the
    // caller's block is left untouched.
    if (bytes.size() < CGF_FILE_LEN || !TagAt(bytes, 0) || !TagAt(bytes, CGF_TAIL_TAG_AT))
        return false;
    std::memcpy(block.data(), bytes.constData() + CGF_BLOCK_AT, CGF_BLOCK_LEN);
    return true;
}

void ClampVolumesToMaxima(CVxDATA& d)
{
    for (const VolumePair& p : kVolumePairs) {
        if (d.*p.current > d.*p.maximum) {
            d.*p.current = d.*p.maximum;
            d.SendParam(p.paramId, 0);
        }
    }
}

int CurrentVolumeParam(int CVxDATA::*current)
{
    for (const VolumePair& p : kVolumePairs)
        if (p.current == current)
            return p.paramId;
    return 0;
}

void TakeConfigBlock(CVxDATA& d, const ConfigBlock& block)
{
    // Saved before Buf2Config overwrites music_lockedit; on a locked panel this bit is put back,
    // while the file's other lock bits stay.
    const BYTE autoLock = d.music_lockedit & vxlock::MUSIC_AUTO_LOCK;
    d.Buf2Config(block.data());
    if (!d.unlocked)
        d.music_lockedit = static_cast<BYTE>((d.music_lockedit & ~vxlock::MUSIC_AUTO_LOCK) | autoLock);
    ClampConfigRanges(d);
}

ConfigBlock KeptConfigBlock(const CVxDATA& kept, const ConfigBlock& file)
{
    ConfigBlock packed{};
    kept.Config2Buf(packed.data());
    ConfigBlock out = file;
    // The end of the copy is exclusive, hence the + 1: bytes 1 to 26 come from the document, while
    // byte 0 and bytes 27 to 47 stay as in the file.
    std::copy(packed.begin() + kFirstSettingByte, packed.begin() + kLastSettingByte + 1,
              out.begin() + kFirstSettingByte);
    return out;
}

void ApplyConfigBlock(CVxDATA& d, const ConfigBlock& block)
{
    TakeConfigBlock(d, block);
    ClampVolumesToMaxima(d);
}
