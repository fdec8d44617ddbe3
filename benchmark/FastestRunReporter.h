#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

/** Prints every run as the console reporter does and keeps, per case, the fastest of its repetitions
    in the unit the given measure gives a run in. */
class FastestRunReporter : public benchmark::ConsoleReporter
{
public:
    explicit FastestRunReporter (std::function<double (const Run&)> measureToUse)
        : measure (std::move (measureToUse)) {}

    std::map<std::string, double> fastest;

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;

            const auto name = run.run_name.function_name;
            const double value = measure (run);
            const auto found = fastest.find (name);

            if (found == fastest.end() || value < found->second)
                fastest[name] = value;
        }
    }

private:
    std::function<double (const Run&)> measure;
};
