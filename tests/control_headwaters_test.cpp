#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "exact_double.h"
#include "hydraulics/control_flows.h"
#include "hydraulics/fault.h"
#include "hydraulics/pipe_section.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvert;
using testing_support::levelCulvertWith;

using testing_support::fixedText;
using testing_support::sameBits;

// The design method worked out step by step from its definition, apart from the code under test:
// each line is one rounded double operation, and the constants are written out as their exact
// values. Only the pipe section is taken from the program, as the method takes it.
struct ReferenceDesign {
  double inletHeadwater, outletHeadwater;
  FlowControl control;
  double headwater;
};

ReferenceDesign referenceDesign(const CulvertInput& in, double q) {
  const PipeSection s = derivePipeSection(in);
  const double pi = 3.141592654;
  const double twoThirds = 0.666666686534881591796875;
  double xi = in.tailwaterElev;
  double c = s.diameterFt * 0.5;
  c = c + in.invElevOut;
  xi = c > xi ? c : xi;
  c = s.diameterFt * 0.5;
  c = c + in.invElevIn;
  xi = c > xi ? c : xi;
  double xo = in.tailwaterElev;
  c = in.invElevOut + s.diameterFt;
  xo = c > xo ? c : xo;

  double f = std::pow(s.hydraulicRadius, twoThirds);
  f = f * s.area;
  f = in.frictionCoeff / f;
  f = f * (1.0 / 1.48599994182586669921875);
  f = f * f;
  f = f * in.length;
  double m = s.area * s.area;
  m = in.entExitCoeff / m;
  m = m * (1.0 / 64.40000152587890625);
  const double k = m + f;
  double t = pi * pi;
  t = t * 0.009843134321272373199462890625;
  t = 2.2081959247589111328125 * t;
  t = t * k;
  const double y = std::pow(0.0999999940395355224609375 / t, 0.1875);
  const double a = y * y;
  double b = y * 0.25;
  b = std::pow(b, twoThirds);
  b = b * a;

  double g = 8.0249614715576171875 * in.inletControlCoeff;
  g = g * s.area;
  double r = q / g;
  r = r * r;
  const double hwi = xi + r;
  c = b * pi;
  c = c * 37.149997711181640625;
  r = q / c;
  r = r * r;
  r = r * 1000;
  const double hwo = xo + r;
  if (hwo > hwi) {
    return {hwi, hwo, FlowControl::Outlet, hwo};
  }
  return {hwi, hwo, FlowControl::Inlet, hwi};
}

ControlHeadwaters design(const CulvertInput& input, double flow) {
  return computeControlHeadwaters(input, derivePipeSection(input), flow);
}

// One design flow: the headwaters rounded to nine decimals, and the exact doubles, worked out by
// the steps of the method apart from this program.
struct DesignCase {
  const char* name;
  CulvertInput input;
  double flow;
  const char* inletText;
  const char* outletText;
  FlowControl control;
  double inletHeadwater;
  double outletHeadwater;
};

void PrintTo(const DesignCase& c, std::ostream* out) {
  *out << c.name;
}

class Headwaters : public ::testing::TestWithParam<DesignCase> {};

// Gives the headwaters to nine decimals and to the bit.
TEST_P(Headwaters, Exact) {
  const DesignCase& c = GetParam();
  const ControlHeadwaters hw = design(c.input, c.flow);
  EXPECT_EQ(fixedText(hw.inletHeadwater, 9), c.inletText);
  EXPECT_EQ(fixedText(hw.outletHeadwater, 9), c.outletText);
  EXPECT_EQ(hw.control, c.control);
  EXPECT_TRUE(sameBits(hw.inletHeadwater, c.inletHeadwater));
  EXPECT_TRUE(sameBits(hw.outletHeadwater, c.outletHeadwater));
  const bool inlet = c.control == FlowControl::Inlet;
  EXPECT_TRUE(sameBits(hw.headwater, inlet ? c.inletHeadwater : c.outletHeadwater));
}

// The reference used for the generated culverts below agrees with the worked cases.
TEST_P(Headwaters, Reference) {
  const DesignCase& c = GetParam();
  const ReferenceDesign ref = referenceDesign(c.input, c.flow);
  EXPECT_TRUE(sameBits(ref.inletHeadwater, c.inletHeadwater));
  EXPECT_TRUE(sameBits(ref.outletHeadwater, c.outletHeadwater));
  EXPECT_EQ(ref.control, c.control);
}

