#include "hydraulics/control_flows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "exact_double.h"
#include "hydraulics/constants.h"
#include "hydraulics/fault.h"
#include "hydraulics/pipe_section.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvert;
using testing_support::levelCulvertWith;

using testing_support::fixedText;
using testing_support::sameBits;

// Outlet invert 90, tailwater 0: the inlet centre 101.5 is the inlet reference level and the
// outlet crown 93 the outlet one.
CulvertInput lowOutletCulvert() {
  CulvertInput input = kLevelCulvert;
  input.invElevOut = 90;
  input.tailwaterElev = 0;
  return input;
}

// Ci -0.6 with the tailwater at 110, above both crowns.
CulvertInput negativeInletCoeffCulvert() {
  CulvertInput input = levelCulvertWith(&CulvertInput::inletControlCoeff, -0.6);
  input.tailwaterElev = 110;
  return input;
}

ControlFlows rate(const CulvertInput& input, double headwater) {
  return computeControlFlows(input, derivePipeSection(input), headwater);
}

// One rated headwater: the flows rounded to nine decimals, and the exact doubles behind them. The
// last bits depend on the math library's pow; they are pinned as this build computes them, so
// that any change to the order or grouping of the operations shows.
struct FlowCase {
  const char* name;
  CulvertInput input;
  double headwater;
  const char* inletText;
  const char* outletText;
  FlowControl control;
  double inletFlow;
  double outletFlow;
};

void PrintTo(const FlowCase& c, std::ostream* out) {
  *out << c.name;
}

class Flows : public ::testing::TestWithParam<FlowCase> {};

// Gives the flows to nine decimals and to the bit.
TEST_P(Flows, Exact) {
  const FlowCase& c = GetParam();
  const ControlFlows flows = rate(c.input, c.headwater);
  EXPECT_EQ(fixedText(flows.inletFlow, 9), c.inletText);
  EXPECT_EQ(fixedText(flows.outletFlow, 9), c.outletText);
  EXPECT_EQ(flows.control, c.control);
  EXPECT_TRUE(sameBits(flows.inletFlow, c.inletFlow));
  EXPECT_TRUE(sameBits(flows.outletFlow, c.outletFlow));
  const double controlling = c.control == FlowControl::Inlet ? c.inletFlow : c.outletFlow;
  EXPECT_TRUE(sameBits(flows.flowrate, controlling));
}

// The rater of a table's rows gives the same flows, to the bit.
TEST_P(Flows, Rater) {
  const FlowCase& c = GetParam();
  const ControlFlowRater rater(c.input, derivePipeSection(c.input));
  const std::variant<ControlFlows, ArithmeticFault> rated = rater.rate(c.headwater);
  ASSERT_TRUE(std::holds_alternative<ControlFlows>(rated));
  const ControlFlows& flows = std::get<ControlFlows>(rated);
  EXPECT_EQ(flows.control, c.control);
  EXPECT_TRUE(sameBits(flows.inletFlow, c.inletFlow));
  EXPECT_TRUE(sameBits(flows.outletFlow, c.outletFlow));
  EXPECT_TRUE(sameBits(flows.flowrate, rate(c.input, c.headwater).flowrate));
}

constexpr FlowControl kIC = FlowControl::Inlet;
constexpr FlowControl kOC = FlowControl::Outlet;

