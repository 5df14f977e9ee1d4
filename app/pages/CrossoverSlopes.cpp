#include "CrossoverSlopes.h"

#include "CVxDATA.h"
#include "FreqTables.h"

#include <algorithm>
#include <cmath>

namespace {

// The graph's own value of pi for the slope angles.
constexpr double kPi = 3.14159265358;

constexpr int kFirstPoint = -35;  // point i lands on graph point i + 35
constexpr int kLastPoint = 359;
constexpr int kOctave = 36;  // frequency indexes per octave

// Slope (dB per octave) and low-pass angle (degrees) of the filter types that
// are drawn as a bent slope; R 0 marks a type without a row.
struct SlopeRow {
    double r;
    double q;
};
constexpr SlopeRow kRows[29] = {
    {0, 0},                                                  // 0 flat through
    {6, 108.6038},                                           // 1
    {12, 108.6038},                                          // 2
    {12, 95.113},                                            // 3
    {12, 80.7976},                                           // 4
    {12, 64.8074},                                           // 5
    {12, 45.0736},                                           // 6
    {0, 0},         {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},  // 7..12 resonant 12 dB
    {0, 0},         {0, 0}, {0, 0}, {0, 0}, {0, 0},          // 13..17 resonant 12 dB
    {9, 73.0921},                                            // 18
    {12, 73.0921},                                           // 19
    {18, 59.4463},                                           // 20
    {15, 59.4463},                                           // 21
    {24, 50.5973},                                           // 22
    {21, 50.5973},                                           // 23
    {18, 85.702},                                            // 24
    {48, 35.4234},                                           // 25
    {42, 35.4234},                                           // 26
    {36, 59.4463},                                           // 27
    {0, 0},                                                  // 28
};

bool IsPeakType(int t)
{
    return t >= 7 && t <= 17;
}
bool HasRow(int t)
{
    return t >= 0 && t <= 28 && kRows[t].r != 0;
}

double Radians(double deg)
{
    return deg * 2 * kPi / 360;
}

// First index below 360 whose frequency reaches `hz`, else 360.
int SlopeIndex(double hz)
{
    for (int k = 0; k < 360; ++k)
        if (FreqHzTable[k] >= hz)
            return k;
    return 360;
}

// Squared span of a resonant slope's fall. Equal ends only come from a
// corrupt index (a low-pass at index 0); they count as the usual one octave
// instead of dividing by zero.
double SquaredSpan(int a, int b)
{
    const double d = (a == b) ? kOctave : double(a - b);
    return d * d;
}

}  // namespace

CrossoverInputs CrossoverInputsOf(const CVxDATA& data, int eqChannel)
{
    if (eqChannel != EQ_SUB)
        return kNoCrossover;
    return {data.sub_lpfreq, data.sub_lptype, data.sub_hpfreq, data.sub_hptype};
}

void AddCrossoverSlopes(double* r, const CrossoverInputs& x)
{
    const int lpF = std::clamp(x.lpF, 0, FREQ_MAX_INDEX);
    const int hpF = std::clamp(x.hpF, 0, FREQ_MAX_INDEX);
    const int tL = (x.lpT < 0 || x.lpT > 28) ? 0 : x.lpT;
    const int tH = (x.hpT < 0 || x.hpT > 28) ? 0 : x.hpT;

    const int l0 = SlopeIndex(FreqHzTable[lpF] * 0.5);
    const int l1 = SlopeIndex(FreqHzTable[lpF] * 1.0);
    int h0 = SlopeIndex(FreqHzTable[hpF] * 0.5);
    int h1 = SlopeIndex(FreqHzTable[hpF] * 0.25);

    for (int i = kFirstPoint; i <= kLastPoint; ++i) {
        double L = 0;
        if (IsPeakType(tL)) {
            const double P = 0.6 * (tL - 7);
            const double A = -(12 - P) / SquaredSpan(l1, l0);
            const int m = (l0 + h0) / 2;
            if (i > l0)
                L = A * double(i - l0) * double(i - l0) + P;
            else if (i > m)  // only reached when m < l0
                L = P / (double(l0 - m) * double(l0 - m)) * double(i - m) * double(i - m);
        } else if (HasRow(tL)) {
            const double R = kRows[tL].r;
            const double q = kRows[tL].q;
            const double g = q + (180 - q) / kOctave * (i - l0);
            if (g > 0 && g < 180) {
                const double xr = Radians(g);
                L = R * (std::sin(xr) / xr - 1);
            } else if (g >= 180) {
                L = (3 - R) * (i - l0) / kOctave - 3;
            }
        }

        double H = 0;
        if (IsPeakType(tH)) {
            // A high-pass at the bottom of the table keeps a visible slope
            // start: its reference moves below the graph once, at the first
            // point, and every later point (and the low-pass m) uses it.
            if (i == kFirstPoint && h0 < 3) {
                switch (hpF) {
                case 0:
                case 1: h0 = -35; break;
                case 2: h0 = -20; break;
                case 3: h0 = 0; break;
                default: break;
                }
                h1 = h0 - kOctave;
            }
            const double P = 0.6 * (tH - 7);
            const double A = -(12 - P) / SquaredSpan(h1, h0);
            const int m = (l0 + h0) / 2;
            if (i < h0)
                H = A * double(i - h0) * double(i - h0) + P;
            else if (i < m && h0 != m)
                H = P / (double(h0 - m) * double(h0 - m)) * double(i - m) * double(i - m);
        } else if (HasRow(tH)) {
            const double U = kRows[tH].r;
            const double q = kRows[tH].q;
            const double hq = 180 - q;
            double g;
            if (hpF <= 1)
                g = (i + 72) * hq / kOctave;
            else if (hpF == 2)
                g = (i + 51) * hq / kOctave;
            else
                g = (i - h0 + kOctave) * hq / kOctave;
            if (g > 0 && g < 180) {
                const double y = Radians(g) - kPi;
                H = U * (std::sin(y) / y - 1);
            } else if (g <= 0) {
                H = (U - 3) * (i - h0) / kOctave - 3;
            }
        }

        r[i - kFirstPoint] += L + H;
    }
}
