// The unit's frequency and bandwidth tables: a band's frequency is an index
// into the 395 frequencies, its bandwidth a code 2..41 into the octave
// table. What the pages show, the curve plots and typed values become.
#pragma once

#include <string>

#ifndef SONLINK_API
#define SONLINK_API __attribute__((visibility("default")))
#endif

// Plain int constants, so they mix with int arithmetic (std::clamp, std::min).
inline constexpr int FREQ_COUNT = 395;  // frequency indexes 0..394
inline constexpr int FREQ_MAX_INDEX = 394;
inline constexpr int BW_OCT_COUNT = 41;   // 40 bandwidths + the closing 4.000
inline constexpr int BW_CODE_COUNT = 40;  // codes 41 down to 2
inline constexpr int BW_CODE_MIN = 2;
inline constexpr int BW_CODE_MAX = 41;

// Frequency of each index in Hz, strictly increasing, 36 steps per octave,
// 1000 Hz at index 238.
extern SONLINK_API const double FreqHzTable[FREQ_COUNT];
// Label of each index: "10.0Hz" ... "99.0Hz", "101Hz" ... "20200Hz".
extern SONLINK_API const char* const FreqTextTable[FREQ_COUNT];

// Bandwidth of code c in octaves is entry c - 2; the last entry closes the
// nearest-entry search and belongs to no code.
extern SONLINK_API const double BwOctTable[BW_OCT_COUNT];
// 41, 40 ... 2: entry i is 41 - i; 43 minus an entry is the code of BwOctTable[i].
extern SONLINK_API const int BwCodeTable[BW_CODE_COUNT];

// First index whose frequency is not below `hz`; 394 for anything above the
// table (and for NaN), so the result is always a valid index.
SONLINK_API int FreqToIndex(double hz);
// Code 2..41 whose bandwidth is nearest to `oct`; of two at the same distance
// the wider wins. Input is limited to 0.011..3.595 first (NaN gives 2).
SONLINK_API int OctToBwCode(double oct);

// Hz and label of an index; an index outside 0..394 is limited to it.
SONLINK_API double FreqHz(int index);
SONLINK_API const char* FreqText(int index);
// Octaves of a bandwidth code and their "%.3f oct" text; a code outside
// 2..41 is limited to it.
SONLINK_API double BwCodeOct(int code);
SONLINK_API std::string BwCodeText(int code);
