/*
 * Checks the rules that mark a culvert's inputs as suspect, first one value at a time through
 * judgeInput, then a whole culvert through suspectInputs, and last through computeTables, which
 * carries the warnings beside the results. A suspect value is reported, not corrected or refused:
 * the rating and the design table must come out as they do without the warnings. The texts are
 * compared in full, so a change of wording, number format or field order fails here.
 */
#include "hydraulics/unphysical_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "exact_double.h"
#include "hydraulics/culvert_tables.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvert;
using testing_support::levelCulvertWith;
using testing_support::sameBits;

// Finds an input's description by comparing pointers to members, so a case names the field itself
// and not a position in kInputFields. It returns a reference to the table's own element, and
// throws if no entry describes the member, which fails the case at once.
const InputField& fieldOf(double CulvertInput::*member) {
  for (const InputField& field : kInputFields) {
    if (field.field == member) {
      return field;
    }
  }
  throw std::logic_error("not an input");
}

// One value of one input with the texts expected for it. An empty warning ends the check early, so
// cases that are not suspect leave brief and advice out.
struct JudgedCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold no blanks or
  // punctuation.
  const char* name;
  double CulvertInput::*field;
  double value;
  std::string warning;  // empty: not suspect
  // The short form, input and broken rule without the value; row 25 of the screen falls back on it
  // when the full reasons do not fit.
  std::string brief = {};
  // What to enter instead; the strict form's hint puts it after "enter".
  std::string advice = {};
};

// Lets a failure show the case's name where googletest would otherwise dump the struct's bytes.
void PrintTo(const JudgedCase& judged, std::ostream* out) {
  *out << judged.name;
}

class Judged : public testing::TestWithParam<JudgedCase> {};

// Each rule at and around its bound; the five inputs without a rule never are suspect.
TEST_P(Judged, Rule) {
  const JudgedCase& c = GetParam();
  const std::optional<SuspectInput> suspect = judgeInput(fieldOf(c.field), c.value);
  if (c.warning.empty()) {
    // The message is evaluated only when the expectation fails, that is when suspect holds a
    // value, so the dereference never meets an empty optional.
    EXPECT_FALSE(suspect.has_value()) << suspect->warning();
    return;
  }
  // An assertion, not an expectation: the lines below dereference the optional.
  ASSERT_TRUE(suspect.has_value());
  EXPECT_EQ(suspect->field->field, c.field);
  // Compared by bits because == would fail the NaN case, NaN being unequal to itself, and would
  // let 0 pass for the -0 that was given.
  EXPECT_TRUE(sameBits(suspect->value, c.value));
  EXPECT_EQ(suspect->warning(), c.warning);
  // The reason is the warning without its "suspect: " prefix, so that several reasons can be
  // joined behind one prefix.
  EXPECT_EQ("suspect: " + suspect->reason(), c.warning);
  EXPECT_EQ(suspect->brief, c.brief);
  EXPECT_EQ(suspect->advice, c.advice);
}

// NaN is neither above 0 nor at or below it. It counts as suspect only if the rule asks whether
// the value is above 0 and negates the answer; a test for value <= 0 would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The smallest positive double: the bound is exactly 0, with no tolerance, so even this length
// passes.
constexpr double kLeast = std::numeric_limits<double>::denorm_min();

