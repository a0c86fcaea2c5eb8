#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "hds5/barrel_rating.h"
#include "hds5/critical_depth.h"
#include "hds5/inlet_control.h"
#include "hds5/outlet_control.h"
#include "hds5/performance.h"
#include "hds5/root_finding.h"
#include "screening/performance_capacity.h"

namespace culverts::hds5 {
namespace {

// The barrels' flow at a headwater as it was first found, a root inside a root: TOMS 748 over the
// flow, each try a controlling headwater with its own critical depth, narrowed to a few units in
// the last place. The flow 0 stands below the level, and a flow doubled from 1 cfs above it.
double nestedFlowAtDepth(const BarrelRating& rating, double depth) {
  const auto excess = [&rating, depth](double q) { return rating.controllingDepth(q) - depth; };
  RootBracket bracket{0, 1, excess(0), excess(1)};
  while (bracket.fHi < 0) {
    bracket.lo = bracket.hi;
    bracket.fLo = bracket.fHi;
    bracket.hi *= 2;
    bracket.fHi = excess(bracket.hi);
  }
  return findRisingRoot(excess, bracket, kDepthTolerance, "barrels' flow");
}

// A spread of culverts: each inlet type in three sizes, slopes from -0.05 to 0.2, one to four
// barrels, and the tailwater below the outlet, between half the rise and the crown (where ho is
// the tailwater's up to a critical depth), and above the crown.
std::vector<BarrelCulvert> spreadOfCulverts() {
  constexpr std::array kDiameters{12.0, 42.0, 120.0};
  constexpr std::array kSpans{2.0, 8.0, 14.0};
  constexpr std::array kRises{2.0, 5.0, 3.0};
  constexpr std::array kTailwaters{-1.0, 0.8, 1.2};  // in rises above the outlet invert
  std::vector<BarrelCulvert> culverts;
  int index = 0;
  for (const InletType& inlet : inletTypes()) {
    for (std::size_t size = 0; size < 3; ++size) {
      for (const double slope : {-0.05, 0.0, 0.01, 0.05, 0.2}) {
        for (const double tailwater : kTailwaters) {
          BarrelCulvert c;
          c.inlet = &inlet;
          if (inlet.shape == BarrelShape::Circle) {
            c.diameterIn = kDiameters[size];
          } else {
            c.spanFt = kSpans[size];
            c.riseFt = kRises[size];
          }
          c.lengthFt = 30 + 70 * (index % 5);
          c.manningN = index % 2 == 0 ? 0.012 : 0.024;
          c.invOutFt = 500;
          c.invInFt = 500 + slope * c.lengthFt;
          c.tailwaterFt = 500 + tailwater * deriveBarrelSection(c).rise;
          c.barrels = 1 + index % 4;
          c.entranceLoss = inlet.defaultKe;
          culverts.push_back(c);
          ++index;
        }
      }
    }
  }
  return culverts;
}

// Levels in rises above the headwater of a vanishing flow: from just above it, where the flow is
// small and its headwater's rounding matters most, to far above, where the inlet is submerged.
constexpr std::array kLevelsAbove{1e-3, 0.01, 0.05, 0.1, 0.2, 0.35, 0.5,  0.7,
                                  1.0,  1.3,  1.7,  2.2, 3.0, 5.0,  10.0, 30.0};

// Within 1e-12 of the flow, or a few units in the last place of it.
void expectSameFlow(double flow, double reference) {
  const double within =
      std::max(1e-12 * reference, 8 * std::numeric_limits<double>::epsilon() * reference);
  EXPECT_NEAR(flow, reference, within);
}

// The inverse against the nested root, at every level of every culvert of the spread; the spread
// reaches every band under inlet control, and outlet control too.
TEST(Hds5FlowAtDepth, AsTheNestedRoot) {
  std::array<int, 3> inletBands{};
  int outletControlled = 0;
  for (const BarrelCulvert& culvert : spreadOfCulverts()) {
    const BarrelSection section = deriveBarrelSection(culvert);
    const BarrelRating rating(culvert, section);
    const double vanishing = vanishingFlowHeadwater(culvert, section) - culvert.invInFt;
    for (const double above : kLevelsAbove) {
      const double depth = vanishing + above * section.rise;
      SCOPED_TRACE(std::string(culvert.inlet->name) + " D " + std::to_string(section.rise) + " S " +
                   std::to_string(section.slope) + " tw " + std::to_string(culvert.tailwaterFt) +
                   " level " + std::to_string(above));
      const double reference = nestedFlowAtDepth(rating, depth);
      expectSameFlow(rating.flowAtDepth(depth), reference);
      const BarrelState state = rating.at(reference);
      if (state.control == FlowControl::Outlet) {
        ++outletControlled;
      } else {
        ++inletBands[static_cast<std::size_t>(state.band)];
      }
    }
  }
  for (const int count : inletBands) {
    EXPECT_GT(count, 100);
  }
  EXPECT_GT(outletControlled, 100);
}

// Each control's inverse on its own, where the other does not hide it: the inlet's in every band
// of both forms, the outlet's with the tailwater below, beside and above the crown's half.
TEST(Hds5FlowAtDepth, EachControlAlone) {
  for (const BarrelCulvert& culvert : spreadOfCulverts()) {
    const BarrelSection section = deriveBarrelSection(culvert);
    const InletControl inlet(*culvert.inlet, section);
    const OutletControl outlet(culvert, section);
    const double least = vanishingFlowHeadwater(culvert, section) - culvert.invInFt;
    for (const double above : kLevelsAbove) {
      const double depth = least + above * section.rise;
      SCOPED_TRACE(std::string(culvert.inlet->name) + " level " + std::to_string(above));
      // A level near the inlet invert is held to a part in 1e12 of the rise.
      const double within = 1e-12 * std::max(std::fabs(depth), section.rise);
      const double q = inlet.flowAtDepth(depth);
      const double dc = criticalDepth(section, q);
      EXPECT_NEAR(inlet.at(q, dc).depth, depth, within);
      const double qo = outlet.flowAtDepth(depth);
      EXPECT_NEAR(outlet.depthAboveInlet(qo, criticalDepth(section, qo)), depth, within);
    }
  }
}

// The capacity is the barrels' flow at the level times the barrels, whatever the design rows.
TEST(Hds5FlowAtDepth, CapacityOfTheBarrels) {
  for (BarrelCulvert culvert : spreadOfCulverts()) {
    const BarrelSection section = deriveBarrelSection(culvert);
    const BarrelRating rating(culvert, section);
    const double level = vanishingFlowHeadwater(culvert, section) + 0.9 * section.rise;
    culvert.roadElevFt = level;
    const double barrels = static_cast<double>(culvert.barrels);
    const std::optional<double> capacity =
        performanceCapacity(computePerformance(culvert, std::vector<double>{1, 50}), std::nullopt);
    ASSERT_TRUE(capacity);
    expectSameFlow(*capacity, barrels * nestedFlowAtDepth(rating, level - culvert.invInFt));
  }
}

// No flow below the headwater of a vanishing flow (at it, what the depth's rounding leaves).
TEST(Hds5FlowAtDepth, NoneBelowNoFlow) {
  for (const BarrelCulvert& culvert : spreadOfCulverts()) {
    const BarrelSection section = deriveBarrelSection(culvert);
    const BarrelRating rating(culvert, section);
    const double vanishing = vanishingFlowHeadwater(culvert, section) - culvert.invInFt;
    for (const double below : {1e-6, 0.01, 1.0}) {
      EXPECT_EQ(rating.flowAtDepth(vanishing - below * section.rise), 0.0);
    }
  }
}

}  // namespace
}  // namespace culverts::hds5
