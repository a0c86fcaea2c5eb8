#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "text/number_text.h"

namespace culverts {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The value with `digits` significant digits, in scientific form.
std::string fixedDigits(double value, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", digits, value);
  return text;
}

struct Case {
  double value;
  std::string_view text;
};

// The forms std::to_chars chooses between: fixed when it is not longer than scientific, the
// exponent of at least two digits, an integer of 2^53 or more in its exact digits.
TEST(NumberText, Table) {
  const Case cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {44.61835947870311, "44.61835947870311"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {0.00012, "0.00012"},
      {0.000123, "0.000123"},
      {1.5e-5, "1.5e-05"},
      {123456, "123456"},
      {1e15, "1e+15"},
      {1234567890123456, "1234567890123456"},
      {9007199254740992, "9007199254740992"},
      {0x1p60, "1152921504606846976"},
      {0x1p70, "1180591620717411303424"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {1e100, "1e+100"},
      {1e-100, "1e-100"},
      {0x1p-1074, "5e-324"},
      {0x1p-1022, "2.2250738585072014e-308"},
      {-0x1p-1022, "-2.2250738585072014e-308"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {kInfinity, "inf"},
      {-kInfinity, "-inf"},
      {kNan, "nan"},
      {-kNan, "-nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.value).view(), c.text) << c.text;
  }
}

// The text of std::to_chars(first, last, value), for doubles of every bit pattern, and for values
// from 1e-6 to 1e18 of every length of digits, where its fixed form has a point between digits,
// after them, or zeros before them.
TEST(NumberText, AsToChars) {
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> magnitude(-6, 18);
  char expected[kMaxNumberText];
  for (int i = 0; i < 2000000; ++i) {
    const double value = i % 2 == 0 ? std::bit_cast<double>(random())
                                    : std::pow(10.0, magnitude(random)) * (i % 4 == 1 ? 1 : -1);
    // Rounded to fewer digits now and then, so that the shortest digits are of every length.
    const int digits = static_cast<int>(random() % 18);
    const double rounded =
        i % 3 == 0 ? std::strtod(fixedDigits(value, digits).c_str(), nullptr) : value;
    const char* const end = std::to_chars(expected, expected + kMaxNumberText, rounded).ptr;
    ASSERT_EQ(NumberText(rounded).view(), std::string_view(expected, end - expected));
  }
}

// In a message a zero has no sign, and every other value is its file text.
TEST(NumberText, InMessages) {
  EXPECT_EQ(numberText(-0.0), "0");
  EXPECT_EQ(numberText(0.0), "0");
  EXPECT_EQ(numberText(-2.5), "-2.5");
  EXPECT_EQ(numberText(1e15), "1e+15");
  EXPECT_EQ(numberText(-0x1p-1022), "-2.2250738585072014e-308");
}

}  // namespace
}  // namespace culverts
