// Program-wide tables: the unit's frequency and bandwidth tables (from the
// link), the band and crossover type names, the device-type constants and
// the parsers of typed frequencies and numbers.
#pragma once

#include "FrequencyTables.h"

#include <QString>

inline constexpr int EQ_TYPE_COUNT = 5;
inline constexpr int XOVER_TYPE_COUNT = 28;
inline constexpr int DEVICE_TYPE_ROWS = 15;

// Band and crossover type names in each language; EqTypeText and
// XoverTypeText are the ones in the language of the build's built-in texts.
extern const char* const EqTypeTextChs[EQ_TYPE_COUNT];
extern const char* const EqTypeTextEng[EQ_TYPE_COUNT];
extern const char* const XoverTypeTextChs[XOVER_TYPE_COUNT];
extern const char* const XoverTypeTextEng[XOVER_TYPE_COUNT];
extern const char* const* const EqTypeText;
extern const char* const* const XoverTypeText;

// Device types offered by the program; entry 0 is the default (6).
extern const int DeviceTypeList[DEVICE_TYPE_ROWS];
extern const int DeviceTypeCount;

// "%.3f oct" of the code's bandwidth; a code outside 2..41 is limited to it.
QString BwCodeToText(int code);

// Parsers for typed values: a plain decimal number (sign, digits, point,
// exponent) at the start of the text; trailing text is ignored as the program
// always has. They fail for text without a number and for values that are
// not finite (NaN, infinity, overflow), leaving *out untouched.
bool ParseNumberText(const QString& text, double* out);
// As ParseNumberText, and a "k" or "K" right after the number (blanks
// allowed between) multiplies it by 1000.
bool ParseFreqText(const QString& text, double* hz);
