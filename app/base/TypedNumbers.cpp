/*
 * Reads numbers and words out of edit box text. ReadNumber is the one scanner of decimal numbers,
 * and TextNumber and HasNumber rest on it, while TextInteger scans by itself so that it can
 * saturate. The QString forms convert to Latin-1 and call the plain ones. ShownWordValue covers
 * the other case, a typed word, by comparing it with the text of each value in a range.
 */
#include "TypedNumbers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const char* SkipBlanks(const char* s)
{
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v')
        ++s;
    return s;
}

const char* Digits(const char* p)
{
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

}  // namespace

// The plain decimal number at the start of `text` (after blanks): its value
// and the number of characters read, or false for none or a value that is
// not finite. strtod alone would also take hex, "inf" and "nan", which are
// not numbers anyone types into these boxes.
bool ReadNumber(const char* text, double* value, int* used)
{
    if (!text)
        return false;
    const char* s = SkipBlanks(text);
    const char* p = s;
    if (*p == '+' || *p == '-')
        ++p;
    const char* intEnd = Digits(p);
    // Digits on one side of the point are enough: "5." and ".5" are numbers, "." and "-" are not.
    bool any = intEnd != p;
    p = intEnd;
    if (*p == '.') {
        const char* fracEnd = Digits(p + 1);
        any = any || fracEnd != p + 1;
        p = fracEnd;
    }
    if (!any)
        return false;
    // The exponent counts only if a digit follows, so "12em" reads as 12 with two characters used.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        const char* expEnd = Digits(q);
        if (expEnd != q)
            p = expEnd;
    }
    // strtod sees just the accepted characters; given the whole text "0x10" it would read 16,
    // whereas here it reads 0.
    const std::string number(s, p);
    const double v = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    *value = v;
    if (used)
        *used = static_cast<int>(p - text);
    return true;
}

double TextNumber(const char* text)
{
    double v = 0.0;
    return ReadNumber(text, &v, nullptr) ? v : 0.0;
}

int TextInteger(const char* text)
{
    if (!text)
        return 0;
    const char* s = SkipBlanks(text);
    bool negative = false;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    long long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) {
        v = v * 10 + (*s - '0');
        // Capping at each step keeps v * 10 within long long however many digits follow. The cap
        // is one above INT_MAX so that "-2147483648" still comes out exactly.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double TextNumber(const QString& text)
{
    return TextNumber(text.toLatin1().constData());
}

bool ReadNumber(const QString& text, double* value, int* used)
{
    // One Latin-1 byte per character, so the count holds for the text too.
    return ReadNumber(text.toLatin1().constData(), value, used);
}

int TextInteger(const QString& text)
{
    return TextInteger(text.toLatin1().constData());
}

int ClampToInt(double v, int lo, int hi)
{
    // NaN fails every comparison and would reach the cast, which is undefined for it. Values
    // inside the range lose their fraction: 3.9 gives 3.
    if (std::isnan(v) || v <= lo)
        return lo;
    if (v >= hi)
        return hi;
    return static_cast<int>(v);
}

bool HasNumber(const QString& text)
{
    double value = 0;
    int used = 0;
    return ReadNumber(text, &value, &used);
}

namespace {

QChar FoldLatin(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

bool HoldsDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

bool IsShownWord(const QString& typed, const QString& word)
{
    const QString t = typed.trimmed();
    // An empty word matches nothing, or blank text would count as typing it.
    if (word.isEmpty() || t.size() != word.size())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (FoldLatin(t[i]) != FoldLatin(word[i]))
            return false;
    return true;
}

std::optional<int> ShownWordValue(const QString& typed, int lo, int hi,
                                  const std::function<QString(int)>& shown)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    // The wide counter lets the loop end when hi is INT_MAX; an int would overflow at the last
    // step. The lowest matching value wins.
    for (long long v = lo; v <= hi; ++v) {
        const QString word = shown(static_cast<int>(v));
        if (!HoldsDigit(word) && IsShownWord(typed, word))
            return static_cast<int>(v);
    }
    return std::nullopt;
}
