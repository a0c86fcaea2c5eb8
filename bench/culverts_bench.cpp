// Benchmarks of the rating and of one whole pass on the in-memory console, each beside the work
// it cannot avoid, measured in the same run. At the end the reporter prints the two ratios:
//   computeControlFlows / its bare library calls (three std::pow, two std::sqrt)
//   one whole pass / the sixteen computeControlFlows calls it contains
//   each inventory rated to csv / the computeControlFlows calls of its culverts' rows
//   (inventory_bench)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "hydraulics/constants.h"
#include "hydraulics/control_flows.h"
#include "hydraulics/pipe_section.h"
#include "session/main_cycle.h"
#include "tests/support/level_culvert.h"
#include "tests/support/scripted_console.h"

namespace {

using culverts::ControlFlows;
using culverts::CulvertInput;
using culverts::PipeSection;

using culverts::testing_support::kLevelCulvert;
using culverts::testing_support::kLevelCulvertEntries;

// Makes `after` wait for `before` without an instruction (x86-64), or through memory elsewhere.
inline void dependOn(double& after, double before) {
#if defined(__x86_64__)
  asm volatile("" : "+x"(after) : "x"(before));
#else
  benchmark::DoNotOptimize(before);
  benchmark::DoNotOptimize(after);
#endif
}

void BM_ComputeControlFlows(benchmark::State& state) {
  const PipeSection section = culverts::derivePipeSection(kLevelCulvert);
  unsigned i = 0;
  for (auto _ : state) {
    // A headwater that moves a little on every call, so nothing can be worked out ahead.
    double headwater = 104 + static_cast<double>(i++ & 15) * 0.25;
    benchmark::DoNotOptimize(headwater);
    ControlFlows flows = culverts::computeControlFlows(kLevelCulvert, section, headwater);
    benchmark::DoNotOptimize(flows);
  }
}
BENCHMARK(BM_ComputeControlFlows);

// The library calls of one computeControlFlows on operands like the level culvert's: R^(2/3)
// with R = 0.75, u^0.1875 with u near 928, (Y/4)^(2/3) with Y/4 near 0.9, the inlet head near 3
// and the outlet head / 1000 near 0.002.
void BM_BarePowAndSqrt(benchmark::State& state) {
  const double twoThirds = static_cast<double>(culverts::kTwoThirds);
  unsigned i = 0;
  for (auto _ : state) {
    const double shift = static_cast<double>(i++ & 15) * 0x1p-20;
    double radius = 0.75 + shift;
    double ratio = 927.6 + shift;
    double quarterY = 0.9 + shift;
    double inletHead = 2.5 + shift;
    double outletHead = 0.002 + shift;
    benchmark::DoNotOptimize(radius);
    benchmark::DoNotOptimize(ratio);
    benchmark::DoNotOptimize(quarterY);
    benchmark::DoNotOptimize(inletHead);
    benchmark::DoNotOptimize(outletHead);
    double r1 = std::pow(radius, twoThirds);
    double r2 = std::pow(ratio, 0.1875);
    double r3 = std::pow(quarterY, twoThirds);
    double r4 = std::sqrt(inletHead);
    double r5 = std::sqrt(outletHead);
    benchmark::DoNotOptimize(r1);
    benchmark::DoNotOptimize(r2);
    benchmark::DoNotOptimize(r3);
    benchmark::DoNotOptimize(r4);
    benchmark::DoNotOptimize(r5);
  }
}
BENCHMARK(BM_BarePowAndSqrt);

// The same calls with each power waiting for the one before, as in computeControlFlows, where
// R^(2/3) leads to K, K to Y and Y to (Y/4)^(2/3). Shown beside the bare calls to tell latency
// from work; the ratio is taken against the bare calls.
void BM_ChainedPowAndSqrt(benchmark::State& state) {
  const double twoThirds = static_cast<double>(culverts::kTwoThirds);
  unsigned i = 0;
  for (auto _ : state) {
    const double shift = static_cast<double>(i++ & 15) * 0x1p-20;
    double radius = 0.75 + shift;
    double ratio = 927.6 + shift;
    double quarterY = 0.9 + shift;
    double inletHead = 2.5 + shift;
    double outletHead = 0.002 + shift;
    benchmark::DoNotOptimize(radius);
    benchmark::DoNotOptimize(inletHead);
    double r4 = std::sqrt(inletHead);
    double r1 = std::pow(radius, twoThirds);
    dependOn(ratio, r1);
    double r2 = std::pow(ratio, 0.1875);
    dependOn(quarterY, r2);
    double r3 = std::pow(quarterY, twoThirds);
    dependOn(outletHead, r3);
    double r5 = std::sqrt(outletHead);
    benchmark::DoNotOptimize(r4);
    benchmark::DoNotOptimize(r5);
  }
}
BENCHMARK(BM_ChainedPowAndSqrt);

// The sixteen ratings of one pass of the level culvert, headwaters 103 to 118.
void BM_SixteenControlFlows(benchmark::State& state) {
  const PipeSection section = culverts::derivePipeSection(kLevelCulvert);
  for (auto _ : state) {
    for (int k = 0; k < 16; ++k) {
      double headwater = 103 + k;
      benchmark::DoNotOptimize(headwater);
      ControlFlows flows = culverts::computeControlFlows(kLevelCulvert, section, headwater);
      benchmark::DoNotOptimize(flows);
    }
  }
}
BENCHMARK(BM_SixteenControlFlows);

// One whole pass on the in-memory console: preparation and title, the nine entries typed key by
// key, the headings, sixteen rows and the footer. Queuing the keys is part of each iteration.
void BM_WholePass(benchmark::State& state) {
  culverts::ScriptedConsole console;
  for (auto _ : state) {
    console.typeEntries(kLevelCulvertEntries);
    culverts::runPass(console);
    benchmark::DoNotOptimize(console.screen());
  }
  if (console.alerts() != 0 || console.keysLeft() != 0) {
    state.SkipWithError("the pass did not take the nine entries as typed");
  }
}
BENCHMARK(BM_WholePass);

// The console report, then the ratios of the figures it has shown (CPU time per iteration; with
// repetitions, the medians).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool plain = run.run_type == Run::RT_Iteration;
      if (run.error_occurred || !(plain || run.aggregate_name == "median")) {
        continue;
      }
      if (plain && medians_.count(run.run_name.function_name) != 0) {
        continue;
      }
      const double ns = run.GetAdjustedCPUTime() * timeUnitToNs(run.time_unit);
      if (plain) {
        plain_[run.run_name.function_name] = ns;
      } else {
        medians_[run.run_name.function_name] = ns;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n");
    printRatio("computeControlFlows / bare pow and sqrt", "BM_ComputeControlFlows",
               "BM_BarePowAndSqrt", 2.5);
    printRatio("whole pass / 16 computeControlFlows", "BM_WholePass", "BM_SixteenControlFlows", 10);
    printRatio("inventory to csv / its computeControlFlows", "BM_InventoryToCsv/agency",
               "BM_InventoryControlFlows/agency", 3);
    printRatio("17-digit inventory / its computeControlFlows", "BM_InventoryToCsv/seventeen_digits",
               "BM_InventoryControlFlows/seventeen_digits", 3);
  }

 private:
  static double timeUnitToNs(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kNanosecond:
        break;
    }
    return 1;
  }

  double timeOf(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) {
      return median->second;
    }
    const auto run = plain_.find(name);
    return run == plain_.end() ? 0 : run->second;
  }

  void printRatio(const char* label, const std::string& measured, const std::string& baseline,
                  double target) const {
    const double top = timeOf(measured);
    const double bottom = timeOf(baseline);
    if (top == 0 || bottom == 0) {
      std::printf("%-44s not measured in this run\n", label);
      return;
    }
    const double ratio = top / bottom;
    std::printf("%-44s %10.1f ns / %10.1f ns = %5.2f (target at most %g: %s)\n", label, top, bottom,
                ratio, target, ratio <= target ? "met" : "MISSED");
  }

  std::map<std::string, double> plain_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
