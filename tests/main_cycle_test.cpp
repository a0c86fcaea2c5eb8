/*
 * Drives the culvert form, the rating pass and the key wait through a scripted console, and
 * compares the resulting screen with hand-written pictures. A test queues its entries and keys
 * first, then runs one pass or the whole cycle, then reads the screen, cursor, alerts and
 * hand-overs. The cycle has no normal end here: it stops when it asks for input the script no
 * longer has, so the checks see the screen as it stood at that request. The last tests call the
 * fault note and the form directly, without the cycle.
 */
#include "session/main_cycle.h"

#include <gtest/gtest.h>

#include "screen/input_form.h"
#include "screen/rating_fault_note.h"
#include "screen_picture.h"
#include "tests/support/level_culvert.h"
#include "tests/support/scripted_console.h"

namespace culverts {
namespace {

using testing_support::picture;

// A const reference to the shared entries, so a test that needs another value copies the vector
// first and changes the copy.
const std::vector<std::string>& kLevelCulvert = testing_support::kLevelCulvertEntries;

// Defined before the expected screen that uses it, because objects in one source file are
// initialised in the order they are written.
const std::string kLegend =
    "<Shift> <Prt Sc> print         <Return> repeat         <Space Bar> back to menu";
// With 79 dashes the cursor comes to rest in column 80 of the same row, which the pass tests
// check.
const std::string kRule(79, '-');

// The level culvert rated, as the screen shows it after the footer.
const std::string kLevelCulvertScreen = picture({
    {1, "                                  CULVERTS"},
    {2, "                                                         RESULTS"},
    {3, "DIAMETER (IN)            ? 36                HEADWATER (FT)    FLOWRATE (CFS)"},
    {4, "LENGTH (FT)              ? 100               ================================"},
    {5, "                                                 103.00     OC      0.00"},
    {6, "FRICTION COEFF (FT^1/6)  ? 0.012                 104.00     OC     44.62"},
    {7, "ENT+EXIT COEFF           ? 1.0                   105.00     OC     63.10"},
    {8, "INLET CONTROL COEFF      ? 0.6                   106.00     IC     72.20"},
    {9, "                                                 107.00     IC     79.82"},
    {10, "INV ELEV OUT (FT)        ? 100                   108.00     IC     86.77"},
    {11, "INV ELEV IN (FT)         ? 100                   109.00     IC     93.21"},
    {12, "TAILWATER ELEV (FT)      ? 100                   110.00     IC     99.23"},
    {13, "ELEV INCREMENT (FT)      ? 1                     111.00     IC    104.90"},
    {14, "                                                 112.00     IC    110.29"},
    {15, "                                                 113.00     IC    115.42"},
    {16, "                                                 114.00     IC    120.33"},
    {17, "                                                 115.00     IC    125.05"},
    {18, "                                                 116.00     IC    129.60"},
    {19, "                                                 117.00     IC    134.00"},
    {20, "                                                 118.00     IC    138.25"},
    {23, kLegend},
    {24, kRule},
});

// googletest builds a new fixture for each test, so no keys, alerts or hand-overs carry over from
// one to the next.
class Cycle : public testing::Test {
 protected:
  // Runs the cycle until the key script runs out.
  void runCycle() { EXPECT_THROW(runMainCycle(console), ScriptedConsole::ScriptEnded); }

