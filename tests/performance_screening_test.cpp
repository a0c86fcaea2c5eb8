/*
 * Checks how a culvert's performance table is screened against up to three criteria: which status
 * comes out, which reasons are given and in what words, and which figures are reported for the
 * largest flow. Small builders make tables by hand, with or without a fault, so no hydraulics run
 * here and each expected text can be worked out from the numbers in its case. The parameterized
 * cases pin status and reasons together; the plain tests after them pin the precedence of
 * statuses, the statuses' printed names and the choice of the largest flow.
 */
#include "screening/performance_screening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exact_double.h"

namespace culverts {
namespace {

using testing_support::sameBits;

// A row of the published method's table as screening reads it: the values are made by hand, the
// criteria compare them as they stand.
hds5::PerformanceRow row(double flow, double hwOverD, double velocity,
                         std::optional<double> freeboard = std::nullopt) {
  hds5::PerformanceRow r;
  r.flow = flow;
  // Barrel flow equals the total flow, so no row carries flow over a road, not even one with a
  // freeboard. The control is not set here; a test that reads it sets it on its own row.
  r.barrelFlow = flow;
  r.hwOverD = hwOverD;
  // Keeps the headwater apart from the ratio: an HW/D of 1.4 gives about 104.2, so a result that
  // mixed up the two would show.
  r.headwater = 100 + 3 * hwOverD;
  r.outletVelocity = velocity;
  r.freeboard = freeboard;
  return r;
}

// The rows stand for the flows rated before the fault, if there is one. Rows and fault are
// independent, so a table can have both, either or neither.
hds5::PerformanceTable tableOf(std::vector<hds5::PerformanceRow> rows,
                               std::optional<double> faultFlow = std::nullopt) {
  hds5::PerformanceTable table;
  table.rows = std::move(rows);
  if (faultFlow) {
    // Two texts go into the fault, what happened and its kind, but the reason expected in kFault
    // has only the first, followed by the flow.
    table.fault = hds5::PerformanceFault{
        ArithmeticFault("the critical depth is too large", "result too large for a double"),
        *faultFlow};
  }
  return table;
}

struct PerformanceCase {
  const char* name;
  hds5::PerformanceTable table;
  // Filled by position: the largest HW/D, the smallest freeboard, the largest velocity. A bound
  // itself is still met, as the OnBound cases show.
  ScreeningCriteria criteria;
  ScreeningStatus status;
  // The reasons joined by ";" with no space, empty when there are none, as for Pass and Rated.
  std::string reasons;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PerformanceCase. Without it a failure would print the case as raw bytes.
void PrintTo(const PerformanceCase& c, std::ostream* out) {
  *out << c.name;
}

class Rows : public ::testing::TestWithParam<PerformanceCase> {};

// Status and reasons.
TEST_P(Rows, Screen) {
  const PerformanceCase& c = GetParam();
  const ScreeningResult result = screenPerformance(c.table, c.criteria);
  // Names are compared, not enumerators, so that a failure shows a word such as FAIL. StatusNames
  // holds the names apart.
  EXPECT_EQ(statusName(result.status), statusName(c.status));
  EXPECT_EQ(joinedReasons(result), c.reasons);
}

// A criterion not asked for. It gives no reason at all, not even an unknown one: NoFlows leaves
// the freeboard out and expects only the HW/D and velocity reasons.
const std::optional<double> kNone;
// The flow in this text must match the 1e300 that the cases pass to tableOf. The fault's reason
// comes before the criteria's, and with no row rated it stands alone, without the "no design flow"
// reasons.
const char* const kFault = "arithmetic fault: the critical depth is too large at 1e+300 cfs";

// The reasons' texts worked out by hand: each value at 3 significant digits unless that reads on
// the bound or inside it (10.04 at 3 is "10", so "10.04"; the double after 1.2 takes 17).
INSTANTIATE_TEST_SUITE_P(
    Hds5, Rows,
    ::testing::Values(
        PerformanceCase{"VelocityMet",
                        tableOf({row(50, 0.8, 7.5), row(100, 1.1, 9.99)}),
                        {kNone, kNone, 10},
                        ScreeningStatus::Pass,
                        ""},
        PerformanceCase{"VelocityOnBound",
                        tableOf({row(50, 0.8, 7.5), row(100, 1.1, 10)}),
                        {kNone, kNone, 10},
                        ScreeningStatus::Pass,
                        ""},
        PerformanceCase{"VelocityJustOver",
                        tableOf({row(50, 0.8, 7.5), row(100, 1.1, std::nextafter(10.0, 11.0))}),
                        {kNone, kNone, 10},
                        ScreeningStatus::Fail,
                        "outlet velocity 10.000000000000002 ft/s > 10 ft/s at 100 cfs"},
        PerformanceCase{"VelocityOver",
                        tableOf({row(50, 0.8, 7.5), row(100, 1.1, 10.04)}),
                        {kNone, kNone, 10},
                        ScreeningStatus::Fail,
                        "outlet velocity 10.04 ft/s > 10 ft/s at 100 cfs"},
        // With a road that overtops the outlet velocity may fall as the flow rises: the worst
        // is not the largest flow's.
        PerformanceCase{"VelocityWorstEarly",
                        tableOf({row(50, 0.8, 11.2), row(100, 1.3, 12.6), row(150, 1.4, 12.1)}),
                        {kNone, kNone, 10},
                        ScreeningStatus::Fail,
                        "outlet velocity 12.6 ft/s > 10 ft/s at 100 cfs"},
        PerformanceCase{"HwOverDOnBound",
                        tableOf({row(100, 1.2, 5)}),
                        {1.2, kNone, kNone},
                        ScreeningStatus::Pass,
                        ""},
        PerformanceCase{"HwOverDJustOver",
                        tableOf({row(100, std::nextafter(1.2, 2.0), 5)}),
                        {1.2, kNone, kNone},
                        ScreeningStatus::Fail,
                        "hw/d 1.2000000000000002 > 1.2 at 100 cfs"},
        PerformanceCase{"HwOverDOver",
                        tableOf({row(100, 1.3, 5), row(180, 1.62, 6)}),
                        {1.5, kNone, kNone},
                        ScreeningStatus::Fail,
                        "hw/d 1.62 > 1.5 at 180 cfs"},
        PerformanceCase{"FreeboardOnBound",
                        tableOf({row(100, 1.3, 5, 1.0)}),
                        {kNone, 1.0, kNone},
                        ScreeningStatus::Pass,
                        ""},
        PerformanceCase{"FreeboardShort",
                        tableOf({row(100, 1.3, 5, 2), row(180, 1.62, 6, 0.999)}),
                        {kNone, 1.0, kNone},
                        ScreeningStatus::Fail,
                        "freeboard 0.999 ft < 1 ft at 180 cfs"},
        PerformanceCase{"FreeboardNoRoad",
                        tableOf({row(100, 1.3, 5)}),
                        {kNone, 1.0, kNone},
                        ScreeningStatus::Unknown,
                        "freeboard unknown: no road"},
        // Each criterion's reason at its own worst flow, in the order HW/D, freeboard, velocity.
        PerformanceCase{
            "AllFail",
            tableOf({row(50, 1.1, 11.2, 3), row(100, 1.6, 12.6, 0.6), row(150, 1.9, 12.1, 0.2)}),
            {1.5, 0.5, 12},
            ScreeningStatus::Fail,
            "hw/d 1.9 > 1.5 at 150 cfs;freeboard 0.2 ft < 0.5 ft at 150 cfs;"
            "outlet velocity 12.6 ft/s > 12 ft/s at 100 cfs"},
        PerformanceCase{"Rated", tableOf({row(100, 1.9, 15)}), {}, ScreeningStatus::Rated, ""},
        PerformanceCase{"NoFlows",
                        tableOf({}),
                        {1.5, kNone, 10},
                        ScreeningStatus::Unknown,
                        "hw/d unknown: no design flow;outlet velocity unknown: no design flow"},
        PerformanceCase{
            "FailThenFault",
            tableOf({row(100, 1.6, 5)}, 1e300),
            {1.5, 1.0, kNone},
            ScreeningStatus::Fault,
            std::string(kFault) + ";hw/d 1.6 > 1.5 at 100 cfs;freeboard unknown: no road"},
        PerformanceCase{"FaultAtTheFirstFlow",
                        tableOf({}, 1e300),
                        {1.5, kNone, kNone},
                        ScreeningStatus::Fault,
                        kFault},
        PerformanceCase{"FaultNoCriteria",
                        tableOf({row(100, 1.6, 5)}, 1e300),
                        {},
                        ScreeningStatus::Fault,
                        kFault}),
    [](const ::testing::TestParamInfo<PerformanceCase>& info) {
      // Becomes the last part of the test's name, as in Hds5/Rows.Screen/VelocityMet, so each
      // case's name must be unique and made of letters and digits.
      return std::string(info.param.name);
    });

// The first that holds of SKIPPED, FAULT, FAIL, UNKNOWN, PASS, one case for each way they meet.
TEST(ScreeningOrder, FirstThatHolds) {
  // Against these bounds row(100, 1.6, 12) fails HW/D and velocity and leaves the freeboard
  // unknown, while row(100, 1.2, 5, 2) meets all three.
  const ScreeningCriteria all{1.5, 1.0, 10};
  // PassOne uses this with a velocity of 50, which would fail the bound of 10 above but is not
  // looked at here.
  const ScreeningCriteria hwOverD{1.5, kNone, kNone};
  const struct {
    const char* name;
    hds5::PerformanceTable table;
    ScreeningCriteria criteria;
    ScreeningStatus status;
  } cases[] = {
      {"FaultFailUnknown", tableOf({row(100, 1.6, 12)}, 1e300), all, ScreeningStatus::Fault},
      {"FaultPass", tableOf({row(100, 1.2, 5, 2)}, 1e300), all, ScreeningStatus::Fault},
      {"FailUnknown", tableOf({row(100, 1.6, 5)}), all, ScreeningStatus::Fail},
      {"FailPass", tableOf({row(100, 1.6, 5, 2)}), all, ScreeningStatus::Fail},
      {"UnknownPass", tableOf({row(100, 1.2, 5)}), all, ScreeningStatus::Unknown},
      {"Pass", tableOf({row(100, 1.2, 5, 2)}), all, ScreeningStatus::Pass},
      {"PassOne", tableOf({row(100, 1.2, 50)}), hwOverD, ScreeningStatus::Pass},
      {"RatedWithoutCriteria", tableOf({row(100, 1.6, 50)}), {}, ScreeningStatus::Rated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(statusName(screenPerformance(c.table, c.criteria).status), statusName(c.status));
  }
  // Made from a message instead of a table, so it cannot be a case of the loop.
  EXPECT_EQ(statusName(skippedScreening("line 3: the row: no id").status), "SKIPPED");
}

// Literals on one side: the other tests call statusName on both sides and would not notice a wrong
// name.
TEST(ScreeningOrder, StatusNames) {
  EXPECT_EQ(statusName(ScreeningStatus::Pass), "PASS");
  EXPECT_EQ(statusName(ScreeningStatus::Fail), "FAIL");
  EXPECT_EQ(statusName(ScreeningStatus::Fault), "FAULT");
  EXPECT_EQ(statusName(ScreeningStatus::Skipped), "SKIPPED");
  EXPECT_EQ(statusName(ScreeningStatus::Unknown), "UNKNOWN");
  EXPECT_EQ(statusName(ScreeningStatus::Rated), "RATED");
}

// The figures at the largest flow, with the velocity; the last of two equal flows. None with a
// fault: the largest flow may be the one that faulted.
TEST(Hds5Screen, AtLargestFlow) {
  // Goes between two smaller flows, so that taking simply the first or the last row would fail.
  hds5::PerformanceRow largest = row(150, 1.4, 12.1, 0.25);
  largest.control = FlowControl::Outlet;
  const ScreeningResult result =
      screenPerformance(tableOf({row(50, 0.8, 7.5), largest, row(100, 1.1, 9.9)}), {});
  // Stops the test here if there is no value, since reading an empty optional is undefined.
  ASSERT_TRUE(result.largestFlow);
  const ScreenedValues& at = *result.largestFlow;
  EXPECT_EQ(at.flow, 150);
  EXPECT_EQ(at.control, FlowControl::Outlet);
  // Compared with the row's own value, to the bit: the headwater must be carried over as it
  // stands, not worked out again.
  EXPECT_TRUE(sameBits(at.headwaterFt, largest.headwater));
  EXPECT_TRUE(sameBits(at.hwOverD, 1.4));
  EXPECT_EQ(at.freeboardFt, 0.25);
  EXPECT_EQ(at.outletVelocityFps, 12.1);
  EXPECT_FALSE(result.capacityCfs);  // no road and no HW/D

  const ScreeningResult tie =
      screenPerformance(tableOf({row(100, 1.1, 9.9), row(100, 1.2, 9.5)}), {});
  ASSERT_TRUE(tie.largestFlow);
  EXPECT_EQ(tie.largestFlow->hwOverD, 1.2);

  // The row at 100 cfs was rated, but the table stopped at 200, so 100 must not be passed off as
  // the largest flow.
  EXPECT_FALSE(screenPerformance(tableOf({row(100, 1.1, 9.9)}, 200), {}).largestFlow);
}

}  // namespace
}  // namespace culverts
