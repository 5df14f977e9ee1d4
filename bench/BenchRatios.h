// Prints, after the usual table, each benchmark's real time as a ratio of a
// baseline measured in the same run: on a shared machine the ratio is the
// figure that counts.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Each pair: (measured, baseline), by benchmark name.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : m_pairs(std::move(pairs))
    { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With repetitions the median row stands for the benchmark.
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            if (r.run_type == Run::RT_Iteration && m_times.count(name))
                continue;
            m_times[name] = r.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [measured, baseline] : m_pairs) {
            const auto m = m_times.find(measured);
            const auto b = m_times.find(baseline);
            if (m == m_times.end() || b == m_times.end() || b->second <= 0)
                continue;
            std::printf("RATIO %s / %s = %.2f\n", measured.c_str(), baseline.c_str(), m->second / b->second);
        }
        std::fflush(stdout);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_times;
};
