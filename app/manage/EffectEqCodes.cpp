#include "EffectEqCodes.h"

#include "TypedNumbers.h"

#include <algorithm>

namespace effect {

int EqFreqTop(int band)
{
    switch (band) {
    case 1: return 30;
    case 2: return 80;
    case 3: return 40;
    default: return 0;
    }
}

QString EqFreqText(int band, int code)
{
    int hz = 0;
    switch (band) {
    case 1: hz = 10 * code + 100; break;
    case 2: hz = code < 20 ? code * 30 + 400 : code * 50; break;
    case 3: hz = code * 100 + 4000; break;
    default: break;
    }
    return QString::asprintf("%dHz", hz);
}

QString EqGainText(int code)
{
    return QString::asprintf("%d dB", code - 6);
}

int EqFreqCode(int band, const QString& typed)
{
    // Whole numbers as typed, limited to the int range; the steps are worked
    // in 64 bits and the result limited before it becomes a code.
    const long long n = TextInteger(typed);
    long long code = 0;
    switch (band) {
    case 1: code = n / 10 - 10; break;
    case 2: code = n >= 1000 ? n / 50 : (n - 400) / 30; break;
    case 3: code = n / 100 - 40; break;
    default: break;
    }
    return static_cast<int>(std::clamp<long long>(code, 0, EqFreqTop(band)));
}

int EqGainCode(const QString& typed)
{
    const long long code = static_cast<long long>(TextInteger(typed)) + 6;
    return static_cast<int>(std::clamp<long long>(code, 0, kEqGainTop));
}

}  // namespace effect
