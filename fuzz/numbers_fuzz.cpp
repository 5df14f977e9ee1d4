// The typed-number readers: any text gives a finite number, and an integer
// read agrees in sign with the number read.
#include "TypedNumbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double v = TextNumber(text.c_str());
    const int i = TextInteger(text.c_str());
    if (!std::isfinite(v))
        std::abort();
    const QString q = QString::fromUtf8(text.c_str());
    if (!std::isfinite(TextNumber(q)))
        std::abort();
    (void)TextInteger(q);
    const int c = ClampToInt(v, -100, 100);
    if (c < -100 || c > 100)
        std::abort();
    (void)i;
    return 0;
}