// The bounds are probed with the doubles next to them. For the loss coefficient 0.9999999999999999
// is suspect and 1 is not; for the inlet coefficient 1 is not and 1.0000000000000002 is. The
// expected texts therefore need enough digits to tell these neighbours from 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, Judged,
    testing::Values(
        JudgedCase{"LengthZero", &CulvertInput::length, 0, "suspect: length 0 is not above 0",
                   "length <= 0", "a value above 0"},
        // A message quotes -0 as 0.
        JudgedCase{"LengthMinusZero", &CulvertInput::length, -0.0,
                   "suspect: length 0 is not above 0", "length <= 0", "a value above 0"},
        JudgedCase{"LengthNegative", &CulvertInput::length, -1e-5,
                   "suspect: length -1e-05 is not above 0", "length <= 0", "a value above 0"},
        JudgedCase{"LengthLeastAbove", &CulvertInput::length, kLeast, ""},
        JudgedCase{"NZero", &CulvertInput::frictionCoeff, 0,
                   "suspect: Manning's n 0 is not above 0", "n <= 0", "a value above 0"},
        JudgedCase{"NNegative", &CulvertInput::frictionCoeff, -0.012,
                   "suspect: Manning's n -0.012 is not above 0", "n <= 0", "a value above 0"},
        JudgedCase{"NTypical", &CulvertInput::frictionCoeff, 0.012, ""},
        JudgedCase{"NNotANumber", &CulvertInput::frictionCoeff, kNaN,
                   "suspect: Manning's n nan is not above 0", "n <= 0", "a value above 0"},
        JudgedCase{"EntExitJustBelow1", &CulvertInput::entExitCoeff, 0.9999999999999999,
                   "suspect: entrance plus exit loss coefficient 0.9999999999999999 is below 1",
                   "ent+exit < 1", "1 or more"},
        JudgedCase{"EntExitZero", &CulvertInput::entExitCoeff, 0,
                   "suspect: entrance plus exit loss coefficient 0 is below 1", "ent+exit < 1",
                   "1 or more"},
        // The exit loss alone: no entrance loss at all is a value a barrel can have.
        JudgedCase{"EntExitOne", &CulvertInput::entExitCoeff, 1, ""},
        JudgedCase{"EntExitTypical", &CulvertInput::entExitCoeff, 1.5, ""},
        JudgedCase{"InletZero", &CulvertInput::inletControlCoeff, 0,
                   "suspect: inlet control coefficient 0 is not above 0", "inlet coeff <= 0",
                   "a value above 0 and at most 1"},
        JudgedCase{"InletNegative", &CulvertInput::inletControlCoeff, -0.6,
                   "suspect: inlet control coefficient -0.6 is not above 0", "inlet coeff <= 0",
                   "a value above 0 and at most 1"},
        JudgedCase{"InletOne", &CulvertInput::inletControlCoeff, 1, ""},
        JudgedCase{"InletJustAbove1", &CulvertInput::inletControlCoeff, 1.0000000000000002,
                   "suspect: inlet control coefficient 1.0000000000000002 is above 1",
                   "inlet coeff > 1", "a value above 0 and at most 1"},
        JudgedCase{"InletHuge", &CulvertInput::inletControlCoeff, 1e300,
                   "suspect: inlet control coefficient 1e+300 is above 1", "inlet coeff > 1",
                   "a value above 0 and at most 1"},
        JudgedCase{"DiameterZero", &CulvertInput::diameter, 0, ""},
        JudgedCase{"InvertNegative", &CulvertInput::invElevOut, -100, ""},
        JudgedCase{"InvertInNegative", &CulvertInput::invElevIn, -100, ""},
        JudgedCase{"TailwaterNegative", &CulvertInput::tailwaterElev, -1, ""},
        JudgedCase{"StepNegative", &CulvertInput::elevIncrement, -0.5, ""}),
    [](const testing::TestParamInfo<JudgedCase>& info) { return std::string(info.param.name); });

// In the order of the form, whatever order they break their rules in.
TEST(Suspects, InFormOrder) {
  // The values go in form order. The leading 0 is the diameter, which no rule judges, so the
  // second to fifth values give the four warnings; the last 0, the step, gives none either.
  const CulvertInput input{0, -1, 0, 0.5, 2, 100, 100, 100, 0};
  std::vector<std::string> warnings;
  for (const SuspectInput& suspect : suspectInputs(input)) {
    warnings.push_back(suspect.warning());
  }
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "suspect: length -1 is not above 0",
                          "suspect: Manning's n 0 is not above 0",
                          "suspect: entrance plus exit loss coefficient 0.5 is below 1",
                          "suspect: inlet control coefficient 2 is above 1",
                      }));
  EXPECT_TRUE(suspectInputs(kLevelCulvert).empty());
}

