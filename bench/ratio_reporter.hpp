#pragma once
// Prints the benchmarks as usual and keeps each one's real time per iteration, so that a
// benchmark binary can report the ratio of two of them measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace harbrix::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    // "{label}: {numerator / denominator}" when both ran.
    void print_ratio(const char* label, const std::string& numerator, const std::string& denominator) const {
        auto top = times_.find(numerator);
        auto bottom = times_.find(denominator);
        if (top != times_.end() && bottom != times_.end() && bottom->second > 0) {
            std::printf("%s: %.2f\n", label, top->second / bottom->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks and prints one ratio; the body of a benchmark's main.
inline int run_with_ratio(int argc, char** argv, const char* label, const std::string& numerator,
                          const std::string& denominator) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.print_ratio(label, numerator, denominator);
    return 0;
}

}  // namespace harbrix::bench
