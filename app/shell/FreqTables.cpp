/*
 * Holds the constant tables behind the frequency, bandwidth and filter-type choices, and the
 * conversions between typed text, numbers, table indexes and codes. A typed frequency can pass
 * through ParseFreqText to a value in Hz and through FreqToIndex to an index, which then picks the
 * label in FreqTextTable. Bandwidths go through OctToBwCode and return as text through
 * BwCodeToText. The searches depend on the tables being in ascending order and on parallel tables
 * keeping the same positions. Nothing here changes after initialisation, so the functions share no
 * mutable state.
 */
#include "FreqTables.h"

#include "ModelProfile.h"
#include "TypedNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The frequency values are the rounded results of 1000 x 2^((k - 238) / 36)
// to three significant digits (indexes below 115 one step behind, four
// bridging values at 115..118, 5500 Hz at 327), kept as literals so that no
// floating-point rounding at start-up can change them.
const double FreqHzTable[FREQ_COUNT] = {
    10.0,  10.2,  10.4,  10.6,  10.8,  11.0,  11.3,  11.5,  11.7,  11.9,   // 0
    12.2,  12.4,  12.6,  12.9,  13.1,  13.4,  13.7,  13.9,  14.2,  14.5,   // 10
    14.7,  15.0,  15.3,  15.6,  15.9,  16.2,  16.6,  16.9,  17.2,  17.5,   // 20
    17.9,  18.2,  18.6,  18.9,  19.3,  19.7,  20.1,  20.5,  20.9,  21.3,   // 30
    21.7,  22.1,  22.5,  23.0,  23.4,  23.9,  24.3,  24.8,  25.3,  25.8,   // 40
    26.3,  26.8,  27.3,  27.8,  28.4,  28.9,  29.5,  30.1,  30.7,  31.3,   // 50
    31.9,  32.5,  33.1,  33.8,  34.4,  35.1,  35.8,  36.5,  37.2,  37.9,   // 60
    38.6,  39.4,  40.1,  40.9,  41.7,  42.5,  43.4,  44.2,  45.1,  45.9,   // 70
    46.8,  47.7,  48.7,  49.6,  50.6,  51.6,  52.6,  53.6,  54.6,  55.7,   // 80
    56.8,  57.9,  59.0,  60.1,  61.3,  62.5,  63.7,  65.0,  66.2,  67.5,   // 90
    68.8,  70.2,  71.5,  72.9,  74.3,  75.8,  77.2,  78.7,  80.3,  81.8,   // 100
    83.4,  85.0,  86.7,  88.4,  90.1,  94.0,  95.0,  97.0,  99.0,  101,    // 110
    103,   105,   107,   109,   111,   114,   116,   118,   120,   123,    // 120
    125,   127,   130,   132,   135,   138,   140,   143,   146,   149,    // 130
    152,   154,   157,   161,   164,   167,   170,   173,   177,   180,    // 140
    184,   187,   191,   195,   198,   202,   206,   210,   214,   218,    // 150
    223,   227,   231,   236,   241,   245,   250,   255,   260,   265,    // 160
    270,   275,   281,   286,   292,   297,   303,   309,   315,   321,    // 170
    327,   334,   340,   347,   354,   360,   367,   375,   382,   389,    // 180
    397,   405,   412,   420,   429,   437,   445,   454,   463,   472,    // 190
    481,   490,   500,   510,   520,   530,   540,   551,   561,   572,    // 200
    583,   595,   606,   618,   630,   642,   655,   667,   680,   694,    // 210
    707,   721,   735,   749,   764,   779,   794,   809,   825,   841,    // 220
    857,   874,   891,   908,   926,   944,   962,   981,   1000,  1020,   // 230
    1040,  1060,  1080,  1100,  1120,  1140,  1170,  1190,  1210,  1240,   // 240
    1260,  1280,  1310,  1330,  1360,  1390,  1410,  1440,  1470,  1500,   // 250
    1530,  1560,  1590,  1620,  1650,  1680,  1710,  1750,  1780,  1820,   // 260
    1850,  1890,  1920,  1960,  2000,  2040,  2080,  2120,  2160,  2200,   // 270
    2240,  2290,  2330,  2380,  2420,  2470,  2520,  2570,  2620,  2670,   // 280
    2720,  2770,  2830,  2880,  2940,  3000,  3050,  3110,  3170,  3240,   // 290
    3300,  3360,  3430,  3500,  3560,  3630,  3700,  3780,  3850,  3920,   // 300
    4000,  4080,  4160,  4240,  4320,  4400,  4490,  4580,  4670,  4760,   // 310
    4850,  4940,  5040,  5140,  5240,  5340,  5440,  5500,  5660,  5770,   // 320
    5880,  5990,  6110,  6230,  6350,  6470,  6600,  6730,  6860,  6990,   // 330
    7130,  7270,  7410,  7550,  7700,  7850,  8000,  8160,  8310,  8480,   // 340
    8640,  8810,  8980,  9150,  9330,  9510,  9700,  9890,  10100, 10300,  // 350
    10500, 10700, 10900, 11100, 11300, 11500, 11800, 12000, 12200, 12500,  // 360
    12700, 12900, 13200, 13500, 13700, 14000, 14300, 14500, 14800, 15100,  // 370
    15400, 15700, 16000, 16300, 16600, 17000, 17300, 17600, 18000, 18300,  // 380
    18700, 19000, 19400, 19800, 20200,                                     // 390
};

