#include "SubDelayUnits.h"

#include <algorithm>
#include <cmath>

namespace {

// One sample at 48 kHz lasts 0.02083333 ms; sound travels 0.00717556 m,
// or 0.02354166 ft, in that time.
constexpr double kSampleMs = 0.02083333;
constexpr double kMetresPerSample = 0.00717556;
constexpr double kFeetPerSample = 0.02354166;
constexpr double kStepMs = 0.1;

// Distance of one step in the unit's own measure.
double PerStep(DelayUnit unit)
{
    switch (unit) {
    case DelayUnit::Metres: return kStepMs / kSampleMs * kMetresPerSample;
    case DelayUnit::Feet: return kStepMs / kSampleMs * kFeetPerSample;
    case DelayUnit::Milliseconds: break;
    }
    return kStepMs;
}

}  // namespace

QString SubDelayText(int steps, DelayUnit unit)
{
    switch (unit) {
    case DelayUnit::Metres: return QString::asprintf("%.2fM", steps * kStepMs / kSampleMs * kMetresPerSample);
    case DelayUnit::Feet: return QString::asprintf("%.2fFt", steps * kStepMs / kSampleMs * kFeetPerSample);
    case DelayUnit::Milliseconds: break;
    }
    return QString::asprintf("%.1fmS", std::floor(steps * kStepMs * 10) / 10);
}

int SubDelayFromTyped(double value, DelayUnit unit)
{
    // Limited while still a double: a huge or odd value never reaches the
    // conversion to int.
    const double steps = value / PerStep(unit);
    if (!(steps > 0))
        return 0;
    return static_cast<int>(std::lround(std::min(steps, static_cast<double>(SUB_DELAY_MAX))));
}
