#include "text/number_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace culverts {
namespace {

struct TakenCase {
  const char* text;
  double value;
};

class TakenEntry : public testing::TestWithParam<TakenCase> {};

TEST_P(TakenEntry, Exact) {
  const ParsedEntry parsed = parseEntry(GetParam().text);
  ASSERT_EQ(parsed.problem, EntryProblem::None) << GetParam().text;
  EXPECT_EQ(parsed.value, GetParam().value) << GetParam().text;
  EXPECT_EQ(std::signbit(parsed.value), std::signbit(GetParam().value)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, TakenEntry,
    testing::Values(TakenCase{"36", 36}, TakenCase{"-0.5", -0.5}, TakenCase{".012", 0.012},
                    TakenCase{"5.", 5}, TakenCase{"1.5e2", 150}, TakenCase{"1.5E-2", 0.015},
                    TakenCase{"+7", 7}, TakenCase{"-0", -0.0}, TakenCase{"0e5", 0},
                    TakenCase{"  42  ", 42}, TakenCase{"0.1", 0x1.999999999999ap-4},
                    // Correctly rounded: the halfway case between two doubles goes to even.
                    TakenCase{"9007199254740993", 9007199254740992.0},
                    TakenCase{"1.7976931348e308", 1.7976931348e308}, TakenCase{"4e-320", 4e-320},
                    TakenCase{"123456789012345678", 1.2345678901234568e17},
                    // Blanks around an entry do not count towards its 18 characters.
                    TakenCase{"  36                ", 36},
                    TakenCase{"\t 123456789012345678 \t", 1.2345678901234568e17}));

struct RefusedCase {
  const char* text;
  EntryProblem problem;
};

class RefusedEntry : public testing::TestWithParam<RefusedCase> {};

// The refusal names the problem.
TEST_P(RefusedEntry, Named) {
  EXPECT_EQ(parseEntry(GetParam().text).problem, GetParam().problem) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedEntry,
    testing::Values(
        RefusedCase{"", EntryProblem::Empty}, RefusedCase{"   ", EntryProblem::Empty},
        RefusedCase{"abc", EntryProblem::NotANumber},
        RefusedCase{"12abc", EntryProblem::NotANumber},
        RefusedCase{"1,5", EntryProblem::NotANumber}, RefusedCase{"inf", EntryProblem::NotANumber},
        RefusedCase{"-infinity", EntryProblem::NotANumber},
        RefusedCase{"nan", EntryProblem::NotANumber}, RefusedCase{"0x10", EntryProblem::NotANumber},
        // The library reads these whole, in any case, after either sign.
        RefusedCase{"+inf", EntryProblem::NotANumber}, RefusedCase{"INF", EntryProblem::NotANumber},
        RefusedCase{"-nan", EntryProblem::NotANumber},
        RefusedCase{"nan(1)", EntryProblem::NotANumber},
        RefusedCase{"1e", EntryProblem::NotANumber}, RefusedCase{"1e+", EntryProblem::NotANumber},
        RefusedCase{".", EntryProblem::NotANumber}, RefusedCase{"+", EntryProblem::NotANumber},
        RefusedCase{"+-5", EntryProblem::NotANumber}, RefusedCase{"--5", EntryProblem::NotANumber},
        RefusedCase{"1.2.3", EntryProblem::NotANumber},
        RefusedCase{"1 5", EntryProblem::NotANumber},
        RefusedCase{"\x1b[31m", EntryProblem::NotANumber},
        RefusedCase{"1e400", EntryProblem::OutOfRange},
        RefusedCase{"-1e400", EntryProblem::OutOfRange},
        RefusedCase{"1e-400", EntryProblem::OutOfRange},
        RefusedCase{"1234567890123456789", EntryProblem::TooLong}));

// A number of any length (a file's cell) by the rules of an entry: the nearest double, and the
// same refusals except the length.
TEST(AnyLengthNumber, ReadOrRefused) {
  const std::string hundredDigits = "0." + std::string(98, '3');
  const struct {
    std::string text;
    double value;
    EntryProblem problem;
  } cases[] = {
      {"1234567890123456789", 1234567890123456789.0, EntryProblem::None},
      {"  0.012000000000000001\t", 0.012, EntryProblem::None},
      {hundredDigits, 1.0 / 3, EntryProblem::None},
      {"-" + std::string(400, '0') + "1.5e-2", -0.015, EntryProblem::None},
      {"36", 36, EntryProblem::None},
      {"", 0, EntryProblem::Empty},
      {"0,012000000000000001", 0, EntryProblem::NotANumber},
      {"1" + std::string(400, '0'), 0, EntryProblem::OutOfRange},
      {"0." + std::string(400, '0') + "1", 0, EntryProblem::OutOfRange},
  };
  for (const auto& c : cases) {
    const ParsedEntry parsed = parseNumber(c.text);
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
    EXPECT_EQ(parsed.value, c.value) << c.text;
  }
  // The entry field keeps its 18 characters.
  EXPECT_EQ(parseEntry("1234567890123456789").problem, EntryProblem::TooLong);
}

TEST(EntryMessages, HintsFitOnOneRow) {
  for (const EntryProblem problem : {EntryProblem::Empty, EntryProblem::NotANumber,
                                     EntryProblem::OutOfRange, EntryProblem::TooLong}) {
    EXPECT_LE(entryHint(problem).size(), 80U);
  }
  EXPECT_EQ(entryHint(EntryProblem::Empty), "Enter a number, for example 36 or 0.012");
}

// A text that is a number once its one comma is a point, and no other.
TEST(DecimalComma, Reading) {
  const struct {
    const char* text;
    std::optional<std::string> reading;
  } cases[] = {
      {"0,012", "0.012"},
      {" 1,5 ", "1.5"},
      {"-0,5", "-0.5"},
      {"1,5e2", "1.5e2"},
      {",5", ".5"},
      {"5,", "5."},
      {"1,000", "1.000"},
      {"1.5", std::nullopt},
      {"1,000.5", std::nullopt},
      {"1.000,5", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1e2,5", std::nullopt},
      {",", std::nullopt},
      {"a,b", std::nullopt},
      {"1, 5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimalPointReading(c.text), c.reading) << c.text;
  }
}

// The hint for an entry as typed: the decimal comma's advice, or the problem's own hint.
TEST(EntryMessages, HintOfTheText) {
  EXPECT_EQ(entryHint("0,012", EntryProblem::NotANumber),
            "That is not a number: write 0.012, with a decimal point");
  EXPECT_EQ(entryHint("0,0,12", EntryProblem::NotANumber), entryHint(EntryProblem::NotANumber));
  EXPECT_EQ(entryHint("", EntryProblem::Empty), entryHint(EntryProblem::Empty));
  // The longest entry that reads so keeps the hint on one row.
  EXPECT_LE(entryHint("-1234567,123456e-2", EntryProblem::NotANumber).size(), 80U);
}

// Refusals quote the text with control characters escaped.
TEST(EntryMessages, QuotesEscaped) {
  EXPECT_EQ(describeRefusal("0,012", EntryProblem::NotANumber), "\"0,012\" is not a number");
  EXPECT_EQ(describeRefusal("", EntryProblem::Empty), "an empty entry is not a number");
  EXPECT_EQ(describeRefusal("\x1b[2J\x07", EntryProblem::NotANumber),
            "\"\\x1B[2J\\x07\" is not a number");
  EXPECT_EQ(describeRefusal("1e400", EntryProblem::OutOfRange),
            "\"1e400\" is out of the range of numbers");
}

}  // namespace
}  // namespace culverts