// The longest reason of all, with a number of 24 characters, still fits the 80 columns of a row.
TEST(Suspects, LongestFitsARow) {
  // Counted out: 45 characters up to the number, 24 for the number and 11 for " is below 1" make
  // 80. A longer name for this input or a longer prefix would overrun the row.
  const CulvertInput input =
      levelCulvertWith(&CulvertInput::entExitCoeff, -2.2250738585072014e-308);
  const std::vector<SuspectInput> suspects = suspectInputs(input);
  ASSERT_EQ(suspects.size(), 1u);
  EXPECT_EQ(suspects[0].warning().size(), 80u) << suspects[0].warning();
}

// The tables carry the warnings, and the rating and the design table are those worked out
// without them, to the bit.
TEST(Suspects, TablesCarryWarnings) {
  const std::vector<double> flows{50, 100};
  // The first three culverts each break one rule; the level culvert breaks none and must carry an
  // empty list.
  for (const CulvertInput& input :
       {levelCulvertWith(&CulvertInput::frictionCoeff, 0),
        levelCulvertWith(&CulvertInput::entExitCoeff, 0.5),
        levelCulvertWith(&CulvertInput::inletControlCoeff, 1.5), kLevelCulvert}) {
    const CulvertTables tables = computeTables(input, DesignRequest{flows, 106});
    std::vector<std::string> expected;
    // The expected warnings come from suspectInputs itself, so this checks only that computeTables
    // passes them on whole and in order; the wording is pinned by the cases above.
    for (const SuspectInput& suspect : suspectInputs(input)) {
      expected.push_back(suspect.warning());
    }
    EXPECT_EQ(tables.warnings, expected);
    const CulvertRating alone = computeRating(input);
    // Equal sizes are asserted first, since the loop indexes both tables by the row count of one.
    ASSERT_EQ(tables.rating.rows.size(), alone.rows.size());
    for (std::size_t i = 0; i < alone.rows.size(); ++i) {
      EXPECT_TRUE(sameBits(tables.rating.rows[i].headwater, alone.rows[i].headwater));
      EXPECT_TRUE(sameBits(tables.rating.rows[i].inletFlow, alone.rows[i].inletFlow));
      EXPECT_TRUE(sameBits(tables.rating.rows[i].outletFlow, alone.rows[i].outletFlow));
      EXPECT_TRUE(sameBits(tables.rating.rows[i].flowrate, alone.rows[i].flowrate));
    }
    // The same flows and the same 106 as in the request above; otherwise the two designs would not
    // be comparable.
    const CulvertDesign design = computeDesign(input, flows, 106);
    ASSERT_EQ(tables.design->rows.size(), design.rows.size());
    for (std::size_t i = 0; i < design.rows.size(); ++i) {
      EXPECT_TRUE(sameBits(tables.design->rows[i].headwaters.headwater,
                           design.rows[i].headwaters.headwater));
    }
  }
}

// Tables worked out again in the same memory hold only the new culvert's warnings.
TEST(Suspects, TablesReused) {
  // The order matters: the suspect culvert goes first, so a warning left from it would show in the
  // second result. The other way round, stale contents would go unnoticed.
  CulvertTables tables;
  computeTables(levelCulvertWith(&CulvertInput::length, 0), std::nullopt, tables);
  EXPECT_EQ(tables.warnings, std::vector<std::string>{"suspect: length 0 is not above 0"});
  computeTables(kLevelCulvert, std::nullopt, tables);
  EXPECT_TRUE(tables.warnings.empty());
}

}  // namespace
}  // namespace culverts
