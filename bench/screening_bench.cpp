// Screening 200,000 culverts at 3 design flows against every criterion, beside the same design
// flows rated without screening, for each method, in ms a run: the screening's cost is the check
// of each design row and the capacity's inversion (the flow at the road or the allowable HW/D),
// which a document that does not show the capacity leaves out.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "hds5/performance.h"
#include "hydraulics/culvert_tables.h"
#include "screening/design_screening.h"
#include "screening/performance_capacity.h"
#include "screening/performance_screening.h"

namespace {

constexpr long kCulverts = 200000;
constexpr std::array<double, 3> kOrificeFlows{50, 100, 180};
constexpr std::array<double, 3> kHds5Flows{25, 50, 100};

// Pipes of 24 to 96 in, so that the criteria both pass and fail.
culverts::CulvertInput orificeCulvert(long i) {
  return {24.0 + 12.0 * static_cast<double>(i % 7), 100, 0.012, 1.5, 0.6, 100, 100, 100, 1};
}

culverts::hds5::BarrelCulvert hds5Culvert(long i) {
  culverts::hds5::BarrelCulvert culvert;
  culvert.inlet = culverts::hds5::findInletType("concrete-square-headwall");
  culvert.diameterIn = 24.0 + 6.0 * static_cast<double>(i % 7);
  culvert.lengthFt = 110;
  culvert.manningN = 0.013;
  culvert.invInFt = 341.25;
  culvert.invOutFt = 340.70;
  culvert.tailwaterFt = 342.50;
  culvert.entranceLoss = 0.5;
  culvert.roadElevFt = 347;
  return culvert;
}

culverts::ScreeningCriteria everyCriterion(bool velocity) {
  culverts::ScreeningCriteria criteria;
  criteria.maxHwOverD = 1.5;
  criteria.minFreeboardFt = 1;
  if (velocity) {
    criteria.maxOutletVelocityFps = 12;
  }
  return criteria;
}

void orifice(benchmark::State& state, bool screened,
             culverts::CapacityWork capacity = culverts::CapacityWork::Found) {
  std::vector<culverts::CulvertInput> inputs;
  for (long i = 0; i < kCulverts; ++i) {
    inputs.push_back(orificeCulvert(i));
  }
  const culverts::DesignRequest design{kOrificeFlows, 106.0};
  const culverts::ScreeningCriteria criteria = everyCriterion(false);
  culverts::CulvertTables tables;
  long failed = 0;
  for (auto _ : state) {
    failed = 0;
    for (const culverts::CulvertInput& input : inputs) {
      culverts::computeTables(input, design, tables);
      if (screened) {
        const culverts::ScreeningResult result = culverts::screenDesign(tables, criteria, capacity);
        failed += result.status == culverts::ScreeningStatus::Fail;
      }
      benchmark::DoNotOptimize(tables.design);
    }
  }
  state.counters["failed"] = static_cast<double>(failed);
}

void hds5(benchmark::State& state, bool screened,
          culverts::CapacityWork capacity = culverts::CapacityWork::Found) {
  std::vector<culverts::hds5::BarrelCulvert> culverts;
  for (long i = 0; i < kCulverts; ++i) {
    culverts.push_back(hds5Culvert(i));
  }
  const culverts::ScreeningCriteria criteria = everyCriterion(true);
  culverts::hds5::PerformanceTable table;
  long failed = 0;
  for (auto _ : state) {
    failed = 0;
    for (const culverts::hds5::BarrelCulvert& culvert : culverts) {
      culverts::hds5::computePerformance(culvert, kHds5Flows, table);
      if (screened) {
        const culverts::ScreeningResult result =
            culverts::screenPerformance(table, criteria, capacity);
        failed += result.status == culverts::ScreeningStatus::Fail;
      }
      benchmark::DoNotOptimize(table.rows.data());
    }
  }
  state.counters["failed"] = static_cast<double>(failed);
}

// The published method's capacity alone after each table: the share of the screening it takes.
void BM_Hds5Capacity200k(benchmark::State& state) {
  std::vector<culverts::hds5::BarrelCulvert> culverts;
  for (long i = 0; i < kCulverts; ++i) {
    culverts.push_back(hds5Culvert(i));
  }
  culverts::hds5::PerformanceTable table;
  for (auto _ : state) {
    for (const culverts::hds5::BarrelCulvert& culvert : culverts) {
      culverts::hds5::computePerformance(culvert, kHds5Flows, table);
      benchmark::DoNotOptimize(culverts::performanceCapacity(table, 1.5));
    }
  }
}

void BM_OrificeDesign200k(benchmark::State& state) {
  orifice(state, false);
}
void BM_OrificeScreened200k(benchmark::State& state) {
  orifice(state, true);
}
// As a document that does not show the capacity screens: without its inversion.
void BM_OrificeScreenedNoCapacity200k(benchmark::State& state) {
  orifice(state, true, culverts::CapacityWork::Left);
}
void BM_Hds5Design200k(benchmark::State& state) {
  hds5(state, false);
}
void BM_Hds5Screened200k(benchmark::State& state) {
  hds5(state, true);
}
void BM_Hds5ScreenedNoCapacity200k(benchmark::State& state) {
  hds5(state, true, culverts::CapacityWork::Left);
}

BENCHMARK(BM_OrificeDesign200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrificeScreened200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrificeScreenedNoCapacity200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hds5Design200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hds5Screened200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hds5ScreenedNoCapacity200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hds5Capacity200k)->Unit(benchmark::kMillisecond);

}  // namespace