// Parallel to FreqHzTable: entry i is the label of frequency i, so a change to one table needs the
// same change in the other. Rows here hold eight entries against ten there, so compare by index
// and not by row; index 119, for example, is 101 in both.
const char* const FreqTextTable[FREQ_COUNT] = {
    "10.0Hz",  "10.2Hz",  "10.4Hz",  "10.6Hz",  "10.8Hz",  "11.0Hz",  "11.3Hz",  "11.5Hz",   // 0
    "11.7Hz",  "11.9Hz",  "12.2Hz",  "12.4Hz",  "12.6Hz",  "12.9Hz",  "13.1Hz",  "13.4Hz",   // 8
    "13.7Hz",  "13.9Hz",  "14.2Hz",  "14.5Hz",  "14.7Hz",  "15.0Hz",  "15.3Hz",  "15.6Hz",   // 16
    "15.9Hz",  "16.2Hz",  "16.6Hz",  "16.9Hz",  "17.2Hz",  "17.5Hz",  "17.9Hz",  "18.2Hz",   // 24
    "18.6Hz",  "18.9Hz",  "19.3Hz",  "19.7Hz",  "20.1Hz",  "20.5Hz",  "20.9Hz",  "21.3Hz",   // 32
    "21.7Hz",  "22.1Hz",  "22.5Hz",  "23.0Hz",  "23.4Hz",  "23.9Hz",  "24.3Hz",  "24.8Hz",   // 40
    "25.3Hz",  "25.8Hz",  "26.3Hz",  "26.8Hz",  "27.3Hz",  "27.8Hz",  "28.4Hz",  "28.9Hz",   // 48
    "29.5Hz",  "30.1Hz",  "30.7Hz",  "31.3Hz",  "31.9Hz",  "32.5Hz",  "33.1Hz",  "33.8Hz",   // 56
    "34.4Hz",  "35.1Hz",  "35.8Hz",  "36.5Hz",  "37.2Hz",  "37.9Hz",  "38.6Hz",  "39.4Hz",   // 64
    "40.1Hz",  "40.9Hz",  "41.7Hz",  "42.5Hz",  "43.4Hz",  "44.2Hz",  "45.1Hz",  "45.9Hz",   // 72
    "46.8Hz",  "47.7Hz",  "48.7Hz",  "49.6Hz",  "50.6Hz",  "51.6Hz",  "52.6Hz",  "53.6Hz",   // 80
    "54.6Hz",  "55.7Hz",  "56.8Hz",  "57.9Hz",  "59.0Hz",  "60.1Hz",  "61.3Hz",  "62.5Hz",   // 88
    "63.7Hz",  "65.0Hz",  "66.2Hz",  "67.5Hz",  "68.8Hz",  "70.2Hz",  "71.5Hz",  "72.9Hz",   // 96
    "74.3Hz",  "75.8Hz",  "77.2Hz",  "78.7Hz",  "80.3Hz",  "81.8Hz",  "83.4Hz",  "85.0Hz",   // 104
    "86.7Hz",  "88.4Hz",  "90.1Hz",  "94.0Hz",  "95.0Hz",  "97.0Hz",  "99.0Hz",  "101Hz",    // 112
    "103Hz",   "105Hz",   "107Hz",   "109Hz",   "111Hz",   "114Hz",   "116Hz",   "118Hz",    // 120
    "120Hz",   "123Hz",   "125Hz",   "127Hz",   "130Hz",   "132Hz",   "135Hz",   "138Hz",    // 128
    "140Hz",   "143Hz",   "146Hz",   "149Hz",   "152Hz",   "154Hz",   "157Hz",   "161Hz",    // 136
    "164Hz",   "167Hz",   "170Hz",   "173Hz",   "177Hz",   "180Hz",   "184Hz",   "187Hz",    // 144
    "191Hz",   "195Hz",   "198Hz",   "202Hz",   "206Hz",   "210Hz",   "214Hz",   "218Hz",    // 152
    "223Hz",   "227Hz",   "231Hz",   "236Hz",   "241Hz",   "245Hz",   "250Hz",   "255Hz",    // 160
    "260Hz",   "265Hz",   "270Hz",   "275Hz",   "281Hz",   "286Hz",   "292Hz",   "297Hz",    // 168
    "303Hz",   "309Hz",   "315Hz",   "321Hz",   "327Hz",   "334Hz",   "340Hz",   "347Hz",    // 176
    "354Hz",   "360Hz",   "367Hz",   "375Hz",   "382Hz",   "389Hz",   "397Hz",   "405Hz",    // 184
    "412Hz",   "420Hz",   "429Hz",   "437Hz",   "445Hz",   "454Hz",   "463Hz",   "472Hz",    // 192
    "481Hz",   "490Hz",   "500Hz",   "510Hz",   "520Hz",   "530Hz",   "540Hz",   "551Hz",    // 200
    "561Hz",   "572Hz",   "583Hz",   "595Hz",   "606Hz",   "618Hz",   "630Hz",   "642Hz",    // 208
    "655Hz",   "667Hz",   "680Hz",   "694Hz",   "707Hz",   "721Hz",   "735Hz",   "749Hz",    // 216
    "764Hz",   "779Hz",   "794Hz",   "809Hz",   "825Hz",   "841Hz",   "857Hz",   "874Hz",    // 224
    "891Hz",   "908Hz",   "926Hz",   "944Hz",   "962Hz",   "981Hz",   "1000Hz",  "1020Hz",   // 232
    "1040Hz",  "1060Hz",  "1080Hz",  "1100Hz",  "1120Hz",  "1140Hz",  "1170Hz",  "1190Hz",   // 240
    "1210Hz",  "1240Hz",  "1260Hz",  "1280Hz",  "1310Hz",  "1330Hz",  "1360Hz",  "1390Hz",   // 248
    "1410Hz",  "1440Hz",  "1470Hz",  "1500Hz",  "1530Hz",  "1560Hz",  "1590Hz",  "1620Hz",   // 256
    "1650Hz",  "1680Hz",  "1710Hz",  "1750Hz",  "1780Hz",  "1820Hz",  "1850Hz",  "1890Hz",   // 264
    "1920Hz",  "1960Hz",  "2000Hz",  "2040Hz",  "2080Hz",  "2120Hz",  "2160Hz",  "2200Hz",   // 272
    "2240Hz",  "2290Hz",  "2330Hz",  "2380Hz",  "2420Hz",  "2470Hz",  "2520Hz",  "2570Hz",   // 280
    "2620Hz",  "2670Hz",  "2720Hz",  "2770Hz",  "2830Hz",  "2880Hz",  "2940Hz",  "3000Hz",   // 288
    "3050Hz",  "3110Hz",  "3170Hz",  "3240Hz",  "3300Hz",  "3360Hz",  "3430Hz",  "3500Hz",   // 296
    "3560Hz",  "3630Hz",  "3700Hz",  "3780Hz",  "3850Hz",  "3920Hz",  "4000Hz",  "4080Hz",   // 304
    "4160Hz",  "4240Hz",  "4320Hz",  "4400Hz",  "4490Hz",  "4580Hz",  "4670Hz",  "4760Hz",   // 312
    "4850Hz",  "4940Hz",  "5040Hz",  "5140Hz",  "5240Hz",  "5340Hz",  "5440Hz",  "5500Hz",   // 320
    "5660Hz",  "5770Hz",  "5880Hz",  "5990Hz",  "6110Hz",  "6230Hz",  "6350Hz",  "6470Hz",   // 328
    "6600Hz",  "6730Hz",  "6860Hz",  "6990Hz",  "7130Hz",  "7270Hz",  "7410Hz",  "7550Hz",   // 336
    "7700Hz",  "7850Hz",  "8000Hz",  "8160Hz",  "8310Hz",  "8480Hz",  "8640Hz",  "8810Hz",   // 344
    "8980Hz",  "9150Hz",  "9330Hz",  "9510Hz",  "9700Hz",  "9890Hz",  "10100Hz", "10300Hz",  // 352
    "10500Hz", "10700Hz", "10900Hz", "11100Hz", "11300Hz", "11500Hz", "11800Hz", "12000Hz",  // 360
    "12200Hz", "12500Hz", "12700Hz", "12900Hz", "13200Hz", "13500Hz", "13700Hz", "14000Hz",  // 368
    "14300Hz", "14500Hz", "14800Hz", "15100Hz", "15400Hz", "15700Hz", "16000Hz", "16300Hz",  // 376
    "16600Hz", "17000Hz", "17300Hz", "17600Hz", "18000Hz", "18300Hz", "18700Hz", "19000Hz",  // 384
    "19400Hz", "19800Hz", "20200Hz",                                                         // 392
};

