#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hds5/performance.h"

namespace culverts::hds5 {
namespace {

// A culvert of each inlet type: a 4 ft pipe or a 6 x 4 ft box, 100 ft at n 0.012, its inverts
// `slope` apart over the length, the tailwater at the outlet invert.
BarrelCulvert culvertOf(const InletType& inlet, double slope) {
  BarrelCulvert culvert;
  culvert.inlet = &inlet;
  if (inlet.shape == BarrelShape::Circle) {
    culvert.diameterIn = 48;
  } else {
    culvert.spanFt = 6;
    culvert.riseFt = 4;
  }
  culvert.lengthFt = 100;
  culvert.manningN = 0.012;
  culvert.invOutFt = 100;
  culvert.invInFt = 100 + slope * 100;
  culvert.tailwaterFt = 100;
  culvert.entranceLoss = inlet.defaultKe;
  return culvert;
}

// The flow of one barrel at X = q / (A D^0.5).
double flowAt(const BarrelSection& section, double x) {
  return x * (section.area * std::sqrt(section.rise));
}

// The inlet's headwater meets the transition's straight line at X = 3.5 and at X = 4.0, for every
// inlet type and for slopes that move the slope term: the band changes there, the headwater does
// not step. Halfway along, the line stands halfway between its ends.
TEST(Hds5Curve, TransitionContinuous) {
  constexpr double kApart = 1e-9;  // either side of each end, in X
  for (const InletType& inlet : inletTypes()) {
    for (const double slope : {-0.05, 0.0, 0.2}) {
      SCOPED_TRACE(std::string(inlet.name) + " at S " + std::to_string(slope));
      const BarrelCulvert culvert = culvertOf(inlet, slope);
      const BarrelSection section = deriveBarrelSection(culvert);
      const std::vector<double> flows{
          flowAt(section, 3.5 - kApart), flowAt(section, 3.5 + kApart), flowAt(section, 3.75),
          flowAt(section, 4.0 - kApart), flowAt(section, 4.0 + kApart),
      };
      const PerformanceTable table = computePerformance(culvert, flows);
      ASSERT_EQ(table.rows.size(), flows.size());
      std::vector<double> depth;
      std::vector<InletBand> bands;
      for (const PerformanceRow& row : table.rows) {
        depth.push_back(row.inletHeadwater - culvert.invInFt);
        bands.push_back(row.band);
      }
      using enum InletBand;
      EXPECT_EQ(bands, (std::vector{Unsubmerged, Transition, Transition, Transition, Submerged}));
      // The headwater moves some 0.3 D per unit of X: a step would be thousands of times this.
      const double noStep = 1e-8 * section.rise;
      EXPECT_NEAR(depth[1], depth[0], noStep);
      EXPECT_NEAR(depth[4], depth[3], noStep);
      EXPECT_NEAR(depth[2], (depth[0] + depth[4]) / 2, noStep);
      EXPECT_LT(depth[1], depth[3]);
    }
  }
}

// One of a spread of culverts: each inlet type in three sizes, slopes from -0.05 to 0.2, one to
// four barrels, the tailwater below the outlet or above its crown, and a road that overtops, a
// road without a length, or none.
struct GeneratedCulvert {
  BarrelCulvert culvert;
  std::string name;
};

enum class Road { None, Overtops, NoLength };

BarrelCulvert generated(const InletType& inlet, int size, double slope, Road road, int index) {
  BarrelCulvert culvert;
  culvert.inlet = &inlet;
  constexpr std::array kDiameters{12.0, 42.0, 120.0};
  constexpr std::array kSpans{2.0, 8.0, 14.0};
  constexpr std::array kRises{2.0, 5.0, 3.0};
  if (inlet.shape == BarrelShape::Circle) {
    culvert.diameterIn = kDiameters[size];
  } else {
    culvert.spanFt = kSpans[size];
    culvert.riseFt = kRises[size];
  }
  culvert.lengthFt = 30 + 70 * (index % 5);
  culvert.manningN = index % 2 == 0 ? 0.012 : 0.024;
  culvert.invOutFt = 500;
  culvert.invInFt = 500 + slope * culvert.lengthFt;
  const BarrelSection section = deriveBarrelSection(culvert);
  culvert.tailwaterFt = index % 3 == 0 ? 500 + 1.2 * section.rise : 499;
  culvert.barrels = 1 + index % 4;
  culvert.entranceLoss = inlet.defaultKe;
  if (road != Road::None) {
    culvert.roadElevFt = vanishingFlowHeadwater(culvert, section) + 0.3 * section.rise;
  }
  if (road == Road::Overtops) {
    culvert.roadLengthFt = 20 + 30 * (index % 4);
    culvert.weirCoeff = 2.7 + 0.1 * (index % 4);
  }
  return culvert;
}

std::vector<GeneratedCulvert> generatedCulverts() {
  std::vector<GeneratedCulvert> culverts;
  int index = 0;
  for (const InletType& inlet : inletTypes()) {
    for (int size = 0; size < 3; ++size) {
      for (const double slope : {-0.05, 0.0, 0.01, 0.05, 0.2}) {
        for (const Road road : {Road::None, Road::Overtops, Road::NoLength}) {
          const BarrelCulvert culvert = generated(inlet, size, slope, road, index);
          culverts.push_back({culvert, std::string(inlet.name) + " #" + std::to_string(index)});
          ++index;
        }
      }
    }
  }
  return culverts;
}

// Flows from X = 0.05 to 12 in each barrel, each 1.2 times the one before: every band, and past
// the full-flow capacity.
std::vector<double> risingFlows(const BarrelCulvert& culvert) {
  const BarrelSection section = deriveBarrelSection(culvert);
  std::vector<double> flows;
  for (double x = 0.05; x < 12; x *= 1.2) {
    flows.push_back(static_cast<double>(culvert.barrels) * flowAt(section, x));
  }
  return flows;
}

// For every generated culvert the headwater rises with the flow, and so do the barrels' flow and
// the road's; the two add up to the flow.
TEST(Hds5Curve, RisesWithFlow) {
  int overtopping = 0;
  for (const GeneratedCulvert& each : generatedCulverts()) {
    SCOPED_TRACE(each.name);
    const std::vector<double> flows = risingFlows(each.culvert);
    const PerformanceTable table = computePerformance(each.culvert, flows);
    ASSERT_FALSE(table.fault) << table.fault->fault.what();
    ASSERT_EQ(table.rows.size(), flows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      const PerformanceRow& row = table.rows[i];
      EXPECT_DOUBLE_EQ(row.barrelFlow + row.roadFlow, row.flow) << "row " << i;
      overtopping += row.roadFlow > 0;
      if (i == 0) {
        continue;
      }
      const PerformanceRow& before = table.rows[i - 1];
      EXPECT_GT(row.headwater, before.headwater) << "row " << i;
      EXPECT_GT(row.barrelFlow, before.barrelFlow) << "row " << i;
      EXPECT_GE(row.roadFlow, before.roadFlow) << "row " << i;
    }
  }
  // The spread holds rows that overtop, not only roads that stand dry.
  EXPECT_GT(overtopping, 1000);
}

// A road a unit in the last place above the barrels' headwater at a vanishing flow, itself the
// tailwater, 6,000 ft above the inlet invert of a long adverse barrel: the smallest flows already
// overtop the road, every root is still bracketed, and the headwater never falls, though it is
// found as a depth whose last place is larger than the road's.
TEST(Hds5Curve, RoadAtVanishingHeadwater) {
  BarrelCulvert culvert = culvertOf(*findInletType("box-headwall-chamfer"), 0);
  culvert.spanFt = 6;
  culvert.riseFt = 0.25;
  culvert.lengthFt = 9300;
  culvert.manningN = 0.1;
  culvert.invOutFt = 899.2;
  culvert.invInFt = 899.2 - 0.66 * 9300;
  culvert.tailwaterFt = 930.7;
  culvert.barrels = 4;
  const double dry = vanishingFlowHeadwater(culvert, deriveBarrelSection(culvert));
  ASSERT_EQ(dry, culvert.tailwaterFt);
  culvert.roadElevFt = std::nextafter(dry, HUGE_VAL);
  culvert.roadLengthFt = 9;
  std::vector<double> flows;
  for (double flow = 1e-9; flow < 1e3; flow *= 1.5) {
    flows.push_back(flow);
  }
  const PerformanceTable table = computePerformance(culvert, flows);
  ASSERT_FALSE(table.fault) << table.fault->fault.what();
  ASSERT_EQ(table.rows.size(), flows.size());
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    EXPECT_GE(table.rows[i].headwater, table.rows[i - 1].headwater) << "row " << i;
  }
  EXPECT_GT(table.rows.back().roadFlow, 0);
}

}  // namespace
}  // namespace culverts::hds5
