/*
 * Runs the registered benchmarks, then prints the headline figures in name order. A figure arrives
 * either straight from a benchmark through Report, or from the reporter, which compares finished
 * runs with the names given to FigureFromTime. Those names must be registered before the
 * benchmarks run.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "bench/bench_report.h"

namespace wfbench {
namespace {
struct Figure { double value; std::string unit; };
std::map<std::string, Figure>& Figures() {
  static std::map<std::string, Figure> f;
  return f;
}
struct TimeFigure { std::string bench, figure, unit; };
// Built on the first call, so static initialisers in other source files can register figures
// whatever order they run in.
std::vector<TimeFigure>& TimeFigures() {
  static std::vector<TimeFigure> t;
  return t;
}

// Console output as usual, plus the time figures picked out of the runs.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Leaves out aggregate rows such as means, and avoids dividing by zero iterations below.
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      std::string name = r.benchmark_name();
      for (auto& tf : TimeFigures()) {
        // Accepts the bare name or the name followed by arguments: "BM_X" matches "BM_X" and
        // "BM_X/50" but not "BM_XY".
        if (name != tf.bench && name.rfind(tf.bench + "/", 0) != 0) continue;
        double seconds = r.real_accumulated_time / static_cast<double>(r.iterations);
        // A unit other than "ms" is scaled as microseconds: 0.002 s gives 2 for "ms" and 2000 for
        // "us".
        Report(tf.figure, tf.unit == "ms" ? seconds * 1e3 : seconds * 1e6, tf.unit);
      }
    }
  }
};
}  // namespace

void Report(const std::string& name, double value, const std::string& unit) { Figures()[name] = {value, unit}; }
void FigureFromTime(const std::string& bench, const std::string& figure, const std::string& unit) {
  TimeFigures().push_back({bench, figure, unit});
}
}  // namespace wfbench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wfbench::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n# headline figures\n");
  for (auto& [name, f] : wfbench::Figures()) std::printf("%s %.4g %s\n", name.c_str(), f.value, f.unit.c_str());
  return 0;
}
