#include "SubDelayUnits.h"

#include "ValueConversions.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance of one step in the unit's own measure.
double PerStep(DelayUnit unit)
{
    switch (unit) {
    case DelayUnit::Metres: return vxconv::DelayMetres(vxconv::SUB_DELAY_STEP_MS);
    case DelayUnit::Feet: return vxconv::DelayFeet(vxconv::SUB_DELAY_STEP_MS);
    case DelayUnit::Milliseconds: break;
    }
    return vxconv::SUB_DELAY_STEP_MS;
}

}  // namespace

QString SubDelayText(int steps, DelayUnit unit)
{
    const double ms = vxconv::SubDelayMs(steps);
    switch (unit) {
    case DelayUnit::Metres: return QString::fromStdString(vxconv::DelayMetresText(ms));
    case DelayUnit::Feet: return QString::fromStdString(vxconv::DelayFeetText(ms));
    case DelayUnit::Milliseconds: break;
    }
    return QString::asprintf("%.1fmS", std::floor(ms * 10) / 10);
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
