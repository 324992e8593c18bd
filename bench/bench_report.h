// Headline figures of the benchmarks: each is printed once at the end as "name value unit", so runs can
// be compared across commits.
#pragma once
#include <string>

namespace wfbench {
// Records a figure computed by a benchmark (the last value reported under a name wins).
void Report(const std::string& name, double value, const std::string& unit);
// Publishes a benchmark's mean time per iteration as a figure (unit "us" or "ms").
void FigureFromTime(const std::string& benchmarkName, const std::string& figure, const std::string& unit);
}  // namespace wfbench
