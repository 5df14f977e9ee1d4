// The median of a set of samples with their spread, printed as one line a
// script can pick out: "RATIO <what> = <median> (spread <min>-<max>, n=<n>)".
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace benchspread {

struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
    size_t n = 0;
};

inline Summary Summarise(std::vector<double> v)
{
    Summary s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.n = v.size();
    s.min = v.front();
    s.max = v.back();
    s.median = s.n % 2 ? v[s.n / 2] : (v[s.n / 2 - 1] + v[s.n / 2]) / 2.0;
    return s;
}

inline double Median(const std::vector<double>& v)
{
    return Summarise(v).median;
}

// Ratios taken sample by sample (round i of the measured against round i of
// its baseline), so the spread says how far one round can stray.
inline std::vector<double> PairwiseRatios(const std::vector<double>& measured,
                                          const std::vector<double>& baseline)
{
    std::vector<double> r;
    for (size_t i = 0; i < std::min(measured.size(), baseline.size()); ++i)
        if (baseline[i] > 0)
            r.push_back(measured[i] / baseline[i]);
    return r;
}

inline void PrintRatio(const std::string& what, const std::vector<double>& ratios)
{
    const Summary s = Summarise(ratios);
    if (s.n == 0)
        return;
    std::printf("RATIO %s = %.2f (spread %.2f-%.2f, n=%zu)\n", what.c_str(), s.median, s.min, s.max, s.n);
    std::fflush(stdout);
}

}  // namespace benchspread
