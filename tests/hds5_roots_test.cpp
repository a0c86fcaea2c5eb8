#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "hds5/barrel_rating.h"
#include "hds5/critical_depth.h"
#include "hds5/normal_depth.h"
#include "hds5/performance.h"
#include "hds5/root_finding.h"
#include "hydraulics/fault.h"

namespace culverts::hds5 {
namespace {

// Each root lies within kRootTolerance of its scale: the equation changes sign across the root
// moved that fraction of itself either way. The equations are written here apart from the
// program's: a circle's segment by acos.

struct Segment {
  double area;
  double topWidth;
  double perimeter;
};

Segment segment(double depth, double diameter) {
  const double theta = 2 * std::acos(1 - 2 * depth / diameter);
  return {diameter * diameter * (theta - std::sin(theta)) / 8, diameter * std::sin(theta / 2),
          diameter * theta / 2};
}

BarrelSection circle(double diameterFt, double slope = 0.01) {
  BarrelCulvert culvert;
  culvert.inlet = findInletType("concrete-square-headwall");
  culvert.diameterIn = diameterFt * 12;
  culvert.lengthFt = 100;
  culvert.invInFt = slope * 100;
  return deriveBarrelSection(culvert);
}

// The two depths a root's tolerance allows on either side.
std::vector<double> eitherSide(double root) {
  return {root * (1 - kRootTolerance), root * (1 + kRootTolerance)};
}

// q^2 / g = a^3 / t: the critical depth of pipes from 1 to 12 ft at flows from almost none to
// almost full (dc from 0.03 D to 0.99 D).
TEST(Hds5Roots, CriticalDepthOfCircle) {
  for (const double diameter : {1.0, 3.0, 12.0}) {
    const BarrelSection section = circle(diameter);
    for (const double share : {0.001, 0.01, 0.1, 0.3, 0.6, 1.0, 2.0, 5.0}) {
      const double q = share * std::sqrt(kGravity) * std::pow(diameter, 2.5);
      SCOPED_TRACE("D " + std::to_string(diameter) + " q " + std::to_string(q));
      const double dc = criticalDepth(section, q);
      ASSERT_GT(dc, 0);
      ASSERT_LT(dc, diameter);
      const std::vector<double> depths = eitherSide(dc);
      const auto excess = [&](double y) {
        const Segment s = segment(y, diameter);
        return s.area * s.area * s.area / s.topWidth - q * q / kGravity;
      };
      EXPECT_LT(excess(depths[0]), 0);
      EXPECT_GT(excess(depths[1]), 0);
    }
  }
}

// A box's critical depth is closed: (q^2 / (g B^2))^(1/3), and the full box above its top.
TEST(Hds5Roots, CriticalDepthOfBox) {
  BarrelSection box;
  box.shape = BarrelShape::Box;
  box.span = 6;
  box.rise = 4;
  const double dc = criticalDepth(box, 100);
  EXPECT_NEAR(dc * dc * dc, 100.0 * 100 / (kGravity * 36), 1e-13);
  EXPECT_EQ(criticalDepth(box, 1e4), 4);
  EXPECT_EQ(criticalHead(box, 2), 3);
}

// Manning's q = 1.486 / n a r^(2/3) S^0.5: the normal depth of pipes and a box on slopes from
// flat to steep, for flows up to the full-flow capacity; D at and above it.
TEST(Hds5Roots, NormalDepth) {
  BarrelCulvert culvert;
  culvert.inlet = findInletType("concrete-square-headwall");
  culvert.manningN = 0.013;
  culvert.lengthFt = 100;
  culvert.invOutFt = 0;
  for (const double slope : {0.0005, 0.01, 0.2}) {
    for (const double diameter : {1.5, 6.0}) {
      culvert.diameterIn = diameter * 12;
      culvert.invInFt = slope * 100;
      const BarrelSection section = deriveBarrelSection(culvert);
      const NormalDepth normal(culvert, section);
      const double full = normal.fullFlowCapacity();
      const auto manning = [&](double y) {
        const Segment s = segment(y, diameter);
        return 1.486 / 0.013 * s.area * std::pow(s.area / s.perimeter, 2.0 / 3) *
               std::sqrt(section.slope);
      };
      EXPECT_NEAR(manning(diameter), full, 1e-12 * full);
      for (const double share : {0.001, 0.05, 0.5, 0.9, 0.999}) {
        const double q = share * full;
        SCOPED_TRACE("S " + std::to_string(slope) + " q " + std::to_string(q));
        const double depth = normal.at(q, 0);
        const std::vector<double> depths = eitherSide(depth);
        EXPECT_LT(manning(depths[0]), q);
        EXPECT_GT(manning(depths[1]), q);
        // The smallest root: below the greatest conveyance, near 0.938 D.
        EXPECT_LT(depth, 0.94 * diameter);
      }
      // The barrel seals at its capacity: the depth steps from some 0.82 D to D.
      EXPECT_NEAR(normal.at(full * (1 - 1e-12), 0) / diameter, 0.82, 0.005);
      EXPECT_EQ(normal.at(full, 0), diameter);
      EXPECT_EQ(normal.at(2 * full, 0), diameter);
    }
  }
  // Where no uniform flow exists, the critical depth.
  culvert.invInFt = -1;
  const BarrelSection adverse = deriveBarrelSection(culvert);
  EXPECT_EQ(NormalDepth(culvert, adverse).at(10, 1.25), 1.25);
}

// qb(HW) by halving to the last bit: the flow of one barrel whose controlling headwater is HW.
double exactBarrelFlow(const BarrelRating& rating, double depth, double most) {
  double least = 0;
  for (;;) {
    const double middle = least + (most - least) / 2;
    if (middle == least || middle == most) {
      return middle;
    }
    (rating.controllingDepth(middle) < depth ? least : most) = middle;
  }
}

// The road's balance, barrels x qb(HW) + Cd Lr (HW - road)^1.5 = Q, holds to 1e-12 of Q at the
// headwater found, and changes sign across it moved 1e-12 of its depth either way. Pipes and
// boxes, one to three barrels, roads below and above the inlet invert.
TEST(Hds5Roots, OvertoppingBalance) {
  struct Case {
    const char* inlet;
    double size;  // diameter, in, or the span and rise of a square box, ft
    double invIn;
    long barrels;
    double road;
    double roadLength;
    std::vector<double> flows;
  };
  const std::vector<Case> cases = {
      {"cmp-projecting", 24, 104, 1, 107, 40, {30, 60, 200}},
      {"concrete-square-headwall", 48, 101, 2, 106, 150, {250, 400, 2000}},
      {"box-headwall-chamfer", 5, 100.5, 3, 104, 80, {400, 800, 3000}},
      {"box-wingwall-0", 4, 120, 1, 119.9, 60, {200, 600}},  // a road below the inlet invert
  };
  int solved = 0;
  for (const Case& each : cases) {
    BarrelCulvert culvert;
    culvert.inlet = findInletType(each.inlet);
    if (culvert.inlet->shape == BarrelShape::Circle) {
      culvert.diameterIn = each.size;
    } else {
      culvert.spanFt = each.size;
      culvert.riseFt = each.size;
    }
    culvert.lengthFt = 100;
    culvert.manningN = 0.013;
    culvert.invOutFt = 100;
    culvert.invInFt = each.invIn;
    culvert.tailwaterFt = 101;
    culvert.barrels = each.barrels;
    culvert.entranceLoss = culvert.inlet->defaultKe;
    culvert.roadElevFt = each.road;
    culvert.roadLengthFt = each.roadLength;
    const PerformanceTable table = computePerformance(culvert, each.flows);
    ASSERT_FALSE(table.fault) << table.fault->fault.what();
    const BarrelRating rating(culvert, table.section);
    const double barrels = static_cast<double>(each.barrels);
    const double roadDepth = each.road - culvert.invInFt;
    for (const PerformanceRow& row : table.rows) {
      SCOPED_TRACE(std::string(each.inlet) + " at " + std::to_string(row.flow));
      ASSERT_GT(row.roadFlow, 0);
      ++solved;
      const auto balance = [&](double depth) {
        const double most = row.flow / barrels;
        return barrels * exactBarrelFlow(rating, depth, most) +
               3.0 * each.roadLength * std::pow(depth - roadDepth, 1.5) - row.flow;
      };
      const double depth = row.hwOverD * table.section.rise;
      EXPECT_LE(std::fabs(balance(depth)), kRootTolerance * row.flow);
      const double apart = kRootTolerance * std::fabs(depth);
      EXPECT_LT(balance(depth - apart), 0);
      EXPECT_GT(balance(depth + apart), 0);
    }
  }
  EXPECT_EQ(solved, 11);
}

// The solver's own contract, on x^3 = 2.
TEST(Hds5Roots, Solver) {
  const auto cube = [](double x) { return x * x * x - 2; };
  const RootInterval interval =
      findRisingRootInterval(cube, {1, 2, cube(1), cube(2)}, kDepthTolerance, "cube root");
  EXPECT_LE(interval.lo, std::cbrt(2.0));
  EXPECT_GE(interval.hi, std::cbrt(2.0));
  EXPECT_LE(interval.hi - interval.lo, kRootTolerance * interval.hi);
  EXPECT_LT(interval.evaluations, 20u);
  // An end at or past zero is the root: rounding there never refuses a root that exists.
  EXPECT_EQ(findRisingRoot(cube, {1, 2, 0.0, 6}, kDepthTolerance, "cube root"), 1);
  EXPECT_EQ(findRisingRoot(cube, {1, 2, -1, -0.0}, kDepthTolerance, "cube root"), 2);
  // A flow's tolerance is of the whole flow, shared by the barrels.
  const RootTolerance flow = flowTolerance(300, 3);
  EXPECT_EQ(flow.relative, 0);
  EXPECT_LE(flow.absolute, kRootTolerance * 100);
  try {
    findRisingRoot(cube, {1, 2, -1, HUGE_VAL}, kDepthTolerance, "cube root");
    ADD_FAILURE() << "an end that is not finite gave no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_STREQ(fault.what(),
                 "arithmetic fault: the cube root is too large (result too large for a double)");
  }
}

}  // namespace
}  // namespace culverts::hds5
