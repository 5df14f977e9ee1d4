/*
 * Holds the constant name lists, whose order is the type number, and turns typed text into
 * numbers. The build's profile fixes which language EqTypeText and XoverTypeText point to. Both
 * parsers go through LeadingNumber to ReadNumber and write their result only once it is known to
 * be good.
 */
#include "FreqTables.h"

#include "ModelProfile.h"
#include "TypedNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const EqTypeTextChs[EQ_TYPE_COUNT] = {"PEQ", "高通", "低通", "平直", ""};
const char* const EqTypeTextEng[EQ_TYPE_COUNT] = {"PEQ", "HighShelf", "LowShelf", "FLAT", ""};

// These sixteen names take indexes 2 to 17 in both crossover tables. With the 12 others they make
// 28; a table with too few names would still compile and end in null pointers.
#define VX_Q_TYPES                                                                                           \
    "12dB/Q=0.5", "12dB/Q=0.6", "12dB/Q=0.7", "12dB/Q=0.8", "12dB/Q=0.9", "12dB/Q=1.0", "12dB/Q=1.1",        \
        "12dB/Q=1.2", "12dB/Q=1.3", "12dB/Q=1.4", "12dB/Q=1.5", "12dB/Q=1.6", "12dB/Q=1.7", "12dB/Q=1.8",    \
        "12dB/Q=1.9", "12dB/Q=2.0"

const char* const XoverTypeTextChs[XOVER_TYPE_COUNT] = {
    "直通 ",         " 6dB 巴特沃斯", VX_Q_TYPES,       "12dB 贝塞尔", "12dB 巴特沃斯",
    "18dB 巴特沃斯", "18dB 贝塞尔",   "24dB 巴特沃斯",  "24dB 贝塞尔", "24dB 林奎/瑞利",
    "48dB 巴特沃斯", "48dB 贝塞尔",   "48dB 林奎/瑞利",
};
const char* const XoverTypeTextEng[XOVER_TYPE_COUNT] = {
    "FLAT THRU ",       " 6dB Butterworth", VX_Q_TYPES,         "12dB Bessel", "12dB Butterworth",
    "18dB Butterworth", "18dB Bessel",      "24dB Butterworth", "24dB Bessel", "24dB Link-Riley",
    "48dB Butterworth", "48dB Bessel",      "48dB Link-Riley",
};
#undef VX_Q_TYPES

const char* const* const EqTypeText = kCurrentProfile.builtinLang ? EqTypeTextEng : EqTypeTextChs;
const char* const* const XoverTypeText = kCurrentProfile.builtinLang ? XoverTypeTextEng : XoverTypeTextChs;

const int DeviceTypeList[DEVICE_TYPE_ROWS] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0};
const int DeviceTypeCount = 1;

QString BwCodeToText(int code)
{
    return QString::fromStdString(BwCodeText(code));
}

namespace {

// Leading decimal number; returns the number of characters used, 0 for none.
int LeadingNumber(const QString& text, double* value)
{
    int used = 0;
    // A successful read takes at least one character, so 0 is free to mean failure.
    return ReadNumber(text, value, &used) ? used : 0;
}

}  // namespace

bool ParseNumberText(const QString& text, double* out)
{
    double v = 0;
    if (LeadingNumber(text, &v) == 0)
        return false;
    *out = v;
    return true;
}

bool ParseFreqText(const QString& text, double* hz)
{
    double v = 0;
    int used = LeadingNumber(text, &v);
    if (used == 0)
        return false;
    // The count includes leading blanks, so it indexes the text directly: "2.5 kHz" gives 3, the
    // blank is passed, and the k makes 2500.
    while (used < text.size() && text[used].isSpace())
        ++used;
    if (used < text.size() && (text[used] == QLatin1Char('k') || text[used] == QLatin1Char('K')))
        v *= 1000.0;
    // Checked again because the factor can overflow a finite number: "1e306k" becomes infinite.
    if (!std::isfinite(v))
        return false;
    *hz = v;
    return true;
}
