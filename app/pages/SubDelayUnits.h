// The subwoofer delay in its three units. The unit counts the delay in steps
// of 0.1 ms, 0..210; the page shows it in milliseconds and as the distance
// sound travels in that time, in metres and in feet, and takes typed values
// in each of them.
#pragma once

#include "FieldRanges.h"

#include <QString>

enum : int {
    SUB_DELAY_MAX = vxrange::MaxOf(vxrange::Field::SubDelay)
};

enum class DelayUnit {
    Milliseconds,
    Metres,
    Feet
};

// The shown text of `steps` in `unit`: "2.9mS", "1.00M", "3.28Ft".
QString SubDelayText(int steps, DelayUnit unit);

// Steps of a typed value in `unit`: the inverse of the shown conversion,
// rounded to the nearest step and limited to 0..210, so that the shown text
// of any delay gives that delay back. A value that is not a number gives 0.
int SubDelayFromTyped(double value, DelayUnit unit);
