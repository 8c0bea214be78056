#pragma once

#include <cstdio>
#include <string>

// One row of the benchmark table: a figure beside the baseline measured in the same run, the
// ratio the goal is stated in, and whether the goal is met.
struct BenchRow {
    std::string figure;
    double value;
    std::string baseline;
    double baselineValue;
    std::string unit;
    std::string ratioName;  // what ratio means, e.g. "figure / baseline"
    double ratio;
    double goal;
    bool atMost;  // the goal is ratio <= goal; otherwise ratio >= goal
};

inline void PrintBenchRow(const BenchRow& row) {
    const bool met = row.atMost ? row.ratio <= row.goal : row.ratio >= row.goal;
    std::printf("| %s | %.3f %s | %s: %.3f %s | %s = %.2f | %s %.2f | %s |\n", row.figure.c_str(),
                row.value, row.unit.c_str(), row.baseline.c_str(), row.baselineValue,
                row.unit.c_str(), row.ratioName.c_str(), row.ratio, row.atMost ? "<=" : ">=",
                row.goal, met ? "met" : "missed");
    std::fflush(stdout);
}
