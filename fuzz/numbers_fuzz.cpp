// The typed-number readers: any text gives a finite number; the integer read
// has the sign of the text's leading digits (0 for none or all zeros) and
// agrees in sign with the number read whenever neither is 0 (a fraction or
// a tiny exponent may make one of them 0); the same on the QString forms;
// and ClampToInt stays within its bounds.
#include "FuzzCheck.h"
#include "TypedNumbers.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using fuzzcheck::Check;

namespace {

int Sign(double v)
{
    return (v > 0) - (v < 0);
}

// The text's leading integer part: blanks, a sign, digits; false when there
// are no digits.
bool LeadingDigits(const std::string& text, bool* negative, bool* allZero)
{
    size_t i = 0;
    while (i < text.size() && std::strchr(" \t\n\r\f\v", text[i]) && text[i] != '\0')
        ++i;
    *negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        *negative = text[i++] == '-';
    const size_t first = i;
    *allZero = true;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        *allZero = *allZero && text[i] == '0';
        ++i;
    }
    return i > first;
}

void CheckPair(double v, int n, const std::string& text)
{
    Check(std::isfinite(v));
    bool negative = false;
    bool allZero = true;
    if (!LeadingDigits(text, &negative, &allZero)) {
        Check(n == 0);
        return;
    }
    // The integer read has the sign the digits give.
    if (allZero)
        Check(n == 0);
    else
        Check(Sign(n) == (negative ? -1 : 1));
    if (n != 0 && v != 0)
        Check(Sign(v) == Sign(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string cText = text.c_str();  // what the char* forms see
    CheckPair(TextNumber(cText.c_str()), TextInteger(cText.c_str()), cText);
    const QString q = QString::fromUtf8(cText.c_str());
    CheckPair(TextNumber(q), TextInteger(q), q.toStdString());
    const int c = ClampToInt(TextNumber(cText.c_str()), -100, 100);
    Check(c >= -100 && c <= 100);
    return 0;
}