constexpr FlowControl kIC = FlowControl::Inlet;
constexpr FlowControl kOC = FlowControl::Outlet;

INSTANTIATE_TEST_SUITE_P(
    Cases, Headwaters,
    ::testing::Values(
        // The flows the rating gives at 104 (outlet control) and 106 (inlet control) need exactly
        // those headwaters again.
        DesignCase{"Rated104", kLevelCulvert, 0x1.64f26674519cap+5, "103.218596812",
                   "104.000000000", kOC, 0x1.9cdfd7d7b9f0ep+6, 0x1.a000000000000p+6},
        DesignCase{"Rated106", kLevelCulvert, 0x1.20cc0f82fa639p+6, "106.000000000",
                   "105.618415191", kIC, 0x1.a800000000000p+6, 0x1.a67941d4f5b8cp+6},
        DesignCase{"Level180", kLevelCulvert, 180, "129.469958095", "119.274880705", kIC,
                   0x1.02f09e58f4799p+7, 0x1.dd197a53dca13p+6},
        // A small flow: the outlet crown, 1.5 ft above the inlet centre, sets the headwater.
        DesignCase{"OneCfs", kLevelCulvert, 1, "101.500863270", "103.000502311", kOC,
                   0x1.9600e24d17060p+6, 0x1.9c0083ad878d7p+6},
        DesignCase{"NegN", levelCulvertWith(&CulvertInput::frictionCoeff, -0.012), 180,
                   "129.469958095", "119.274880705", kIC, 0x1.02f09e58f4799p+7,
                   0x1.dd197a53dca13p+6},
        // The flow the rating gives at 111 with the tailwater at 110.
        DesignCase{"Tailwater", levelCulvertWith(&CulvertInput::tailwaterElev, 110),
                   0x1.1047d0b03dc82p+5, "111.000000000", "110.581870042", kIC,
                   0x1.bc00000000000p+6, 0x1.ba53d5bd8bf03p+6},
        // Both heads vanish beside the tailwater: equal headwaters count as inlet control.
        DesignCase{"TinyFlow", levelCulvertWith(&CulvertInput::tailwaterElev, 110), 1e-6,
                   "110.000000000", "110.000000000", kIC, 0x1.b8p+6, 0x1.b8p+6},
        // Outlet invert 90, tailwater 0: inlet centre 101.5 and outlet crown 93.
        DesignCase{"LowOutlet", CulvertInput{36, 100, 0.012, 1.0, 0.6, 90, 100, 0, 1}, 100,
                   "110.132703116", "98.023111329", kIC, 0x1.b887e3535adc7p+6,
                   0x1.8817aa7f04e2cp+6},
        DesignCase{"LongRough", CulvertInput{48, 600, 0.024, 0.9, 0.62, 500, 506, 498, 1}, 250,
                   "523.987884354", "571.474786760", kOC, 0x1.05fe72fe97bccp+9,
                   0x1.1dbcc5d002a2dp+9},
        DesignCase{"NoKe", CulvertInput{24, 80, 0.013, 0, 0.6, 20, 20.5, 19, 1}, 30, "25.433275357",
                   "23.406874408", kIC, 0x1.96eeb2241308cp+4, 0x1.76828ebd4f7a8p+4},
        DesignCase{"NoLength", CulvertInput{30, 0, 0.012, 1.5, 0.55, 50, 50, 40, 1}, 40,
                   "54.658543918", "54.046627345", kIC, 0x1.b544b2ac7a29ep+5, 0x1.b05f7e28515e5p+5},
        DesignCase{"HighElev", CulvertInput{60, 200, 0.012, 0.5, 0.65, 8200, 8201, 8195, 1}, 400,
                   "8218.752729811", "8212.241916284", kIC, 0x1.00d60597350a7p+13,
                   0x1.00a1ef71cdf55p+13}),
    [](const ::testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });

struct DesignFaultCase {
  const char* name;
  CulvertInput input;
  double flow;
  const char* report;
  const char* kind;
};

void PrintTo(const DesignFaultCase& c, std::ostream* out) {
  *out << c.name;
}

class HwFaults : public ::testing::TestWithParam<DesignFaultCase> {};