// Ascending, as the search in OctToBwCode needs. Entry 0 is code 2 and entry 39 is code 41; code
// 35, for example, is entry 33, 1.414 octaves.
const double BwOctTable[BW_OCT_COUNT] = {
    0.011, 0.015, 0.022, 0.031, 0.037, 0.044, 0.052, 0.062, 0.074, 0.089,  // codes 2..11
    0.106, 0.126, 0.152, 0.182, 0.196, 0.211, 0.228, 0.246, 0.266, 0.288,  // codes 12..21
    0.312, 0.339, 0.370, 0.404, 0.442, 0.486, 0.537, 0.596, 0.666, 0.751,  // codes 22..31
    0.857, 0.991, 1.168, 1.414, 1.577, 1.780, 2.040, 2.387, 2.870, 3.595,  // codes 32..41
    4.000,
};

// Runs opposite to BwOctTable, hence the 43 in both conversions: entry 31 is 10, and 43 - 10 = 33
// is the code of BwOctTable[31].
const int BwCodeTable[BW_CODE_COUNT] = {
    41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22,
    21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,
};

// Both languages are indexed by the same type number, so an entry must stand at the same position
// in each.
const char* const EqTypeTextChs[EQ_TYPE_COUNT] = {"PEQ", "高通", "低通", "平直", ""};
const char* const EqTypeTextEng[EQ_TYPE_COUNT] = {"PEQ", "HighShelf", "LowShelf", "FLAT", ""};

