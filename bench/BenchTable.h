#pragma once

#include <cstdio>
#include <optional>
#include <string>

// What a row is checked against: its ratio, or for a figure whose goal is an absolute time, the
// figure itself.
struct BenchGoal {
    enum class On { Ratio, Figure };
    On on = On::Ratio;
    bool atMost = true;  // the goal is value <= limit; otherwise value >= limit
    double limit = 0;
};

// One row of the benchmark table: a figure beside the baseline measured in the same run and the
// ratio between them, and whether its goal is met. A row without a goal is shown for information.
struct BenchRow {
    std::string figure;
    double value;
    std::string baseline;
    double baselineValue;
    std::string unit;
    std::string ratioName;  // what ratio means, e.g. "figure / baseline"
    double ratio;
    std::optional<BenchGoal> goal;
};

inline std::string GoalText(const BenchRow& row) {
    if (!row.goal) return "(no goal)";
    const BenchGoal& goal = *row.goal;
    const bool onFigure = goal.on == BenchGoal::On::Figure;
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %.2f%s%s", onFigure ? "figure" : "ratio",
                  goal.atMost ? "<=" : ">=", goal.limit, onFigure ? " " : "",
                  onFigure ? row.unit.c_str() : "");
    return text;
}

inline const char* GoalResult(const BenchRow& row) {
    if (!row.goal) return "";
    const BenchGoal& goal = *row.goal;
    const double checked = goal.on == BenchGoal::On::Figure ? row.value : row.ratio;
    return (goal.atMost ? checked <= goal.limit : checked >= goal.limit) ? "met" : "missed";
}

// Columns: figure, result, baseline (same run), ratio, goal, met or missed; scripts/bench prints
// the header above the rows of every benchmark program.
inline void PrintBenchRow(const BenchRow& row) {
    std::printf("| %s | %.3f %s | %s: %.3f %s | %s = %.2f | %s | %s |\n", row.figure.c_str(),
                row.value, row.unit.c_str(), row.baseline.c_str(), row.baselineValue,
                row.unit.c_str(), row.ratioName.c_str(), row.ratio, GoalText(row).c_str(),
                GoalResult(row));
    std::fflush(stdout);
}
