// The fault report on row 25: whole, and at the key wait ended by " - press any key". Where the
// whole report does not fit, a short form takes its place: its values at 6 significant digits,
// then its cause in fewer words. The full report still goes to standard error.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "hydraulics/culvert_tables.h"
#include "hydraulics/fault.h"
#include "hydraulics/rating_range.h"
#include "screen/drawing_console.h"
#include "screen/fault_line.h"
#include "screen_picture.h"
#include "session/program.h"
#include "tests/support/level_culvert.h"
#include "tests/support/scripted_console.h"

namespace culverts {
namespace {

using testing_support::picture;

// The values of one fault text, the number of significant digits to start from, and the number at
// which values that differ also read differently. Values that compare equal, 0 and -0 among them,
// can never be told apart and so stay at the starting number.
struct ApartCase {
  // Also the last part of the test's name, so it must be unique within the suite and hold only
  // what GoogleTest allows in a name: letters, digits and underscores.
  const char* name;
  std::vector<double> values;
  int least;
  int digits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ApartCase& c, std::ostream* out) {
  *out << c.name;
}

class Apart : public testing::TestWithParam<ApartCase> {};

// Builds a fault text with a word before each value, since the number of values is fixed by the
// constructor called and not by a list.
FaultText textOf(const std::vector<double>& values) {
  switch (values.size()) {
    case 1:
      return FaultText("v ", values[0]);
    case 2:
      return FaultText("v ", values[0], " w ", values[1]);
    // Reads three values, so a case must hold one to three: an empty list would also land here,
    // and a fourth value would be dropped.
    default:
      return FaultText("v ", values[0], " w ", values[1], " x ", values[2]);
  }
}

// Two values that differ never read the same: a headwater a step below a level is not shown as
// the level.
TEST_P(Apart, FewestDigits) {
  // Only the number of digits is checked here; what the text looks like at a given number is the
  // matter of ShortValues below.
  EXPECT_EQ(textOf(GetParam().values).digitsApart(GetParam().least), GetParam().digits);
}

// Near needs 15 digits because 102.999999999999 has 15 of them and rounds to 103 at 14. Ulp is the
// double just below 103, about 102.999999999999986: at 16 digits it still rounds to 103, at 17 it
// reads 102.99999999999999. In Third the first value is far from the others, yet the last two set
// the result: 2.0000001 rounds to 2 at 7 digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Apart,
    testing::Values(ApartCase{"One", {1.0 / 3}, 6, 6}, ApartCase{"Far", {101.5, 102}, 6, 6},
                    ApartCase{"Equal", {103, 103}, 6, 6}, ApartCase{"Zeros", {0.0, -0.0}, 6, 6},
                    ApartCase{"Near", {102.999999999999, 103}, 6, 15},
                    ApartCase{"Ulp", {std::nextafter(103.0, 0.0), 103}, 6, 17},
                    // Apart at 3 digits (1.04, 1.05), together at 4 (1.045), apart at 5.
                    ApartCase{"MeetAgain", {1.0449, 1.0451}, 4, 5},
                    ApartCase{"Third", {1, 2, 2.0000001}, 6, 8}),
    [](const auto& info) { return info.param.name; });

// The values at 6 digits, or exactly where that is no longer.
TEST(FaultText, ShortValues) {
  // The smallest positive double, whose shortest exact form is 5e-324. Rounded to 6 digits it
  // would read 4.94066e-324, which is longer, so it tests that a short form never lengthens a
  // value.
  const double least = std::numeric_limits<double>::denorm_min();
  const double lowest = -std::numeric_limits<double>::min();
  const FaultText text("a ", lowest, " b ", least, " c ", 101.35608720494525);
  EXPECT_EQ(text.text(), "a -2.2250738585072014e-308 b 5e-324 c 101.35608720494525");
  EXPECT_EQ(text.text(6), "a -2.22507e-308 b 5e-324 c 101.356");
  // A text without values has nothing to round, so the number of digits leaves it as it is.
  EXPECT_EQ(FaultText("no values").text(6), "no values");
}

// A culvert whose tables fault, and the report of its first fault as row 25 shows it: at the key
// wait (64 columns before " - press any key") and on a drawn screen (80 columns).
struct Row25Case {
  const char* name;
  // The braced cases give the nine fields in the order of the form: diameter, length, friction,
  // ent+exit and inlet control coefficients, outlet and inlet invert, tailwater, increment.
  CulvertInput input;
  std::vector<double> flows;  // design flows, none for a rating only
  // The cases show what gives way first in the 64 columns. ZeroDiameter is 50 characters long and
  // its cause 19 more, so the cause goes. BelowTailwater takes 61 without "arithmetic fault: ", so
  // that lead goes and the digits that tell the two values apart stay. NoRoomApart would take 65
  // in that form, one too many, and falls back to 6 digits.
  const char* atWait;
  // The same steps at 80 columns: ZeroDiameter keeps its cause with 69 characters, BelowTailwater
  // keeps its lead with 79, and NoRoomApart, 83 with the lead, drops it but keeps its digits
  // apart.
  const char* drawn;
};

void PrintTo(const Row25Case& c, std::ostream* out) {
  *out << c.name;
}

class Row25 : public testing::TestWithParam<Row25Case> {};

// Row 25 of either console without its trailing blanks, so that the expected texts need no padding
// to the width of the screen.
std::string row25(const Console& console) {
  std::string row(console.screen().row(25));
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased and the result is empty.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST_P(Row25, Line) {
  const Row25Case& c = GetParam();
  std::optional<DesignRequest> design;
  // Without flows the request stays empty and only the rating is computed, so a fault there cannot
  // come from the design table.
  if (!c.flows.empty()) {
    design = DesignRequest{c.flows, std::nullopt};
  }
  const CulvertTables tables = computeTables(c.input, design);
  const ArithmeticFault* fault = countedFault(tables);
  // Must be an ASSERT: the pointer is dereferenced below, and a culvert that computes without a
  // fault has to end the test here.
  ASSERT_TRUE(fault);
  // One fault goes to both consoles, so the two expected texts differ only by the room each has.
  // The full text is added to a failure, to show what was shortened.
  ScriptedConsole console;
  console.reportFault(*fault);
  EXPECT_EQ(row25(console), c.atWait) << fault->what();
  DrawingConsole drawing(c.input);
  drawing.reportFault(*fault);
  EXPECT_EQ(row25(drawing), c.drawn) << fault->what();
}

// A level culvert with one field changed, given as a pointer to member, so that a case names just
// the value that causes its fault. The other fields matter too: the 103 in several reports is the
// outlet crown, the invert at 100 plus a diameter of 36 inches, or 3 feet.
CulvertInput level(double CulvertInput::*field, double value) {
  return testing_support::levelCulvertWith(field, value);
}

// Every fault the rating and the design table give, each with the values that make its text
// longest.
INSTANTIATE_TEST_SUITE_P(
    Core, Row25,
    testing::Values(
        Row25Case{"ZeroDiameter",
                  level(&CulvertInput::diameter, 0),
                  {},
                  "arithmetic fault: diameter 0 gives no pipe section - press any key",
                  "arithmetic fault: diameter 0 gives no pipe section (division by zero)"},
        Row25Case{
            "HugeDiameter",
            level(&CulvertInput::diameter, -1.2345678901234567e300),
            {},
            "arithmetic fault: diameter -1.2345678901234567e+300 is too large - press any key",
            "arithmetic fault: diameter -1.2345678901234567e+300 is too large"},
        Row25Case{"TinyDiameter",
                  level(&CulvertInput::diameter, 1.2345678901234567e-160),
                  {},
                  "arithmetic fault: diameter 1.23457e-160 gives no flow area - press any key",
                  "arithmetic fault: diameter 1.2345678901234568e-160 gives no flow area"},
        Row25Case{"NegativeRadius",
                  level(&CulvertInput::diameter, -1.2345678901234567e100),
                  {},
                  "arithmetic fault: diameter -1.23457e+100 gives a negative radius - press any "
                  "key",
                  "arithmetic fault: diameter -1.23457e+100 gives a negative hydraulic radius"},
        Row25Case{"NoLoss",
                  {36, 0, 0.012, 0, 0.6, 100, 100, 100, 1},
                  {},
                  "arithmetic fault: the barrel has no friction or ent+exit loss - press any key",
                  "arithmetic fault: the barrel has no friction or ent+exit loss"},
        Row25Case{"LossTooSmall",
                  {36, 0, 0.012, 2e-320, 0.6, 100, 100, 100, 1},
                  {},
                  "arithmetic fault: barrel loss coeff 5e-324 is too small - press any key",
                  "arithmetic fault: the loss coefficient 5e-324 of the barrel is too small"},
        Row25Case{
            "NegativeLoss",
            {36, -12345.678901234, 0.0123456789012345, 1.23456789012345, 0.6, 100, 100, 100, 1},
            {},
            "arithmetic fault: barrel loss coeff -0.0246444 is negative - press any key",
            "arithmetic fault: the loss coefficient -0.0246444 of the barrel is negative"},
        Row25Case{"NoInletFlow",
                  level(&CulvertInput::inletControlCoeff, 0),
                  {50},
                  "arithmetic fault: no inlet flow: INLET CONTROL COEFF is 0 - press any key",
                  "arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is 0"},
        Row25Case{"NegativeInlet",
                  level(&CulvertInput::inletControlCoeff, -1.2345678901234567e-300),
                  {50},
                  "no inlet flow: INLET CONTROL COEFF is -1.23457e-300 - press any key",
                  "arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is "
                  "-1.23457e-300"},
        Row25Case{"BelowInlet",
                  {36.123456789012, 100, 0.012, 1, 0.6, 100.12345678901, 104.98765432109,
                   99.123456789012, -0.12345678901234},
                  {},
                  "arithmetic fault: HW 106.393 below inlet centre 106.493 - press any key",
                  "arithmetic fault: headwater 106.393 is below the centre of the inlet end "
                  "106.493"},
        Row25Case{"BelowOutletCentre",
                  {-24.123456789012, 100, 0.012, 1, 0.6, 100.12345678901, 99.987654321098, 0, 1},
                  {},
                  "arithmetic fault: HW 98.1132 below outlet centre 99.1183 - press any key",
                  "arithmetic fault: HW 98.1132 below outlet centre 99.1183"},
        Row25Case{"BelowCrown",
                  level(&CulvertInput::elevIncrement, -0.123456789012345),
                  {},
                  "arithmetic fault: HW 102.877 below outlet crown 103 - press any key",
                  "arithmetic fault: headwater 102.87654321098765 is below the outlet crown 103"},
        Row25Case{"CrownNear",
                  {36, 100, 0.012, 1, 0.6, 100, 100, 100.00000000001, -1e-12},
                  {},
                  "arithmetic fault: HW 102.999999999999 below outlet crown 103 - press any key",
                  "arithmetic fault: headwater 102.999999999999 is below the outlet crown 103"},
        Row25Case{
            "BelowTailwater",
            {24, 100, 0.012, 1, 0.6, -1.2345678901e100, -1.2345678901e100, -1.2345678901e100,
             -1e85},
            {},
            "HW -1.234567890100001e+100 below tailwater -1.2345678901e+100 - press any key",
            "arithmetic fault: HW -1.234567890100001e+100 below tailwater -1.2345678901e+100"},
        // Too close to tell apart in the room there is: 6 digits whatever the values.
        Row25Case{"NoRoomApart",
                  {24, 100, 0.012, 1, 0.6, -1.2345678901e100, -1.2345678901e100, -1.2345678901e110,
                   -1e85},
                  {},
                  "HW -1.23457e+100 below outlet centre -1.23457e+100 - press any key",
                  "HW -1.234567890100001e+100 below outlet centre -1.2345678901e+100"},
        Row25Case{"StepTooLarge",
                  level(&CulvertInput::elevIncrement, -1.2345678901234567e307),
                  {},
                  "increment -1.23457e+307 takes HW beyond any elevation - press any key",
                  "arithmetic fault: increment -1.23457e+307 takes HW beyond any elevation"},
        Row25Case{"FrictionTooLarge",
                  {36, 1e300, 1e300, 1, 0.6, 100, 100, 100, 1},
                  {},
                  "arithmetic fault: the friction loss of the barrel is too large - press any key",
                  "arithmetic fault: the friction loss of the barrel is too large"},
        Row25Case{"DepthTooLarge",
                  {24, 100, 0.012, 1, 0.6, 100, -1.7e308, 100, 1},
                  {1e155},
                  "arithmetic fault: the HW above the inlet invert is too large - press any key",
                  "arithmetic fault: the headwater above the inlet invert is too large"},
        Row25Case{"RatedDepthTooLarge",
                  {24, 100, 0.012, 1, 0.6, -1e308, -1e308, 1e308, 1},
                  {},
                  "arithmetic fault: the HW above the inlet invert is too large - press any key",
                  "arithmetic fault: the headwater above the inlet invert is too large"},
        Row25Case{"StepLostInRounding",
                  level(&CulvertInput::elevIncrement, -1.2345678901234567e-15),
                  {},
                  "arithmetic fault: increment -1.23457e-15 does not move HW 103 - press any key",
                  "arithmetic fault: increment -1.23457e-15 does not move HW 103"}),
    [](const auto& info) { return info.param.name; });

// The crowns' sum, which no culvert whose section is worked out can overflow.
TEST(FaultLine, CrownTooLarge) {
  // The section is filled in by hand, because working it out from such a diameter would fault
  // first, as HugeDiameter does already at 1e300.
  PipeSection section;
  section.diameterFt = -1.2345678901234567e308;
  CulvertInput input = testing_support::kLevelCulvert;
  // Invert and diameter are each finite, but their sum of about -2.47e308 is beyond the largest
  // double, about 1.8e308 in size.
  input.invElevOut = -1.2345678901234567e308;
  try {
    deriveRatingRange(input, section);
    // Reached only if no fault is thrown; without it the test would pass when the sum goes
    // unchecked.
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    // The short words take 55 characters. The lead "arithmetic fault: " would add 18 and make 73,
    // over the 64 there are, so it is left out.
    EXPECT_EQ(fittingFaultReport(fault, 64),
              "outlet crown -1.23457e+308 + -1.23457e+308 is too large");
  }
}

// A console's own fault of a long text that has no shorter words is cut after a word.
TEST(FaultLine, CutAfterWord) {
  // Kind, text and cause are given apart. The cause, "no keyboard", is the first to be dropped and
  // so does not appear in the cut line.
  const Fault fault("console fault",
                    "a drawn screen has no value for A PROMPT THAT IS NOT THE FORM'S AND IS LONG "
                    "ENOUGH TO FILL A ROW",
                    "no keyboard");
  // With the three dots this is 63 characters. One more word, " IS", would make it 66, so the cut
  // falls before it.
  EXPECT_EQ(fittingFaultReport(fault, 64),
            "console fault: a drawn screen has no value for A PROMPT THAT...");
}

// Typed culverts whose reports are the longest, as the whole screen shows them at the key wait,
// and the whole report for standard error.
struct ScreenCase {
  const char* name;
  // What is typed, one entry for each field in the order of the form. The form shows an entry as
  // it was typed, so these are texts and not numbers.
  std::vector<std::string> entries;
  // The whole screen and not just row 25, so the test also fails if the report disturbs the form
  // or the rating rows printed before the fault.
  std::string screen;
  // The report in full: it starts with the program's name, gives the values with all their digits,
  // and ends with the cause in parentheses, however short row 25 has become.
  const char* report;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class FaultScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(FaultScreen, Whole) {
  ScriptedConsole console;
  // The entries have to be queued before the program runs, since it reads them from the console as
  // it goes.
  console.typeEntries(GetParam().entries);
  const RunOutcome outcome = runProgram(console);
  // Compared first because a wrong picture tells the most; these are EXPECTs, so the message and
  // the status are still checked after a mismatch.
  EXPECT_EQ(console.screen().picture(), GetParam().screen);
  EXPECT_EQ(outcome.message, GetParam().report);
  EXPECT_EQ(outcome.status, 1);
}

const std::string kTitle = "                                  CULVERTS";
// 57 blanks put the word in columns 58 to 64, about the middle of the 32-column table that starts
// at column 46.
const std::string kResults = std::string(57, ' ') + "RESULTS";

// BelowInlet faults midway. Its headwater starts at the inlet crown, 104.98765432109 +
// 36.123456789012 / 12 = 107.998, and falls by 0.12345678901234 a row. Rows 5 to 17 hold 13
// headwaters, the last 106.52. The next, 13 steps down, is 106.393, below the inlet centre at
// 104.98765432109 + 1.505144 = 106.493, so the rows already rated stay and the report follows.
// NegativeLoss faults before any headwater is rated, so its table has a heading and no rows.
INSTANTIATE_TEST_SUITE_P(
    Typed, FaultScreen,
    testing::Values(
        ScreenCase{
            "BelowInlet",
            {"36.123456789012", "100", "0.012", "1", "0.6", "100.12345678901", "104.98765432109",
             "99.123456789012", "-0.12345678901234"},
            picture({
                {1, kTitle},
                {2, kResults},
                {3,
                 "DIAMETER (IN)            ? 36.123456789012   HEADWATER (FT)    FLOWRATE (CFS)"},
                {4,
                 "LENGTH (FT)              ? 100               ================================"},
                {5, "                                                 108.00     IC     42.04"},
                {6, "FRICTION COEFF (FT^1/6)  ? 0.012                 107.87     IC     40.28"},
                {7, "ENT+EXIT COEFF           ? 1                     107.75     IC     38.44"},
                {8, "INLET CONTROL COEFF      ? 0.6                   107.63     IC     36.51"},
                {9, "                                                 107.50     IC     34.46"},
                {10, "INV ELEV OUT (FT)        ? 100.12345678901       107.38     IC     32.29"},
                {11, "INV ELEV IN (FT)         ? 104.98765432109       107.26     IC     29.96"},
                {12, "TAILWATER ELEV (FT)      ? 99.123456789012       107.13     IC     27.44"},
                {13, "ELEV INCREMENT (FT)      ? -0.12345678901234     107.01     IC     24.65"},
                {14, "                                                 106.89     IC     21.51"},
                {15, "                                                 106.76     IC     17.83"},
                {16, "                                                 106.64     IC     13.14"},
                {17, "                                                 106.52     IC      5.27"},
                {25, "arithmetic fault: HW 106.393 below inlet centre 106.493 - press any key"},
            }),
            "culverts: arithmetic fault: headwater 106.39300412968062 is below the centre of the "
            "inlet end 106.49279835396551 (square root of a negative number)"},
        ScreenCase{"NegativeLoss",
                   {"36", "-12345.678901234", "0.0123456789012345", "1.23456789012345", "0.6",
                    "100", "100", "100", "1"},
                   picture({
                       {1, kTitle},
                       {2, kResults},
                       {3,
                        "DIAMETER (IN)            ? 36                HEADWATER (FT)    "
                        "FLOWRATE (CFS)"},
                       {4,
                        "LENGTH (FT)              ? -12345.678901234  "
                        "================================"},
                       {6, "FRICTION COEFF (FT^1/6)  ? 0.0123456789012345"},
                       {7, "ENT+EXIT COEFF           ? 1.23456789012345"},
                       {8, "INLET CONTROL COEFF      ? 0.6"},
                       {10, "INV ELEV OUT (FT)        ? 100"},
                       {11, "INV ELEV IN (FT)         ? 100"},
                       {12, "TAILWATER ELEV (FT)      ? 100"},
                       {13, "ELEV INCREMENT (FT)      ? 1"},
                       {25,
                        "arithmetic fault: barrel loss coeff -0.0246444 is negative - press "
                        "any key"},
                   }),
                   "culverts: arithmetic fault: the loss coefficient -0.024644405298318895 of the "
                   "barrel is negative (power of a negative number)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace culverts
