// The effect-preset record file reader of the default effect-preset editor
// (".epf", 4,016 bytes), in both languages: a file is taken when it holds
// the 50 records and this model's trailer (built here, apart from the
// reader), else refused, leaving the data model as it was; a file that is
// taken leaves every loaded value in the range the reader limits it to and
// in the range table's rows (also once a slot is recalled as the effect) and
// parameters 48-50, the channel bytes and the other language's names
// as they were; the presets save and load again to the same presets and bytes.
#include "EffectChoice.h"
#include "EffectEqCodes.h"
#include "EffectPresetFile.h"
#include "FieldRanges.h"
#include "FuzzCheck.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "PresetSlotFile.h"

#include <cstdint>
#include <cstring>

using fuzzcheck::Check;

namespace {

// 50 records of 80 bytes, then the trailer.
constexpr qsizetype kTrailerAt = 50 * 80;
constexpr qsizetype kRecordFileLen = kTrailerAt + 16;

bool SameObject(const CVxDATA& a, const CVxDATA& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(CVxDATA)) == 0;
}

void CheckLoaded(const CVxDATA& before, const CVxDATA& d, fuzzcheck::PresetNames names,
                 fuzzcheck::PresetNames otherNames)
{
    for (int k = 0; k < epf::RECORD_COUNT; ++k) {
        // The effect type and the parameter rows are kept as the file holds
        // them (the unit's own presets use types and values past the sliders);
        // the range table bounds every row.
        Check(d.preset_mix[k] <= fuzzcheck::ExpectedRange(vxrange::Field::EffMix).max);
        fuzzcheck::CheckPresetRanges(d, k);
        for (int band = 1; band <= 3; ++band) {
            Check(d.preset_eqfreq[k][band] <= effect::EqFreqTop(band));
            Check(d.preset_eqgain[k][band] <= effect::kEqGainTop);
        }
        for (int p = 0; p < epf::RECORD_PARAM_COUNT; ++p)
            Check(fuzzcheck::In(d.preset_subval[k][p], fuzzcheck::ExpectedRange(vxrange::Field::SubVal, p)));
        Check(fuzzcheck::NameEnds((d.*names)[k], epf::RECORD_NAME_LEN));

        // What the file does not carry stays.
        for (int band : {0, 4}) {
            Check(d.preset_eqfreq[k][band] == before.preset_eqfreq[k][band]);
            Check(d.preset_eqgain[k][band] == before.preset_eqgain[k][band]);
        }
        for (int p = epf::RECORD_PARAM_COUNT; p < EFF_SUB_COUNT; ++p)
            Check(d.preset_subval[k][p] == before.preset_subval[k][p]);
        Check(std::memcmp(d.preset_chan[k], before.preset_chan[k], sizeof d.preset_chan[k]) == 0);
        Check(std::memcmp((d.*otherNames)[k], (before.*otherNames)[k], sizeof(d.*otherNames)[k]) == 0);
    }
}

void RunIn(const QByteArray& bytes, APPLANG lang, fuzzcheck::PresetNames names,
           fuzzcheck::PresetNames otherNames)
{
    // A fresh data model, made once: every input starts from it.
    static const CVxDATA before;
    CVxDATA a = before;
    // Taken when the 50 records and the trailer are there; a longer file may
    // still be refused for now (the reader takes only the exact length), and
    // once it is taken the same rule holds it.
    const bool good = bytes.size() >= kRecordFileLen &&
                      bytes.mid(kTrailerAt, 16) == fuzzcheck::ExpectedPresetTrailer(ModelName);
    const bool taken = epf::UnpackRecordFile(a, bytes);
    Check(taken ? good : !(good && bytes.size() == kRecordFileLen));
    if (!taken) {
        Check(SameObject(a, before));
        return;
    }
    CheckLoaded(before, a, names, otherNames);
    // The language changes the names only: one recall check is enough.
    if (lang == LANG_CHS)
        fuzzcheck::CheckRecalled(a);

    const QByteArray saved = epf::PackRecordFile(a);
    Check(saved.size() == epf::FILE_LEN);
    CVxDATA b = before;
    Check(epf::UnpackRecordFile(b, saved));
    for (int k = 0; k < epf::RECORD_COUNT; ++k)
        Check(fuzzcheck::SamePresetEffect(a, b, k, EFF_SUB_COUNT, names));
    Check(epf::PackRecordFile(b) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzcheck::RunInBothLanguages(data, size, RunIn);
}