// Sixteen names that read the same in both languages, shared so that the two crossover tables
// cannot drift apart here. They take types 2 to 17, with Q rising by 0.1 from 0.5: type 4 is
// Q=0.7.
#define VX_Q_TYPES                                                                                           \
    "12dB/Q=0.5", "12dB/Q=0.6", "12dB/Q=0.7", "12dB/Q=0.8", "12dB/Q=0.9", "12dB/Q=1.0", "12dB/Q=1.1",        \
        "12dB/Q=1.2", "12dB/Q=1.3", "12dB/Q=1.4", "12dB/Q=1.5", "12dB/Q=1.6", "12dB/Q=1.7", "12dB/Q=1.8",    \
        "12dB/Q=1.9", "12dB/Q=2.0"

// Two names, the sixteen shared ones and ten more make the 28 types. A name left out would shift
// the later ones and leave a null pointer at the end, which the compiler accepts.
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

// The choice is made once, at initialisation, and the pointers are const: a nonzero builtinLang
// gives English. They carry no length, so an index has to be checked against EQ_TYPE_COUNT or
// XOVER_TYPE_COUNT.
const char* const* const EqTypeText = kCurrentProfile.builtinLang ? EqTypeTextEng : EqTypeTextChs;
const char* const* const XoverTypeText = kCurrentProfile.builtinLang ? XoverTypeTextEng : XoverTypeTextChs;