// Ends with an arithmetic fault in the user's words.
TEST_P(HwFaults, Words) {
  const DesignFaultCase& c = GetParam();
  try {
    design(c.input, c.flow);
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_STREQ(fault.what(), c.report);
    EXPECT_EQ(fault.kind(), c.kind);
  }
}

CulvertInput noLossCulvert() {
  CulvertInput input = levelCulvertWith(&CulvertInput::entExitCoeff, 0);
  input.length = 0;
  return input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HwFaults,
    ::testing::Values(
        DesignFaultCase{"NoCi", levelCulvertWith(&CulvertInput::inletControlCoeff, 0), 50,
                        "arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is 0 "
                        "(division by zero)",
                        "division by zero"},
        DesignFaultCase{"NegZeroCi", levelCulvertWith(&CulvertInput::inletControlCoeff, -0.0), 50,
                        "arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is 0 "
                        "(division by zero)",
                        "division by zero"},
        // Named as the coefficient it is: no operation fails, the orifice passes a negative flow.
        DesignFaultCase{"NegCi", levelCulvertWith(&CulvertInput::inletControlCoeff, -0.5), 50,
                        "arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is -0.5 "
                        "(inlet coefficient below 0)",
                        "inlet coefficient below 0"},
        DesignFaultCase{"TinyNegCi", levelCulvertWith(&CulvertInput::inletControlCoeff, -5e-324),
                        50,
                        "arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is "
                        "-5e-324 (inlet coefficient below 0)",
                        "inlet coefficient below 0"},
        DesignFaultCase{"NoLoss", noLossCulvert(), 50,
                        "arithmetic fault: the barrel has no loss: no length or friction and no "
                        "entrance or exit loss (division by zero)",
                        "division by zero"},
        DesignFaultCase{"NegLoss", levelCulvertWith(&CulvertInput::length, -1000), 50,
                        "arithmetic fault: the loss coefficient -0.0016045592852735116 of the "
                        "barrel is negative (power of a negative number)",
                        "power of a negative number"},
        DesignFaultCase{"NegDiameter", levelCulvertWith(&CulvertInput::diameter, -36), 50,
                        "arithmetic fault: diameter -36 gives a negative hydraulic radius (power "
                        "of a negative number)",
                        "power of a negative number"},
        DesignFaultCase{"NoFlowArea", levelCulvertWith(&CulvertInput::diameter, 1e-200), 50,
                        "arithmetic fault: diameter 1e-200 gives no flow area (division by zero)",
                        "division by zero"},
        DesignFaultCase{"HugeInletHw", kLevelCulvert, 1e200,
                        "arithmetic fault: the inlet-control headwater is too large (result too "
                        "large for a double)",
                        "result too large for a double"},
        // A huge inlet coefficient keeps the inlet head finite; the barrel's is not.
        DesignFaultCase{"HugeOutletHw", levelCulvertWith(&CulvertInput::inletControlCoeff, 1e150),
                        1e160,
                        "arithmetic fault: the outlet-control headwater is too large (result too "
                        "large for a double)",
                        "result too large for a double"},
        DesignFaultCase{"InfiniteFlow", kLevelCulvert, std::numeric_limits<double>::infinity(),
                        "arithmetic fault: the inlet-control headwater is too large (result too "
                        "large for a double)",
                        "result too large for a double"}),
    [](const ::testing::TestParamInfo<DesignFaultCase>& info) {
      return std::string(info.param.name);
    });

// Refuses a flow that is not above zero.
TEST(Headwaters, FlowNotAboveZero) {
  const struct {
    double flow;
    const char* message;
  } cases[] = {
      {0, "design flow 0 is not above 0: give a flow in cfs greater than 0"},
      {-0.0, "design flow 0 is not above 0: give a flow in cfs greater than 0"},
      {-5, "design flow -5 is not above 0: give a flow in cfs greater than 0"},
      {std::nan(""), "design flow nan is not above 0: give a flow in cfs greater than 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      design(kLevelCulvert, c.flow);
      ADD_FAILURE() << "not refused";
    } catch (const std::invalid_argument& refusal) {
      EXPECT_STREQ(refusal.what(), c.message);
    }
  }
}

