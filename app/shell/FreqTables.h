// Program-wide tables that turn the unit's frequency indexes and bandwidth
// codes into what the user sees and types, the band and crossover type names,
// and the device-type constants.
#pragma once

#include <QString>

// Plain int constants, so they mix with int arithmetic (std::clamp, std::min).
inline constexpr int FREQ_COUNT = 395;  // frequency indexes 0..394
inline constexpr int FREQ_MAX_INDEX = 394;
inline constexpr int BW_OCT_COUNT = 41;   // 40 bandwidths + the closing 4.000
inline constexpr int BW_CODE_COUNT = 40;  // codes 41 down to 2
inline constexpr int BW_CODE_MIN = 2;
inline constexpr int BW_CODE_MAX = 41;
inline constexpr int EQ_TYPE_COUNT = 5;
inline constexpr int XOVER_TYPE_COUNT = 28;
inline constexpr int DEVICE_TYPE_ROWS = 15;

// Frequency of each index in Hz, strictly increasing, 36 steps per octave,
// 1000 Hz at index 238.
extern const double FreqHzTable[FREQ_COUNT];
// Label of each index: "10.0Hz" ... "99.0Hz", "101Hz" ... "20200Hz".
extern const char* const FreqTextTable[FREQ_COUNT];

// Bandwidth of code c in octaves is entry c - 2; the last entry closes the
// nearest-entry search and belongs to no code.
extern const double BwOctTable[BW_OCT_COUNT];
// 41, 40 ... 2: entry i is 41 - i; 43 minus an entry is the code of BwOctTable[i].
extern const int BwCodeTable[BW_CODE_COUNT];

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

// First index whose frequency is not below `hz`; 394 for anything above the
// table (and for NaN), so the result is always a valid index.
int FreqToIndex(double hz);
// Code 2..41 whose bandwidth is nearest to `oct`; of two at the same distance
// the wider wins. Input is limited to 0.011..3.595 first (NaN gives 2).
int OctToBwCode(double oct);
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
