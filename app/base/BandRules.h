// The band editor's rules, free of widgets: which bandwidth codes and
// frequency indexes a band of each type takes under the model's bandwidth
// rule. Every handler of the channel pages (type list, faders, curve) asks
// here, so a rule is written once.
#pragma once

#include "ModelProfile.h"

// Frequency indexes of the editor's ranges: 19.7 Hz, 1.0 kHz, 20.2 kHz.
enum : int {
    FREQ_INDEX_LOW = 35,
    FREQ_INDEX_KHZ = 238,
    FREQ_INDEX_TOP = 394
};

namespace bandrule {

// Under the rule by filter type a shelf is never narrower than this code.
inline constexpr int kShelfBwCodeMin = 14;

// The frequency indexes a band of one type may take, with the captions
// shown at the ends of the frequency fader.
struct FreqRange {
    int min;
    int max;
    const char* minText;
    const char* maxText;
};

// A high shelf keeps to 1 kHz and above, a low shelf to 1 kHz and below;
// every other type spans the editor's whole range.
FreqRange FreqRangeOf(int type);
// The index a band keeps when its type changes to `type`: one outside the
// new type's range goes to 1 kHz.
int FreqAfterTypeChange(int type, int index);

// Lowest bandwidth code a band of `type` takes (the highest is BW_CODE_MAX).
int BwCodeMin(BandWidthRule rule, int type);
// Whether the bandwidth fader and edit apply to a band of `type`: every band
// that is not flat under the rule by filter type, else only a PEQ band.
bool BandwidthApplies(BandWidthRule rule, int type);
// The code a band is shown with under the rule by filter type: a shelf or
// PEQ code brought into its type's range, any other kept.
int ShownBwCode(int type, int code);
// The code a band keeps when its type changes to `type`: under the rule by
// filter type one outside the new type's range goes to its lowest code.
int BwCodeAfterTypeChange(BandWidthRule rule, int type, int code);
// The code the bandwidth fader's position `pos` gives a band of `type`.
int BwCodeFromFader(BandWidthRule rule, int type, int pos);

}  // namespace bandrule
