#include "output/plot_axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "exact_double.h"

namespace culverts {
namespace {

using testing_support::sameBits;

std::string ticksOf(const PlotAxis& axis) {
  std::string ticks;
  for (int i = 0; i <= axis.intervals; ++i) {
    ticks += (i > 0 ? " " : "") + axis.tickLabel(axis.tick(i));
  }
  return ticks;
}

// Round ticks, as few decimals as the step needs, and finite ends however wide or narrow.
TEST(PlotAxis, TicksAtRoundNumbers) {
  const struct {
    double least, most;
    std::string ticks;
  } cases[] = {
      {0, 142.4, "0 20 40 60 80 100 120 140 160"},
      {99.46, 118.54, "95 100 105 110 115 120"},
      {101.97, 103.03, "101.8 102.0 102.2 102.4 102.6 102.8 103.0 103.2"},
      {-142.4, 0, "-160 -140 -120 -100 -80 -60 -40 -20 0"},
      {0, 0, "-1.0 -0.5 0 0.5 1.0"},  // one value: an axis around it
      {103, 103, "102.0 102.5 103.0 103.5 104.0"},
      {1e300, 1e300,
       "9.99999e+299 9.999995e+299 1e+300 1.0000005e+300 1.000001e+300 1.0000015e+300"},
      {-1e308, 1e308, "-1e+308 -5e+307 0 5e+307 1e+308"},
      {-1.7e308, 1.7e308, "-1.7e+308 1.7e+308"},  // no round end is a double: the range itself
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ticksOf(makePlotAxis(c.least, c.most)), c.ticks) << c.least << " to " << c.most;
  }
}

// Places values along the axis and holds those off it.
TEST(PlotAxis, PlacesValues) {
  const PlotAxis axis = makePlotAxis(0, 142.4);  // 0 to 160
  EXPECT_TRUE(sameBits(axis.position(0, 86, 548), 86));
  EXPECT_TRUE(sameBits(axis.position(80, 86, 548), 317));
  EXPECT_TRUE(sameBits(axis.position(160, 396, 70), 70));
  EXPECT_TRUE(sameBits(axis.position(1e308, 0, 100), 200));    // twice the length at most
  EXPECT_TRUE(sameBits(axis.position(-1e308, 0, 100), -100));  // and as far before its start
}

// Any finite range scales, from the largest doubles down to the spacing of the smallest: each
// value in it lies on the axis, in order, at no place outside the axis's two ends.
TEST(PlotAxis, ScalesAnyFiniteRange) {
  const double tiniest = std::numeric_limits<double>::denorm_min();
  const struct {
    double least, most;
  } cases[] = {
      {0, tiniest},
      {0, 3 * tiniest},
      {-tiniest, tiniest},
      {0, 0x1p-1022},
      {1e-310, 1.0000001e-310},
      {0, 142.4},
      {-1.7e308, 1.7e308},
      {tiniest, tiniest},
      // One value, so near the largest doubles that one side has no room for the axis.
      {-1.7976922776554302e308, -1.7976922776554302e308},
      {1.7976922776554302e308, 1.7976922776554302e308},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.least << " to " << c.most);
    const PlotAxis axis = makePlotAxis(c.least, c.most);
    std::vector<double> values = {c.least, std::nextafter(c.least, c.most),
                                  std::nextafter(c.most, c.least), c.most};
    std::sort(values.begin(), values.end());
    double previous = 86;
    for (const double value : values) {
      const double x = axis.position(value, 86, 548);
      EXPECT_TRUE(x >= previous && x <= 548) << value << " at " << x;
      previous = x;
    }
    EXPECT_TRUE(sameBits(axis.position(axis.low, 86, 548), 86));
    EXPECT_TRUE(sameBits(axis.position(axis.high, 86, 548), 548));
    for (int i = 0; i <= axis.intervals; ++i) {
      EXPECT_TRUE(std::isfinite(axis.tick(i))) << "tick " << i << " is " << axis.tick(i);
    }
  }
}

}  // namespace
}  // namespace culverts
