/*
 * Turns gains and delays into short display texts with their unit, converting gain codes and delay
 * times to the shown quantity first.
 */
#include "ValueConversions.h"

#include <cstdio>

namespace vxconv {

namespace {

std::string Format(const char* format, double v)
{
    char buf[64];
    // Longer text is cut to 63 characters plus the NUL; 2.5 with "%.1fdB" gives 2.5dB.
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

std::string GainDbText(double db)
{
    return Format("%.1fdB", db);
}

std::string GainText(int code)
{
    return GainDbText(GainDb(code));
}

std::string DbText(int db)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%ddB", db);
    return buf;
}

std::string DelayMetresText(double ms)
{
    return Format("%.2fM", DelayMetres(ms));
}

std::string DelayFeetText(double ms)
{
    return Format("%.2fFt", DelayFeet(ms));
}

}  // namespace vxconv
