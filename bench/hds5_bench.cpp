// The published method's performance table of one culvert at ten flows, without a road and with
// a road that six of the ten flows overtop, in ns a row. A row without a road solves two roots
// (the critical depth of a circle and the normal depth at the outlet); a row that overtops solves
// the headwater at which the barrels and the road share the flow, and beneath each headwater it
// tries the barrels' flow, each with its critical depth where that can turn the headwater. This
// pipe's tailwater stands below its crown and its inlet is unsubmerged at many of the flows tried,
// so that most of them need it: its overtopping rows take some 40 us, where those of the
// benchmark inventories (hds5_inventory_bench.cpp) take some 7 on average.

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "hds5/performance.h"

namespace {

using culverts::hds5::BarrelCulvert;
using culverts::hds5::PerformanceTable;

constexpr int kFlows = 10;

// A 36 in concrete pipe with a square edge in a headwall, 110 ft at n 0.013, S 0.005, tailwater
// 1.8 ft above the outlet invert, at 10 to 100 cfs: every inlet band and both controls.
BarrelCulvert benchPipe(std::optional<double> roadElev, std::optional<double> roadLength) {
  BarrelCulvert culvert;
  culvert.inlet = culverts::hds5::findInletType("concrete-square-headwall");
  culvert.diameterIn = 36;
  culvert.lengthFt = 110;
  culvert.manningN = 0.013;
  culvert.invInFt = 341.25;
  culvert.invOutFt = 340.70;
  culvert.tailwaterFt = 342.50;
  culvert.entranceLoss = 0.5;
  culvert.roadElevFt = roadElev;
  culvert.roadLengthFt = roadLength;
  return culvert;
}

std::vector<double> benchFlows() {
  std::vector<double> flows;
  for (int i = 1; i <= kFlows; ++i) {
    flows.push_back(10.0 * i);
  }
  return flows;
}

void ratePerformance(benchmark::State& state, const BarrelCulvert& culvert) {
  const std::vector<double> flows = benchFlows();
  PerformanceTable table;
  for (auto _ : state) {
    culverts::hds5::computePerformance(culvert, flows, table);
    benchmark::DoNotOptimize(table.rows.data());
    benchmark::ClobberMemory();
  }
  if (table.fault || table.rows.size() != flows.size()) {
    state.SkipWithError("the culvert did not rate every flow");
  }
  int overtopping = 0;
  for (const auto& row : table.rows) {
    overtopping += row.roadFlow > 0;
  }
  state.counters["overtopping_rows"] = overtopping;
  state.counters["per_row"] = benchmark::Counter(
      kFlows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Hds5TenFlows(benchmark::State& state) {
  ratePerformance(state, benchPipe(std::nullopt, std::nullopt));
}
BENCHMARK(BM_Hds5TenFlows);

// The road 345 ft, 3.75 ft above the inlet invert: the flows from 50 cfs on overtop it.
void BM_Hds5TenFlowsOvertopping(benchmark::State& state) {
  ratePerformance(state, benchPipe(345, 100));
}
BENCHMARK(BM_Hds5TenFlowsOvertopping);

}  // namespace