INSTANTIATE_TEST_SUITE_P(
    Cases, Flows,
    ::testing::Values(
        // At the outlet crown the outlet head is zero: outlet control with no flow, although the
        // inlet would pass 41.68.
        FlowCase{"Level103", kLevelCulvert, 103, "41.684272544", "0.000000000", kOC,
                 0x1.4d7963e224e6ap+5, 0x0p+0},
        FlowCase{"Level104", kLevelCulvert, 104, "53.814164453", "44.618359479", kOC,
                 0x1.ae8368a729b0ap+5, 0x1.64f26674519cap+5},
        FlowCase{"Level105", kLevelCulvert, 105, "63.673778074", "63.099889106", kOC,
                 0x1.fd63e5c233f8bp+5, 0x1.f8cc92a8ceeb5p+5},
        FlowCase{"Level106", kLevelCulvert, 106, "72.199277922", "77.281265567", kIC,
                 0x1.20cc0f82fa639p+6, 0x1.35200414b7605p+6},
        FlowCase{"Level107", kLevelCulvert, 107, "79.819305001", "89.236718957", kIC,
                 0x1.3f46f7e3dffa8p+6, 0x1.64f26674519cap+6},
        // The tenth row of the level culvert's table (step 1): here h / 1000 and h x 0.001 differ
        // in the last bit.
        FlowCase{"Level112", kLevelCulvert, 112, "110.286218733", "133.855078436", kIC,
                 0x1.b92516860a2ecp+6, 0x1.0bb5ccd73d357p+7},
        // Tailwater above both crowns: at the tailwater both flows are 0, and equal flows count
        // as inlet control.
        FlowCase{"Tailwater110At110", levelCulvertWith(&CulvertInput::tailwaterElev, 110), 110,
                 "0.000000000", "0.000000000", kIC, 0x0p+0, 0x0p+0},
        FlowCase{"Tailwater110At111", levelCulvertWith(&CulvertInput::tailwaterElev, 110), 111,
                 "34.035066010", "44.618359479", kIC, 0x1.1047d0b03dc82p+5, 0x1.64f26674519cap+5},
        // No orifice coefficient: no inlet flow, and the outlet flow is never below 0.
        FlowCase{"NoInletCoeffAt103", levelCulvertWith(&CulvertInput::inletControlCoeff, 0), 103,
                 "0.000000000", "0.000000000", kIC, 0x0p+0, 0x0p+0},
        FlowCase{"NoInletCoeffAt104", levelCulvertWith(&CulvertInput::inletControlCoeff, 0), 104,
                 "0.000000000", "44.618359479", kIC, 0x0p+0, 0x1.64f26674519cap+5},
        FlowCase{"NoInletCoeffAt107", levelCulvertWith(&CulvertInput::inletControlCoeff, 0), 107,
                 "0.000000000", "89.236718957", kIC, 0x0p+0, 0x1.64f26674519cap+6},
        // A negative orifice coefficient gives a negative inlet flow, which controls. With no head
        // the product is -0, which equals the outlet's +0: inlet control.
        FlowCase{"NegInletAt110", negativeInletCoeffCulvert(), 110, "-0.000000000", "0.000000000",
                 kIC, -0x0p+0, 0x0p+0},
        FlowCase{"NegInletAt111", negativeInletCoeffCulvert(), 111, "-34.035066010", "44.618359479",
                 kIC, -0x1.1047d0b03dc82p+5, 0x1.64f26674519cap+5},
        // The headwater stands exactly at the inlet centre 101.5, well above the outlet crown 93.
        // No inlet flow, and no fault.
        FlowCase{"AtInletCentre", lowOutletCulvert(), 101.5, "0.000000000", "130.083753874", kIC,
                 0x0p+0, 0x1.042ae1c9a830ep+7}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// A negative friction coefficient gives the same flows bit for bit.
TEST(Flows, NegativeFrictionSameFlows) {
  const CulvertInput positive = kLevelCulvert;
  const CulvertInput negative = levelCulvertWith(&CulvertInput::frictionCoeff, -0.012);
  for (const double headwater : {103.0, 104.0, 105.0, 106.0, 107.0}) {
    SCOPED_TRACE(headwater);
    const ControlFlows expected = rate(positive, headwater);
    const ControlFlows actual = rate(negative, headwater);
    EXPECT_TRUE(sameBits(actual.inletFlow, expected.inletFlow));
    EXPECT_TRUE(sameBits(actual.outletFlow, expected.outletFlow));
    EXPECT_TRUE(sameBits(actual.flowrate, expected.flowrate));
    EXPECT_EQ(actual.control, expected.control);
  }
}

// The level culvert's reference levels, loss coefficient and equivalent diameter.
TEST(Intermediates, LevelCulvert) {
  const CulvertInput input = kLevelCulvert;
  const PipeSection section = derivePipeSection(input);

  const ReferenceLevel xi = inletReferenceLevel(input, section.diameterFt);
  EXPECT_TRUE(sameBits(xi.elevation, 101.5));
  // Both pipe ends tie at 101.5; the outlet end, found first, stays.
  EXPECT_STREQ(xi.name, "centre of the outlet end");

  const ReferenceLevel xo = outletReferenceLevel(input, section.diameterFt);
  EXPECT_TRUE(sameBits(xo.elevation, 103));
  EXPECT_STREQ(xo.name, "outlet crown");

  const double k = lossCoefficient(input, section);
  EXPECT_EQ(fixedText(k, 12), "0.000502310999");
  EXPECT_TRUE(sameBits(k, 0x1.075b0a80e6ab2p-11));

  const double y = equivalentDiameter(k);
  EXPECT_EQ(fixedText(y, 8), "3.60094799");
  EXPECT_TRUE(sameBits(y, 0x1.ccebdd190763ap+1));
}

// A negative friction coefficient gives the same loss coefficient.
TEST(Intermediates, NegativeFrictionSameK) {
  const CulvertInput negative = levelCulvertWith(&CulvertInput::frictionCoeff, -0.012);
  EXPECT_TRUE(
      sameBits(lossCoefficient(negative, derivePipeSection(negative)), 0x1.075b0a80e6ab2p-11));
}

struct LevelCase {
  double tailwater, outletInvert, inletInvert;
  double inletLevel;
  const char* inletName;
  double outletLevel;
  const char* outletName;
};

// Diameter 3 ft throughout: the centres lie 1.5 ft and the crown 3 ft above the inverts. A
// candidate replaces the held level only when strictly higher, so on a tie the earlier one stays.
TEST(Intermediates, ReferenceLevelTies) {
  const LevelCase cases[] = {
      {100, 100, 100, 101.5, "centre of the outlet end", 103, "outlet crown"},
      {100, 100, 101, 102.5, "centre of the inlet end", 103, "outlet crown"},
      {100, 101, 100, 102.5, "centre of the outlet end", 104, "outlet crown"},
      {110, 100, 100, 110, "tailwater", 110, "tailwater"},
      {101.5, 100, 100, 101.5, "tailwater", 103, "outlet crown"},
      {103, 100, 101.5, 103, "tailwater", 103, "tailwater"},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "TW " << c.tailwater << ", Zo " << c.outletInvert << ", Zi " << c.inletInvert);
    CulvertInput input = kLevelCulvert;
    input.tailwaterElev = c.tailwater;
    input.invElevOut = c.outletInvert;
    input.invElevIn = c.inletInvert;
    const ReferenceLevel xi = inletReferenceLevel(input, 3);
    EXPECT_TRUE(sameBits(xi.elevation, c.inletLevel));
    EXPECT_STREQ(xi.name, c.inletName);
    const ReferenceLevel xo = outletReferenceLevel(input, 3);
    EXPECT_TRUE(sameBits(xo.elevation, c.outletLevel));
    EXPECT_STREQ(xo.name, c.outletName);
  }
}

struct FaultCase {
  const char* name;
  CulvertInput input;
  double headwater;
  const char* report;
  const char* kind;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

class Faults : public ::testing::TestWithParam<FaultCase> {};

// Ends with an arithmetic fault in the user's words.
TEST_P(Faults, Words) {
  const FaultCase& c = GetParam();
  const PipeSection section = derivePipeSection(c.input);
  try {
    computeControlFlows(c.input, section, c.headwater);
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_STREQ(fault.what(), c.report);
    EXPECT_EQ(fault.kind(), c.kind);
  }
}

// The rater of a table's rows meets the same fault: a headwater below a reference level returned,
// the others thrown, as a rating takes either.
TEST_P(Faults, Rater) {
  const FaultCase& c = GetParam();
  const bool belowLevel = std::string_view(c.report).find(" is below the ") != std::string::npos;
  try {
    const ControlFlowRater rater(c.input, derivePipeSection(c.input));
    const std::variant<ControlFlows, ArithmeticFault> rated = rater.rate(c.headwater);
    ASSERT_TRUE(std::holds_alternative<ArithmeticFault>(rated)) << "no fault";
    EXPECT_TRUE(belowLevel) << "returned";
    EXPECT_STREQ(std::get<ArithmeticFault>(rated).what(), c.report);
    EXPECT_EQ(std::get<ArithmeticFault>(rated).kind(), c.kind);
  } catch (const ArithmeticFault& fault) {
    EXPECT_FALSE(belowLevel) << "thrown";
    EXPECT_STREQ(fault.what(), c.report);
    EXPECT_EQ(fault.kind(), c.kind);
  }
}

CulvertInput noLossCulvert(double CulvertInput::*alsoZero) {
  CulvertInput input = levelCulvertWith(&CulvertInput::entExitCoeff, 0);
  input.*alsoZero = 0;
  return input;
}

CulvertInput farBelowCulvert() {
  CulvertInput input = kLevelCulvert;
  input.invElevOut = input.invElevIn = input.tailwaterElev = -1e308;
  return input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Faults,
    ::testing::Values(
        FaultCase{"NoLengthNoLoss", noLossCulvert(&CulvertInput::length), 104,
                  "arithmetic fault: the barrel has no loss: no length or friction and no "
                  "entrance or exit loss (division by zero)",
                  "division by zero"},
        FaultCase{"NoFrictionNoLoss", noLossCulvert(&CulvertInput::frictionCoeff), 104,
                  "arithmetic fault: the barrel has no loss: no length or friction and no "
                  "entrance or exit loss (division by zero)",
                  "division by zero"},
        // A loss coefficient that is not zero but vanishes in the equivalent pipe's product.
        FaultCase{"LossTooSmall", CulvertInput{36, 0, 0.012, 1e-320, 0.6, 100, 100, 100, 1}, 104,
                  "arithmetic fault: the loss coefficient 5e-324 of the barrel is too small "
                  "(division by zero)",
                  "division by zero"},
        FaultCase{"NegativeLength", levelCulvertWith(&CulvertInput::length, -1000), 104,
                  "arithmetic fault: the loss coefficient -0.0016045592852735116 of the barrel is "
                  "negative (power of a negative number)",
                  "power of a negative number"},
        FaultCase{"NegativeEntrance", levelCulvertWith(&CulvertInput::entExitCoeff, -1), 104,
                  "arithmetic fault: the loss coefficient -0.0001192436745511781 of the barrel is "
                  "negative (power of a negative number)",
                  "power of a negative number"},
        FaultCase{"BelowInletCentre", kLevelCulvert, 101.4,
                  "arithmetic fault: headwater 101.4 is below the centre of the outlet end 101.5 "
                  "(square root of a negative number)",
                  "square root of a negative number"},
        // 101.5 is not below the inlet centre, so the inlet flow is 0; the outlet head faults.
        FaultCase{"CentreBelowCrown", kLevelCulvert, 101.5,
                  "arithmetic fault: headwater 101.5 is below the outlet crown 103 (square root "
                  "of a negative number)",
                  "square root of a negative number"},
        FaultCase{"BelowOutletCrown", kLevelCulvert, 102,
                  "arithmetic fault: headwater 102 is below the outlet crown 103 (square root of a "
                  "negative number)",
                  "square root of a negative number"},
        FaultCase{"BelowTailwater", levelCulvertWith(&CulvertInput::tailwaterElev, 110), 109.5,
                  "arithmetic fault: headwater 109.5 is below the tailwater 110 (square root of a "
                  "negative number)",
                  "square root of a negative number"},
        // The crowns lie below the inverts; at the tailwater the inlet head is zero, and the
        // negative hydraulic radius then meets the fractional power.
        FaultCase{"NegativeDiameter", levelCulvertWith(&CulvertInput::diameter, -36), 100,
                  "arithmetic fault: diameter -36 gives a negative hydraulic radius (power of a "
                  "negative number)",
                  "power of a negative number"},
        // The area underflows to 0 although the diameter is not 0.
        FaultCase{"DiameterTooSmall", levelCulvertWith(&CulvertInput::diameter, 1e-200), 104,
                  "arithmetic fault: diameter 1e-200 gives no flow area (division by zero)",
                  "division by zero"},
        FaultCase{"InletFlowTooLarge", levelCulvertWith(&CulvertInput::inletControlCoeff, 1e308),
                  107,
                  "arithmetic fault: the inlet-control flow is too large (result too large for a "
                  "double)",
                  "result too large for a double"},
        FaultCase{"HeadTooLarge", farBelowCulvert(), 1e308,
                  "arithmetic fault: the head on the culvert is too large (result too large for a "
                  "double)",
                  "result too large for a double"},
        FaultCase{"FrictionTooLarge", levelCulvertWith(&CulvertInput::frictionCoeff, 1e200), 104,
                  "arithmetic fault: the friction loss of the barrel is too large (result too "
                  "large for a double)",
                  "result too large for a double"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Pi is the program's own value, not the library's.
TEST(Constants, PiIsOurOwn) {
  EXPECT_TRUE(sameBits(kPi, 3.141592654));
  EXPECT_NE(kPi, std::numbers::pi);
}

// Single precision constants widen to their exact values.
TEST(Constants, SinglesWidenExactly) {
  EXPECT_TRUE(sameBits(kTwoThirds, 0.666666686534881591796875));
  EXPECT_NE(static_cast<double>(kTwoThirds), 2.0 / 3.0);
  // One single-precision step below the single nearest 0.1 and 37.15.
  EXPECT_EQ(kEquivFriction, std::nextafter(0.1f, 0.0f));
  EXPECT_EQ(kEquivConveyance, std::nextafter(37.15f, 0.0f));
  EXPECT_TRUE(sameBits(kInvManning, 0.67294753643885578));
  EXPECT_TRUE(sameBits(kInvTwoG, 0.015527949942643303));
}

// Single precision results are the singles nearest their operations.
TEST(Constants, SinglesAreNearest) {
  EXPECT_EQ(std::sqrt(kTwoG), kSqrtTwoG);
  // Worked out in double and rounded once to single, so the library's powf plays no part.
  EXPECT_EQ(static_cast<float>(std::pow(4.0, static_cast<double>(kTenThirds))), kFourToTenThirds);
  EXPECT_EQ(1.0f / kFourToTenThirds, kInvFourToTenThirds);
  EXPECT_EQ(kManning * kManning, kManningSquared);
}

}  // namespace
}  // namespace culverts
