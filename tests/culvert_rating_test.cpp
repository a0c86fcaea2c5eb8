#include "hydraulics/culvert_rating.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "exact_double.h"

namespace culverts {
namespace {

using testing_support::sameBits;

CulvertInput culvert(double diameter, double invOut, double invIn, double tailwater, double step) {
  return CulvertInput{diameter, 100, 0.012, 1.0, 0.6, invOut, invIn, tailwater, step};
}

std::vector<double> sweepOf(const RatingRange& range) {
  std::vector<double> headwaters;
  RatingSweep sweep(range);
  while (const std::optional<double> headwater = sweep.next()) {
    headwaters.push_back(*headwater);
  }
  return headwaters;
}

// Each row holds the sweep's headwater and the control flows there, to the bit.
void expectRowsOfTheSweep(const CulvertRating& rating, std::size_t count) {
  const PipeSection section = derivePipeSection(rating.input);
  const std::vector<double> headwaters = sweepOf(deriveRatingRange(rating.input, section));
  ASSERT_EQ(rating.rows.size(), count);
  ASSERT_LE(count, headwaters.size());
  for (std::size_t i = 0; i < count; ++i) {
    const RatedHeadwater& row = rating.rows[i];
    const ControlFlows flows = computeControlFlows(rating.input, section, headwaters[i]);
    EXPECT_TRUE(sameBits(row.headwater, headwaters[i])) << "row " << i;
    EXPECT_TRUE(sameBits(row.depthAboveInlet, headwaters[i] - rating.input.invElevIn));
    EXPECT_TRUE(sameBits(row.inletFlow, flows.inletFlow)) << "row " << i;
    EXPECT_TRUE(sameBits(row.outletFlow, flows.outletFlow)) << "row " << i;
    EXPECT_EQ(row.control, flows.control) << "row " << i;
    EXPECT_TRUE(sameBits(row.flowrate, flows.flowrate)) << "row " << i;
  }
}

// Holds sixteen rows of the control flows.
TEST(Rating, SixteenRows) {
  const CulvertRating rating =
      computeRating(CulvertInput{36, 100, 0.012, 1, 0.6, 100, 100, 100, 1});
  expectRowsOfTheSweep(rating, 16);
  EXPECT_FALSE(rating.fault);
  ASSERT_TRUE(rating.section && rating.range);
  EXPECT_TRUE(sameBits(rating.section->diameterFt, 3));
  EXPECT_TRUE(sameBits(rating.range->startElev, 103));
  EXPECT_EQ(rating.rows[0].control, FlowControl::Outlet);
  EXPECT_EQ(rating.rows[3].control, FlowControl::Inlet);
}

// Marks the inlet unsubmerged below 1.2 diameters. 1.2 diameters of 1 ft above the invert 0: the
// third headwater, 1 + 0.1 + 0.1, lies a bit above.
TEST(Rating, MarksUnsubmerged) {
  const CulvertRating rating = computeRating(culvert(12, 0, 0, 0, 0.1));
  ASSERT_GE(rating.rows.size(), 4u);
  EXPECT_TRUE(sameBits(rating.rows[2].depthAboveInlet, 0x1.3333333333334p+0));
  std::vector<bool> unsubmerged;
  for (const RatedHeadwater& row : rating.rows) {
    unsubmerged.push_back(row.inletUnsubmerged);
  }
  EXPECT_EQ(unsubmerged, (std::vector<bool>{true, true, false, false, false, false, false, false,
                                            false, false, false, false, false, false, false}));
}

// A depth of exactly 1.2 diameters is submerged. The tailwater 1.2 starts the table exactly 1.2
// diameters above the inlet invert.
TEST(Rating, AtLimitSubmerged) {
  const CulvertRating rating = computeRating(culvert(12, 0, 0, 1.2, 0.1));
  ASSERT_FALSE(rating.rows.empty());
  EXPECT_TRUE(sameBits(rating.rows[0].depthAboveInlet, 1.2));
  EXPECT_FALSE(rating.rows[0].inletUnsubmerged);
}

// A fault part way keeps the rows before it and its headwater.
TEST(Rating, FaultPartWay) {
  const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, -0.125));
  expectRowsOfTheSweep(rating, 9);
  ASSERT_TRUE(rating.fault);
  EXPECT_EQ(rating.fault->headwater, std::optional<double>(101.875));
  EXPECT_STREQ(rating.fault->fault.what(),
               "arithmetic fault: headwater 101.875 is below the centre of the inlet end 102 "
               "(square root of a negative number)");
}

// A fault before the first row has no headwater.
TEST(Rating, FaultBeforeFirstRow) {
  const CulvertRating rating = computeRating(culvert(0, 100, 100, 100, 1));
  EXPECT_FALSE(rating.section);
  EXPECT_FALSE(rating.range);
  EXPECT_TRUE(rating.rows.empty());
  ASSERT_TRUE(rating.fault);
  EXPECT_EQ(rating.fault->headwater, std::nullopt);
  EXPECT_STREQ(rating.fault->fault.what(),
               "arithmetic fault: diameter 0 gives no pipe section (division by zero)");
}

// A fault of the range keeps the section.
TEST(Rating, RangeFaultKeepsSection) {
  const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, 1e308));
  EXPECT_TRUE(rating.section);
  EXPECT_FALSE(rating.range);
  ASSERT_TRUE(rating.fault);
  EXPECT_EQ(rating.fault->headwater, std::nullopt);
}

// A step of zero is rated as one.
TEST(Rating, ZeroStepIsOne) {
  for (const double step : {0.0, -0.0}) {
    const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, step));
    EXPECT_TRUE(sameBits(rating.input.elevIncrement, 1));
    expectRowsOfTheSweep(rating, 16);
  }
}

// Ends at the first headwater with no place in the table. Eleven additions of 1e-14 keep to the
// table's places; the twelfth headwater rounds off them.
TEST(Rating, EndsOffTheTable) {
  const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, 1e-14));
  EXPECT_EQ(sweepOf(*rating.range).size(), 12u);
  expectRowsOfTheSweep(rating, 11);
  EXPECT_FALSE(rating.fault);
  for (const RatedHeadwater& row : rating.rows) {
    EXPECT_TRUE(ratingPlace(row.headwater, *rating.range));
  }
}

}  // namespace
}  // namespace culverts
