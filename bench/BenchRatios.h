// Prints, after the usual table, each benchmark's time as a ratio of a
// baseline measured in the same run: on a shared machine the ratio is the
// figure that counts. With repetitions (best randomly interleaved, so a burst
// of load falls on both sides alike) the ratio is taken repetition by
// repetition and printed as its median with its spread.
#pragma once

#include "Spread.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // CPU time suits work done on the calling thread; real (or manual) time
    // suits waits on other threads and processes.
    enum class Measure {
        Cpu,
        Real
    };

    // Each pair: (measured, baseline), by benchmark name.
    RatioReporter(std::vector<std::pair<std::string, std::string>> pairs, Measure measure)
        : m_pairs(std::move(pairs)), m_measure(measure)
    { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Every repetition is kept for the ratios; the table shows a repeated
        // benchmark by its aggregates (median, mean, spread) alone.
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const double t = m_measure == Measure::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
                m_times[r.run_name.str()].push_back(t);
            }
            if (r.run_type == Run::RT_Aggregate || r.repetitions <= 1)
                shown.push_back(r);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [measured, baseline] : m_pairs) {
            const auto m = m_times.find(measured);
            const auto b = m_times.find(baseline);
            if (m == m_times.end() || b == m_times.end())
                continue;
            std::vector<double> ratios;
            if (b->second.size() == m->second.size()) {
                ratios = benchspread::PairwiseRatios(m->second, b->second);
            } else {
                // Different repetition counts: each against the baseline's median.
                const double base = benchspread::Median(b->second);
                for (double t : m->second)
                    if (base > 0)
                        ratios.push_back(t / base);
            }
            benchspread::PrintRatio(measured + " / " + baseline, ratios);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    Measure m_measure;
    std::map<std::string, std::vector<double>> m_times;
};
