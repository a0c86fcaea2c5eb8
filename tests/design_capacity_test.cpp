#include "screening/design_capacity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "exact_double.h"
#include "hydraulics/control_flows.h"
#include "hydraulics/culvert_design.h"
#include "screening/capacity_level.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvert;
using testing_support::levelCulvertWith;
using testing_support::sameBits;

CulvertDesign designOf(const CulvertInput& input, std::optional<double> road) {
  return computeDesign(input, std::vector<double>{50}, road);
}

// The lower of the road and the allowable HW/D's level, against flows worked out by a python3
// script (run once) that rates the level culvert by the orifice method's equations at that
// headwater, step by step in IEEE doubles.
TEST(DesignCapacity, TheLowerLevel) {
  const struct {
    const char* name;
    std::optional<double> road;
    std::optional<double> maxHwOverD;
    std::optional<double> capacity;
  } cases[] = {
      {"RoadBelowHwOverD", 110.5, 4, 0x1.986bb9085cac3p+6},     // 110.5 ft: 102.105 cfs
      {"HwOverDBelowRoad", 130, 4, 0x1.b92516860a2ecp+6},       // 112 ft: 110.286 cfs
      {"HwOverDAlone", std::nullopt, 4, 0x1.b92516860a2ecp+6},  // 112 ft
      {"RoadAlone", 104, std::nullopt, 0x1.64f26674519cap+5},   // 104 ft, outlet control
      {"Neither", std::nullopt, std::nullopt, std::nullopt},
      // The outlet crown, 103 ft, is the higher reference level: no flow there, nor below.
      {"AtTheCrown", 103, std::nullopt, 0.0},
      {"BelowTheCrown", 102, std::nullopt, 0.0},
      {"HwOverDAtTheCrown", std::nullopt, 1, 0.0},
      {"BelowTheInvert", std::nullopt, -1, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> capacity =
        designCapacity(designOf(kLevelCulvert, c.road), c.maxHwOverD);
    ASSERT_EQ(capacity.has_value(), c.capacity.has_value());
    if (c.capacity) {
      EXPECT_TRUE(sameBits(*capacity, *c.capacity));
    }
  }
}

TEST(DesignCapacity, NoneWithoutASection) {
  EXPECT_FALSE(designCapacity(designOf(levelCulvertWith(&CulvertInput::diameter, 0), 110), 4));
}

TEST(CapacityLevel, TheLowerOfTwo) {
  EXPECT_EQ(capacityLevel(110.5, 100, 3, 4), 110.5);
  EXPECT_EQ(capacityLevel(130, 100, 3, 4), 112);
  EXPECT_EQ(capacityLevel(std::nullopt, 100, 3, 1.5), 104.5);
  EXPECT_EQ(capacityLevel(104.5, 100, 3, std::nullopt), 104.5);
  EXPECT_EQ(capacityLevel(std::nullopt, 100, 3, std::nullopt), std::nullopt);
}

// Units in the last place of `level` between it and `back`.
double ulpsApart(double back, double level) {
  return std::abs(back - level) / (std::nextafter(level, INFINITY) - level);
}

// The design headwater of the capacity flow is the level again, to a few units in the last
// place: the rating and the design table invert each other's square root and square. Culverts
// under inlet and outlet control, with the tailwater above the crown, on a slope, and high.
TEST(DesignCapacity, RoundTrip) {
  CulvertInput sloped = kLevelCulvert;
  sloped.invElevIn = 104;
  sloped.tailwaterElev = 103.5;
  CulvertInput high = levelCulvertWith(&CulvertInput::diameter, 72);
  high.invElevIn = high.invElevOut = 5280;
  high.tailwaterElev = 5284;
  high.length = 400;
  // At sea level the head is most of the headwater, and its rounding counts in full.
  CulvertInput low = levelCulvertWith(&CulvertInput::invElevIn, 0.5);
  low.invElevOut = low.tailwaterElev = 0;
  for (const CulvertInput& input : {kLevelCulvert, sloped, high, low}) {
    const PipeSection section = derivePipeSection(input);
    const double vanishing = std::max(inletReferenceLevel(input, section.diameterFt).elevation,
                                      outletReferenceLevel(input, section.diameterFt).elevation);
    for (double rise = 1e-6; rise < 200; rise *= 1.37) {
      const double level = vanishing + rise;
      SCOPED_TRACE(level);
      const std::optional<double> capacity = designCapacity(designOf(input, level), std::nullopt);
      ASSERT_TRUE(capacity);
      ASSERT_GT(*capacity, 0);
      const double back = computeControlHeadwaters(input, section, *capacity).headwater;
      EXPECT_LE(ulpsApart(back, level), 4);
    }
  }
}

}  // namespace
}  // namespace culverts