// Culverts of every kind, from a fixed seed: small to large pipes, short to long barrels, low to
// high ground, tailwaters below and above the crowns, and flows from a trickle to a flood.
class CulvertGenerator {
 public:
  CulvertInput next() {
    CulvertInput in;
    in.diameter = between(12, 144);
    in.length = between(0, 800);
    in.frictionCoeff = between(0.009, 0.03);
    in.entExitCoeff = between(0, 1.5);
    in.inletControlCoeff = between(0.4, 0.9);
    // One culvert in eight stands high, where a small head is a tiny part of the elevation.
    const double ground = draw() < 0.125 ? between(1e5, 1e7) : between(0, 10000);
    in.invElevIn = ground;
    in.invElevOut = ground - between(0, 0.05) * in.length;
    in.tailwaterElev = in.invElevOut + between(-2, 1.5) * in.diameter / 12;
    in.elevIncrement = 1;
    if (in.entExitCoeff < 0.05 && in.length < 1) {
      in.length = 1;  // a barrel with no loss has no outlet-control headwater
    }
    return in;
  }
  double flow() { return std::pow(10.0, between(-2, 3.5)); }

 private:
  // mt19937_64's output is fixed by the standard; the distributions' are not.
  double draw() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
  double between(double low, double high) { return low + (high - low) * draw(); }

  std::mt19937_64 engine_{20240612};
};

// Generated culverts agree with the reference to the bit.
TEST(Headwaters, Generated) {
  CulvertGenerator culverts;
  for (int i = 0; i < 300; ++i) {
    const CulvertInput input = culverts.next();
    for (int j = 0; j < 3; ++j) {
      const double flow = culverts.flow();
      SCOPED_TRACE(testing::Message() << "culvert " << i << ", flow " << flow);
      const ControlHeadwaters hw = design(input, flow);
      const ReferenceDesign ref = referenceDesign(input, flow);
      ASSERT_TRUE(sameBits(hw.inletHeadwater, ref.inletHeadwater));
      ASSERT_TRUE(sameBits(hw.outletHeadwater, ref.outletHeadwater));
      ASSERT_TRUE(sameBits(hw.headwater, ref.headwater));
      ASSERT_EQ(hw.control, ref.control);
    }
  }
}

double ulp(double x) {
  x = std::fabs(x);
  return std::nextafter(x, std::numeric_limits<double>::infinity()) - x;
}

// How far the rating at headwater hw may miss the flow q that hw was worked out for. The
// headwater holds the head r above `level` only to half an ulp, so the rated head HW - level
// misses r by up to ulp(hw) / 2, and the flow, a square root of the head, misses q by at most
// ulp(hw) / (2 x head) of itself (while that is below 0.6). The roundings of the two chains of
// steps add at most 9 units in the last place of q.
double roundTripBound(double q, double hw, double level) {
  return q * ulp(hw) / (2 * (hw - level)) + 9 * ulp(q);
}

// The rating at the design headwater gives the flow back.
TEST(Headwaters, RoundTrip) {
  CulvertGenerator culverts;
  for (int i = 0; i < 300; ++i) {
    const CulvertInput input = culverts.next();
    const PipeSection section = derivePipeSection(input);
    const double xi = inletReferenceLevel(input, section.diameterFt).elevation;
    const double xo = outletReferenceLevel(input, section.diameterFt).elevation;
    for (int j = 0; j < 3; ++j) {
      const double flow = culverts.flow();
      SCOPED_TRACE(testing::Message() << "culvert " << i << ", flow " << flow);
      const ControlHeadwaters hw = computeControlHeadwaters(input, section, flow);
      const ControlFlows rated = computeControlFlows(input, section, hw.headwater);
      const bool inlet = hw.control == FlowControl::Inlet;
      double bound = roundTripBound(flow, hw.headwater, inlet ? xi : xo);
      // Where the rating's control differs, the other control's flow at hw is at least its flow
      // at its own headwater, which misses q by that headwater's bound at most.
      if (rated.control != hw.control) {
        const double other = inlet ? roundTripBound(flow, hw.outletHeadwater, xo)
                                   : roundTripBound(flow, hw.inletHeadwater, xi);
        bound = std::fmax(bound, other);
      }
      EXPECT_LE(std::fabs(rated.flowrate - flow), bound)
          << testing_support::hexFloat(rated.flowrate) << " for "
          << testing_support::hexFloat(flow);
    }
  }
}

}  // namespace
}  // namespace culverts
