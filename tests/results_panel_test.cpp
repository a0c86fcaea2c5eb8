#include "screen/results_panel.h"

#include <gtest/gtest.h>

#include "hydraulics/culvert_rating.h"
#include "hydraulics/culvert_tables.h"
#include "hydraulics/fault.h"
#include "screen_picture.h"
#include "session/main_cycle.h"
#include "tests/support/scripted_console.h"

namespace culverts {
namespace {

using testing_support::picture;

const std::string kHeadings2 = std::string(57, ' ') + "RESULTS";
const std::string kHeadings3 = std::string(45, ' ') + "HEADWATER (FT)    FLOWRATE (CFS)";
const std::string kHeadings4 = std::string(45, ' ') + std::string(32, '=');

CulvertInput culvert(double diameter, double invOut, double invIn, double tailwater, double step) {
  return CulvertInput{diameter, 100, 0.012, 1.0, 0.6, invOut, invIn, tailwater, step};
}

// The panel and the rows of the culvert's rating, as a pass writes them before its footer.
CulvertRating writePanel(ScriptedConsole& console, const CulvertInput& input) {
  writeResultsHeadings(console);
  CulvertRating rating = computeRating(input);
  writeRatingTable(console, rating);
  return rating;
}

// The headwater column (47 to 55) of rows 5 to 20, one text per row, "" for a row left blank.
std::vector<std::string> headwaterColumn(const Screen& screen) {
  std::vector<std::string> column;
  for (int row = kFirstRatingRow; row <= kLastRatingRow; ++row) {
    std::string cell(screen.row(row).substr(46, 9));
    cell.erase(0, cell.find_first_not_of(' '));
    column.push_back(cell);
  }
  return column;
}

// The row picture sits under the headings column for column.
TEST(ResultsPanel, RowUnderHeadings) {
  ScriptedConsole console;
  writeResultsHeadings(console);
  const RatingRange range{105.5, 120.5, 1};
  writeRatingRow(console, RatingRow{105.5, FlowControl::Inlet, 12.3456}, range);
  EXPECT_EQ(console.screen().picture(),
            picture({{2, kHeadings2},
                     {3, kHeadings3},
                     {4, kHeadings4},
                     {5, std::string(45, ' ') + "    105.50     IC     12.35"}}));
  EXPECT_EQ(console.screen().row(3).substr(45, 9), "HEADWATER");
  EXPECT_EQ(console.screen().row(3).substr(63, 8), "FLOWRATE");
  EXPECT_EQ(console.screen().row(5).substr(52, 1), ".");
  EXPECT_EQ(console.screen().row(5).substr(60, 2), "IC");
  EXPECT_EQ(console.screen().row(5).substr(69, 1), ".");
}

// A row changes only columns 46 to 72 of its row.
TEST(ResultsPanel, RowTouchesColumns46To72) {
  ScriptedConsole console;
  for (int row = 1; row <= 25; ++row) {
    console.locate(row, 1);
    console.printText(std::string(80, '*'), LineEnd::No);
  }
  const std::string before = console.screen().picture();
  writeRatingRow(console, RatingRow{103, FlowControl::Outlet, 0}, RatingRange{100, 115, 1});
  std::string expected = before;
  expected.replace(7 * 81 + 45, 27, "    103.00     OC      0.00");
  EXPECT_EQ(console.screen().picture(), expected);
}

struct PlaceCase {
  double headwater;
  double startElev;
  double step;
  int row;
};

class RowPlace : public testing::TestWithParam<PlaceCase> {};

// Rounds the place value to the nearest row.
TEST_P(RowPlace, Rounds) {
  const PlaceCase& place = GetParam();
  const RatingRange range{place.startElev, place.step * 15 + place.startElev, place.step};
  EXPECT_EQ(ratingPlace(place.headwater, range), std::optional<int>(place.row));
}

INSTANTIATE_TEST_SUITE_P(Places, RowPlace,
                         testing::Values(PlaceCase{100, 100, 1, 5}, PlaceCase{103, 100, 1, 8},
                                         PlaceCase{115, 100, 1, 20},
                                         // q just under and just over 8.
                                         PlaceCase{0x1.7ffffffffffffp+1, 0, 1, 8},
                                         PlaceCase{0x1.8000000000001p+1, 0, 1, 8},
                                         PlaceCase{0.30000000000000004, 0, 0.1, 8},
                                         // A negative step still counts rows downward from row 5.
                                         PlaceCase{102.0625, 103, -0.0625, 20},
                                         PlaceCase{103, 103, -0.0625, 5},
                                         PlaceCase{102.8125, 103, -0.0625, 8}));

TEST(RowPlace, NoneOutsideTable) {
  const RatingRange range{100, 115, 1};
  EXPECT_EQ(ratingPlace(116, range), std::nullopt);
  EXPECT_EQ(ratingPlace(99, range), std::nullopt);
  EXPECT_EQ(ratingPlace(115.4, range), std::optional<int>(20));
}

struct SweepScreenCase {
  const char* name;
  CulvertInput input;
  std::vector<std::string> headwaters;  // rows 5 to 20
};

class SweepRows : public testing::TestWithParam<SweepScreenCase> {};

// Writes one row per headwater on rows 5 to 20.
TEST_P(SweepRows, Fill) {
  ScriptedConsole console;
  writePanel(console, GetParam().input);
  EXPECT_EQ(headwaterColumn(console.screen()), GetParam().headwaters);
  for (int row : {1, 21, 22, 23, 24, 25}) {
    EXPECT_EQ(console.screen().row(row), std::string(80, ' ')) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepRows,
    testing::Values(
        // Fifteen additions of 0.1 carry the headwater just past 2.5: row 20 stays blank.
        SweepScreenCase{"FifteenRows",
                        culvert(12, 0, 0, 0, 0.1),
                        {"1.00", "1.10", "1.20", "1.30", "1.40", "1.50", "1.60", "1.70", "1.80",
                         "1.90", "2.00", "2.10", "2.20", "2.30", "2.40", ""}},
        SweepScreenCase{
            "SixteenUp",
            culvert(24, 100, 101, 0, 0.0625),
            {"103.00", "103.06", "103.13", "103.19", "103.25", "103.31", "103.38", "103.44",
             "103.50", "103.56", "103.63", "103.69", "103.75", "103.81", "103.88", "103.94"}},
        SweepScreenCase{
            "TailwaterAbove",
            culvert(24, 100, 101, 110, 0.0625),
            {"110.00", "110.06", "110.13", "110.19", "110.25", "110.31", "110.38", "110.44",
             "110.50", "110.56", "110.63", "110.69", "110.75", "110.81", "110.88", "110.94"}},
        // A step below the spacing of doubles at the start: one row, then the pass goes on.
        SweepScreenCase{"StepTooSmall",
                        culvert(24, 100, 101, 0, 1e-20),
                        {"103.00", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}}),
    [](const auto& info) { return info.param.name; });

TEST(SweepRows, NegativeStepGoesDown) {
  ScriptedConsole console;
  writePanel(console, culvert(24, 100, 101, 0, -0.0625));
  EXPECT_EQ(headwaterColumn(console.screen()),
            (std::vector<std::string>{"103.00", "102.94", "102.88", "102.81", "102.75", "102.69",
                                      "102.63", "102.56", "102.50", "102.44", "102.38", "102.31",
                                      "102.25", "102.19", "102.13", "102.06"}));
}

// A negative step faults at the first headwater below the inlet centre.
TEST(SweepRows, NegativeStepFaults) {
  ScriptedConsole console;
  // Down from the inlet crown 103; the centre of the inlet end is 102, so 101.875 faults.
  const CulvertRating rating = writePanel(console, culvert(24, 100, 101, 0, -0.125));
  ASSERT_TRUE(rating.fault);
  EXPECT_STREQ(rating.fault->fault.what(),
               "arithmetic fault: headwater 101.875 is below the centre of the inlet end 102 "
               "(square root of a negative number)");
  EXPECT_EQ(headwaterColumn(console.screen()),
            (std::vector<std::string>{"103.00", "102.88", "102.75", "102.63", "102.50", "102.38",
                                      "102.25", "102.13", "102.00", "", "", "", "", "", "", ""}));
}

// A step of an ulp or two never writes past row 20.
TEST(SweepRows, UlpStepStopsAtRow20) {
  for (const double step : {1.5e-14, 2.5e-14, 1e-14, 3e-14}) {
    ScriptedConsole console;
    writePanel(console, culvert(24, 100, 101, 0, step));
    for (int row : {21, 22, 23, 24, 25}) {
      EXPECT_EQ(console.screen().row(row), std::string(80, ' ')) << "step " << step;
    }
  }
}

// A diameter of zero faults after the headings and before any row.
TEST(SweepRows, ZeroDiameterNoRow) {
  ScriptedConsole console;
  const CulvertRating rating = writePanel(console, culvert(0, 100, 100, 100, 1));
  ASSERT_TRUE(rating.fault);
  EXPECT_STREQ(rating.fault->fault.what(),
               "arithmetic fault: diameter 0 gives no pipe section (division by zero)");
  EXPECT_EQ(console.screen().picture(),
            picture({{2, kHeadings2}, {3, kHeadings3}, {4, kHeadings4}}));
}

// The report takes row 25 and the rows written stay.
TEST(FaultReport, OnRow25RowsStay) {
  ScriptedConsole console;
  console.typeEntries({"0", "100", "0.012", "1", "0.6", "100", "100", "100", "1"});
  const CulvertTables tables = runPass(console);
  const ArithmeticFault* fault = countedFault(tables);
  ASSERT_TRUE(fault);
  console.reportFault(*fault);
  EXPECT_EQ(
      console.screen().row(25),
      "arithmetic fault: diameter 0 gives no pipe section - press any key" + std::string(14, ' '));
  EXPECT_EQ(console.screen().row(3).substr(45), kHeadings3.substr(45) + "   ");
}

}  // namespace
}  // namespace culverts