  ScriptedConsole console;
};

// A pass writes the title, the form, the results and the footer.
TEST_F(Cycle, PassWritesAll) {
  console.typeEntries(kLevelCulvert);
  // One pass returns without waiting for a key. If it asked for more than the entries, ScriptEnded
  // would escape and fail the test.
  runPass(console);
  // Each row shows the smaller of two flows. Outlet control grows with the root of the head over
  // the crown at 103 (100 plus 36 inches): 44.62 at 104, so 63.10 at 105 and 77.28 at 106. Inlet
  // control grows with the root of the head over the centre at 101.5: 72.20 at 106, so 63.67 at
  // 105. The control therefore changes from OC to IC between 105 and 106.
  EXPECT_EQ(console.screen().picture(), kLevelCulvertScreen);
  EXPECT_EQ(console.screen().cursorRow(), 24);
  EXPECT_EQ(console.screen().cursorColumn(), 80);
  EXPECT_FALSE(console.screen().cursorVisible());
  EXPECT_EQ(console.alerts(), 0);
}

// The form asks each value at its place with the cursor shown.
TEST_F(Cycle, AsksEachValueInPlace) {
  // One entry answers the diameter, so the script runs out while the form is asking for the
  // length.
  console.type("36");
  runCycle();
  // The results heading and the legend are absent because they are written after the form is
  // complete.
  EXPECT_EQ(console.screen().picture(), picture({{1, "                                  CULVERTS"},
                                                 {3, "DIAMETER (IN)            ? 36"},
                                                 {4, "LENGTH (FT)              ? "}}));
  EXPECT_EQ(console.screen().cursorRow(), 4);
  EXPECT_EQ(console.screen().cursorColumn(), 28);
  EXPECT_TRUE(console.screen().cursorVisible());
}

// Return starts a pass that looks like the first.
TEST_F(Cycle, ReturnStartsAfresh) {
  console.typeEntries(kLevelCulvert);
  console.press("\r");
  console.type("36");
  runCycle();
  // Matching the picture of a first pass shows that the old table, entries and footer have been
  // cleared.
  EXPECT_EQ(console.screen().picture(), picture({{1, "                                  CULVERTS"},
                                                 {3, "DIAMETER (IN)            ? 36"},
                                                 {4, "LENGTH (FT)              ? "}}));
  // The finished pass hid the cursor, so the new form has to show it again.
  EXPECT_TRUE(console.screen().cursorVisible());
}

// A second pass gives the same screen as the first.
TEST_F(Cycle, SecondPassSameScreen) {
  console.typeEntries(kLevelCulvert);
  console.press("\r");
  console.typeEntries(kLevelCulvert);
  runCycle();
  EXPECT_EQ(console.screen().picture(), kLevelCulvertScreen);
}

// Every other key at the wait gets one alert and changes nothing.
TEST_F(Cycle, OtherKeyAlertsOnce) {
  console.typeEntries(kLevelCulvert);
  // A press is compared whole: a doubled Return or a doubled space is neither Return nor Space,
  // and a line feed is not Return.
  for (const char* key : {"x", "7", "^[", "KEY_UP", "KEY_F(1)", "\r\r", "  ", "\n"}) {
    console.press(key);
  }
  runCycle();
  // One alert for each of the eight keys in the list above; the two change together.
  EXPECT_EQ(console.alerts(), 8);
  EXPECT_EQ(console.screen().picture(), kLevelCulvertScreen);
  EXPECT_FALSE(console.screen().cursorVisible());
  EXPECT_TRUE(console.handOvers().empty());
}

// Space hands over to the menu with the results still showing.
TEST_F(Cycle, SpaceHandsOver) {
  console.typeEntries(kLevelCulvert);
  console.press(" ");
  // The scripted hand-over returns, so the cycle goes back to its wait and still ends by running
  // out of script.
  runCycle();
  ASSERT_EQ(console.handOvers().size(), 1U);
  EXPECT_EQ(console.handOvers()[0].program, "ZORVAN");
  // This is the screen recorded at the hand-over, not the one left at the end of the run.
  EXPECT_EQ(console.handOvers()[0].screen, kLevelCulvertScreen);
}

// A hand-over that comes back is a refused key, and the wait goes on.
TEST_F(Cycle, FailedHandOverWaits) {
  console.typeEntries(kLevelCulvert);
  console.press(" ");
  console.press(" ");
  // Return must still start a pass after two refused hand-overs.
  console.press("\r");
  console.type("36");
  runCycle();
  EXPECT_EQ(console.handOvers().size(), 2U);
  EXPECT_EQ(console.alerts(), 2);
  // The prompt takes 27 columns and the value two, hence 29.
  EXPECT_EQ(console.screen().row(3).substr(0, 29), "DIAMETER (IN)            ? 36");
}

// Beside a design table, a rating that faults does not end the run: its note stands on row 25
// under the footer, and the keys are waited for as after any table.
TEST_F(Cycle, RatingFaultBesideDesignGoesOn) {
  const std::vector<double> flows{50};
  std::vector<std::string> stepDown = kLevelCulvert;
  // The last entry is the elevation increment. Stepping by -1 goes from 103 to 102, below the
  // outlet crown at 103, so the second row faults.
  stepDown.back() = "-1";
  console.typeEntries(stepDown);
  console.press("x");
  console.press("\r");
  console.type("36");
  EXPECT_THROW(runMainCycle(console, noTableOutput(), DesignRequest{flows, std::nullopt}),
               ScriptedConsole::ScriptEnded);
  // The alert belongs to the "x"; the fault itself sounds none.
  EXPECT_EQ(console.alerts(), 1);
  EXPECT_EQ(console.screen().row(3).substr(0, 29), "DIAMETER (IN)            ? 36");
}

TEST_F(Cycle, RatingFaultNoteOnScreen) {
  const std::vector<double> flows{50};
  std::vector<std::string> stepDown = kLevelCulvert;
  stepDown.back() = "-1";
  console.typeEntries(stepDown);
  const CulvertTables tables =
      runPass(console, noTableOutput(), "1", DesignRequest{flows, std::nullopt});
  ASSERT_TRUE(tables.rating.fault);
  // The row at 103 was rated before the fault and stays, with no flow because the head there is
  // zero. The note on row 25 leaves the cursor at the end of the footer.
  EXPECT_EQ(
      console.screen().picture(),
      picture({
          {1, "                                  CULVERTS"},
          {2, "                                                         RESULTS"},
          {3, "DIAMETER (IN)            ? 36                HEADWATER (FT)    FLOWRATE (CFS)"},
          {4, "LENGTH (FT)              ? 100               ================================"},
          {5, "                                                 103.00     OC      0.00"},
          {6, "FRICTION COEFF (FT^1/6)  ? 0.012"},
          {7, "ENT+EXIT COEFF           ? 1.0"},
          {8, "INLET CONTROL COEFF      ? 0.6"},
          {10, "INV ELEV OUT (FT)        ? 100"},
          {11, "INV ELEV IN (FT)         ? 100"},
          {12, "TAILWATER ELEV (FT)      ? 100"},
          {13, "ELEV INCREMENT (FT)      ? -1"},
          {23, kLegend},
          {24, kRule},
          {25, "arithmetic fault: headwater 102 is below the outlet crown 103"},
      }));
  EXPECT_EQ(console.screen().cursorRow(), 24);
  EXPECT_EQ(console.screen().cursorColumn(), 80);
  EXPECT_FALSE(console.screen().cursorVisible());
}

// The note is the longest form of the report that fits 80 columns, and never a word cut short.
TEST(RatingFaultNote, FitsRow25) {
  // At 98 characters this is too long even without its prefix. With the prefix, the cut after
  // "the" gives 76 characters including the dots; keeping "inlet" would make 82.
  const std::string longCause =
      "headwater 111.44000000000001 is below the centre of the inlet end 111.50000000000001 "
      "of the barrel";
  // The cases shorten step by step. The first fits whole at 71 characters. The second would take
  // 96, so it loses the bracketed reason and takes 61. The third would still take 89 with its
  // prefix, so it keeps the cause alone, at 71.
  const struct {
    Fault fault;
    std::string note;
  } cases[] = {
      {Fault("arithmetic fault", "the head is too large", "result too large for a double"),
       "arithmetic fault: the head is too large (result too large for a double)"},
      {Fault("arithmetic fault", "headwater 102 is below the outlet crown 103",
             "square root of a negative number"),
       "arithmetic fault: headwater 102 is below the outlet crown 103"},
      {Fault("arithmetic fault",
             "headwater 111.44000000000001 is below the centre of the inlet end 111.5",
             "square root of a negative number"),
       "headwater 111.44000000000001 is below the centre of the inlet end 111.5"},
      // A text with no values to shorten and no fewer words is cut after a word.
      {Fault("arithmetic fault", longCause, "square root of a negative number"),
       "arithmetic fault: headwater 111.44000000000001 is below the centre of the..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ratingFaultNote(c.fault), c.note);
    EXPECT_LE(ratingFaultNote(c.fault).size(), 80U);
  }
}

struct ZeroStepCase {
  const char* entry;
  const char* shown;  // row 13 from column 28
  double step;
};

class ZeroStep : public testing::TestWithParam<ZeroStepCase> {};

// Only an exact zero becomes 1, and the screen shows the step in use.
TEST_P(ZeroStep, OnlyZeroIsOne) {
  ScriptedConsole console;
  // The step is the last of nine entries, so the other eight must be accepted before it is asked.
  console.typeEntries({"24", "100", "0.012", "1", "0.6", "100", "101", "0", GetParam().entry});
  const CulvertInput input = readCulvertInput(console);
  EXPECT_EQ(input.elevIncrement, GetParam().step);
  std::string expected = "ELEV INCREMENT (FT)      ? " + std::string(GetParam().shown);
  // The row is compared to its full 80 columns, so digits left over from a longer entry, such as
  // the eighteen zeros replaced by "1", would fail.
  expected.resize(80, ' ');
  EXPECT_EQ(console.screen().row(13), expected);
}

// The zeros differ in spelling, sign and exponent but all equal 0. The value 1e-300 must stay as
// typed, which rules out a comparison with a tolerance.
INSTANTIATE_TEST_SUITE_P(Steps, ZeroStep,
                         testing::Values(ZeroStepCase{"0", "1", 1}, ZeroStepCase{"0.0", "1", 1},
                                         ZeroStepCase{"00", "1", 1}, ZeroStepCase{"-0", "1", 1},
                                         ZeroStepCase{"0e5", "1", 1},
                                         ZeroStepCase{"000000000000000000", "1", 1},
                                         ZeroStepCase{"1", "1", 1},
                                         ZeroStepCase{"-0.0625", "-0.0625", -0.0625},
                                         ZeroStepCase{"0.001", "0.001", 0.001},
                                         ZeroStepCase{"1e-300", "1e-300", 1e-300}));

// Values go to their fields as typed.
TEST(InputForm, ValuesInTheirFields) {
  ScriptedConsole console;
  // The form checks that an entry is a number, not that it makes sense for a culvert: a zero
  // diameter and a negative length go through without an alert.
  console.typeEntries({"0", "-5", "-0.012", "0", "-1", "1e10", "-7.5", ".25", "3"});
  const CulvertInput input = readCulvertInput(console);
  EXPECT_EQ(input.diameter, 0);
  EXPECT_EQ(input.length, -5);
  EXPECT_EQ(input.frictionCoeff, -0.012);
  EXPECT_EQ(input.entExitCoeff, 0);
  EXPECT_EQ(input.inletControlCoeff, -1);
  EXPECT_EQ(input.invElevOut, 1e10);
  EXPECT_EQ(input.invElevIn, -7.5);
  EXPECT_EQ(input.tailwaterElev, 0.25);
  EXPECT_EQ(input.elevIncrement, 3);
  EXPECT_EQ(console.alerts(), 0);
}

}  // namespace
}  // namespace culverts