const int DeviceTypeList[DEVICE_TYPE_ROWS] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0};
const int DeviceTypeCount = 1;

// Rounds up to the next table entry, not to the nearest: 1000 gives 238, but 1001 gives 239 (1020
// Hz). Anything at or below 10 Hz, negative values included, gives 0.
int FreqToIndex(double hz)
{
    for (int i = 0; i < FREQ_COUNT; ++i) {
        if (hz <= FreqHzTable[i])
            return i;
    }
    // Above the table (or NaN): the highest index, never one past it, since
    // the result goes straight into a band's frequency and to the unit.
    return FREQ_MAX_INDEX;
}

// Climbs from the narrowest bandwidth while the next entry is at least as near. For 1.0 it stops
// at entry 31 (0.991), because 1.168 is farther away; BwCodeTable[31] is 10, so the code is 43 -
// 10 = 33.
int OctToBwCode(double oct)
{
    // NaN compares false with everything and would pass through the clamp unchanged, so it is
    // replaced first.
    if (std::isnan(oct))
        oct = BwOctTable[0];
    oct = std::clamp(oct, BwOctTable[0], BwOctTable[BW_CODE_COUNT - 1]);
    int i = 0;
    // Stopping at the first entry that is farther away is enough because the table ascends. The <=
    // moves on at a tie, which makes the wider bandwidth win, and the bound keeps i at 39 or less,
    // so the code cannot exceed 41.
    while (i < BW_CODE_COUNT - 1 && std::fabs(oct - BwOctTable[i + 1]) <= std::fabs(oct - BwOctTable[i]))
        ++i;
    return 43 - BwCodeTable[i];
}

// The inverse of OctToBwCode: code 33 looks for 43 - 33 = 10, finds it at entry 31 and gives
// "0.991 oct". Code 0 is raised to 2 and gives "0.011 oct".
QString BwCodeToText(int code)
{
    code = std::clamp(code, BW_CODE_MIN, BW_CODE_MAX);
    int i = 0;
    // After the clamp a match is certain, since BwCodeTable holds each of 2 to 41 once. The last
    // entry needs no comparison: when no earlier one matched, it is the one.
    while (i < BW_CODE_COUNT - 1 && BwCodeTable[i] != 43 - code)
        ++i;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f oct", BwOctTable[i]);
    return QString::fromLatin1(buf);
}

namespace {

// Leading decimal number; returns the number of characters used, 0 for none.
int LeadingNumber(const QString& text, double* value)
{
    // Folds success and length into one number, so callers have a single test for failure and a
    // position to go on reading from.
    int used = 0;
    return ReadNumber(text, value, &used) ? used : 0;
}

}  // namespace

// Parses into a local and copies it out only on success, so a caller can preset *out with a
// fallback.
bool ParseNumberText(const QString& text, double* out)
{
    double v = 0;
    if (LeadingNumber(text, &v) == 0)
        return false;
    *out = v;
    return true;
}

// For "1.5 kHz" the number uses 3 characters, the blank is skipped, and the k makes it 1500. In
// "2k5" the 5 is ignored, giving 2000.
bool ParseFreqText(const QString& text, double* hz)
{
    double v = 0;
    int used = LeadingNumber(text, &v);
    if (used == 0)
        return false;
    while (used < text.size() && text[used].isSpace())
        ++used;
    // The length test comes first because the text may end right after the number or its blanks.
    if (used < text.size() && (text[used] == QLatin1Char('k') || text[used] == QLatin1Char('K')))
        v *= 1000.0;
    // Tested after the multiplication, which can itself overflow: "1e306k" is finite as typed but
    // becomes infinite.
    if (!std::isfinite(v))
        return false;
    *hz = v;
    return true;
}
