// The effect-preset slot file reader of the memory manager (".epf", 15,116
// bytes), in both languages: a file is taken exactly when it is long enough
// and its trailer is this model's (built here, apart from the readers);
// every value it loads is within the range table's rows and the data model's
// own limits, also once a slot is recalled as the effect; the
// slots save and load again to the same slots and bytes, and the record-file
// reader refuses the file.
#include "DeviceBlocks.h"
#include "EffectChoice.h"
#include "EffectPresetFile.h"
#include "FieldRanges.h"
#include "FuzzCheck.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "PresetSlotFile.h"

#include <cstdint>
#include <cstring>

using fuzzcheck::Check;
using vxrange::Field;

namespace {

void CheckLoaded(const CVxDATA& d, fuzzcheck::PresetNames names)
{
    for (int k = 0; k < PRESET_SLOTS; ++k) {
        // The effect type and the parameter rows are kept as the file holds
        // them (the unit's own presets use types and values past the sliders);
        // the range table bounds every row.
        Check(fuzzcheck::In(d.preset_mix[k], fuzzcheck::ExpectedRange(Field::EffMix)));
        for (int band = 1; band <= 4; ++band) {
            Check(fuzzcheck::In(d.preset_eqfreq[k][band], fuzzcheck::ExpectedRange(Field::EffEqFreq, band)));
            Check(fuzzcheck::In(d.preset_eqgain[k][band], fuzzcheck::ExpectedRange(Field::EffEqGain, band)));
        }
        for (int p = 0; p < EFF_SUB_COUNT; ++p) {
            Check(fuzzcheck::In(d.preset_subval[k][p], fuzzcheck::ExpectedRange(Field::SubVal, p)));
        }
        Check(fuzzcheck::NameEnds((d.*names)[k], PRESET_NAME_LEN));
        fuzzcheck::CheckPresetRanges(d, k);
    }
}

void RunIn(const QByteArray& bytes, APPLANG lang, fuzzcheck::PresetNames names, fuzzcheck::PresetNames)
{
    // A fresh data model, made once: every input starts from it.
    static const CVxDATA fresh;

    // 50 slots of 302 bytes, then the trailer: taken when the trailer is there.
    const bool good = bytes.size() >= 50 * 302 + 16 &&
                      bytes.mid(50 * 302, 16) == fuzzcheck::ExpectedPresetTrailer(ModelName);
    Check(IsPresetSlotFile(bytes, ModelName) == good);
    if (!good)
        return;
    // The record-file reader refuses it unless it also carries a record
    // file's trailer.
    if (bytes.mid(50 * 80, 16) != fuzzcheck::ExpectedPresetTrailer(ModelName)) {
        CVxDATA probe = fresh;
        Check(!epf::UnpackRecordFile(probe, bytes));
    }

    CVxDATA a = fresh;
    LoadPresetSlotFile(bytes, a);
    CheckLoaded(a, names);
    // The language changes the names only: one recall check is enough.
    if (lang == LANG_CHS)
        fuzzcheck::CheckRecalled(a);

    const QByteArray saved = BuildPresetSlotFile(a, ModelName);
    Check(saved.size() == SLOTFILE_SIZE && IsPresetSlotFile(saved, ModelName));
    CVxDATA b = fresh;
    LoadPresetSlotFile(saved, b);
    for (int k = 0; k < PRESET_SLOTS; ++k) {
        Check(fuzzcheck::SamePresetEffect(a, b, k, EFF_SUB_COUNT, names));
        Check(std::memcmp(a.preset_chan[k], b.preset_chan[k], sizeof a.preset_chan[k]) == 0);
    }
    Check(BuildPresetSlotFile(b, ModelName) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzcheck::RunInBothLanguages(data, size, RunIn);
}
