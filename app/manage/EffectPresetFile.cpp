/*
 * Converts the preset slots of the data model to a fixed-size byte image and back. Packing fills a
 * zeroed buffer record by record and closes it with the trailer; unpacking tests the size and a
 * freshly built trailer before its first write, so a refused file leaves the data as it was. Both
 * directions pick the name table by ver_lang at the time of the call, so names packed under one
 * language and unpacked under the other land in the other table.
 */
#include "EffectPresetFile.h"

#include "EffectEqCodes.h"
#include "FieldRanges.h"
#include "Sonlink.h"
#include "ModelProfile.h"

#include <algorithm>
#include <cstring>

namespace epf {

namespace {

char (*NameTable(CVxDATA& d))[30]
{
    return ver_lang == LANG_ENG ? d.preset_name_eng : d.preset_name_chs;
}

const char (*NameTable(const CVxDATA& d))[30]
{
    return ver_lang == LANG_ENG ? d.preset_name_eng : d.preset_name_chs;
}

}  // namespace

QByteArray PresetFileTrailer(const char* modelName)
{
    static const char kTail[TRAILER_LEN + 1] = " DEFAULT EFFECT";  // 15 characters and the NUL
    // The cap keeps the tail's length from going below zero: a 6-character name is followed by 10
    // tail bytes, an empty one by all 16 with the NUL, and one of 16 or more by none.
    const int l = static_cast<int>(strnlen(modelName, TRAILER_LEN));
    QByteArray t(modelName, l);
    t.append(kTail, TRAILER_LEN - l);
    return t;
}

QByteArray PresetFileTrailer()
{
    return PresetFileTrailer(ModelName);
}

QByteArray PackRecordFile(const CVxDATA& d)
{
    QByteArray out(FILE_LEN, '\0');
    auto* b = reinterpret_cast<unsigned char*>(out.data());
    const auto names = NameTable(d);
    for (int k = 0; k < RECORD_COUNT; ++k) {
        unsigned char* r = b + RECORD_LEN * k;
        r[0] = d.preset_type[k];
        r[1] = d.preset_mix[k];
        for (int band = 1; band <= 3; ++band) {
            r[2 * band] = d.preset_eqfreq[k][band];
            r[2 * band + 1] = d.preset_eqgain[k][band];
        }
        // A shorter name leaves the zeros of the fill behind it; one of 22 bytes or more fills the
        // field with no NUL, which is why unpacking sets its own.
        std::memcpy(r + RECORD_NAME, names[k], strnlen(names[k], RECORD_NAME_LEN));
        r[30] = 0;
        r[RECORD_INDEX] = static_cast<unsigned char>(k);
        for (int p = 0; p < RECORD_PARAM_COUNT; ++p)
            r[RECORD_PARAMS + p] = static_cast<unsigned char>(d.preset_subval[k][p] & 0xFF);
    }
    const QByteArray trailer = PresetFileTrailer();
    std::memcpy(b + TRAILER_OFFSET, trailer.constData(), TRAILER_LEN);
    return out;
}

bool UnpackRecordFile(CVxDATA& d, const QByteArray& bytes)
{
    if (bytes.size() != FILE_LEN || bytes.mid(TRAILER_OFFSET, TRAILER_LEN) != PresetFileTrailer())
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    auto names = NameTable(d);
    for (int k = 0; k < RECORD_COUNT; ++k) {
        const unsigned char* r = b + RECORD_LEN * k;
        // Every select byte names an effect (the factory presets use reverb
        // types beyond the named ones).
        d.preset_type[k] = r[0];
        d.preset_mix[k] = static_cast<BYTE>(vxrange::Clamp(vxrange::Field::EffMix, r[1]));
        for (int band = 1; band <= 3; ++band) {
            d.preset_eqfreq[k][band] = static_cast<BYTE>(std::min<int>(r[2 * band], effect::EqFreqTop(band)));
            d.preset_eqgain[k][band] = static_cast<BYTE>(std::min<int>(r[2 * band + 1], effect::kEqGainTop));
        }
        // Clears the whole 30-byte entry, so nothing of a longer earlier name stays behind.
        std::memset(names[k], 0, sizeof names[k]);
        std::memcpy(names[k], r + RECORD_NAME, RECORD_NAME_LEN);
        names[k][RECORD_NAME_LEN] = '\0';
        // A volume above seven bits would spill into its phase bit on the
        // way to the unit; other rows keep their byte, as the factory
        // presets' values beyond the slider ranges do.
        for (int p = 0; p < RECORD_PARAM_COUNT; ++p)
            d.preset_subval[k][p] = vxrange::Clamp(vxrange::Field::SubVal, r[RECORD_PARAMS + p], p);
    }
    return true;
}

}  // namespace epf
