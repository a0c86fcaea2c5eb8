#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "writers/number_text.h"

namespace culverts {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

std::string toCharsText(double value) {
  char text[kMaxNumberText];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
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
    EXPECT_EQ(toCharsText(c.value), c.text) << c.text;
  }
}

// Counts the values whose text differs from std::to_chars's, and shows the first few.
class Comparison {
 public:
  void check(double value) {
    for (const double signed_value : {value, -value}) {
      const std::string expected = toCharsText(signed_value);
      if (NumberText(signed_value).view() != expected && ++mismatches_ <= 5) {
        ADD_FAILURE() << "the text of " << expected << " is " << NumberText(signed_value).view();
      }
    }
  }
  int mismatches() const { return mismatches_; }

 private:
  int mismatches_ = 0;
};

double fromBits(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

// Every bit pattern is as likely: every exponent, subnormals, infinities and NaNs.
TEST(NumberText, AsToCharsAnyBits) {
  std::mt19937_64 random(1);
  Comparison comparison;
  for (int i = 0; i < 3'000'000; ++i) {
    comparison.check(fromBits(random()));
  }
  EXPECT_EQ(comparison.mismatches(), 0);
}

// Numbers as rated: elevations and flows, and short decimals near and at ties of their last
// digit (the double nearest to "d.ddd5e-7", and the ones on either side of it).
TEST(NumberText, AsToCharsDecimals) {
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> elevation(0, 1000);
  Comparison comparison;
  for (int i = 0; i < 1'000'000; ++i) {
    comparison.check(elevation(random));
    comparison.check(std::sqrt(elevation(random)) * elevation(random));
  }
  char text[64];
  for (int i = 0; i < 1'000'000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    const int exponent = static_cast<int>(random() % 660) - 340;
    const std::uint64_t significand = random() % static_cast<std::uint64_t>(std::pow(10, digits));
    std::snprintf(text, sizeof text, "%llu%se%d", static_cast<unsigned long long>(significand),
                  i % 2 ? "5" : "", exponent);
    double value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    comparison.check(value);
    comparison.check(std::nextafter(value, 0.0));
    comparison.check(std::nextafter(value, kInfinity));
  }
  EXPECT_EQ(comparison.mismatches(), 0);
}

// Integers, where the fixed form takes over from the scientific one and where doubles stop
// holding every integer; powers of two and of ten, and their neighbours.
TEST(NumberText, AsToCharsIntegersPowers) {
  Comparison comparison;
  for (int i = 0; i <= 1'000'000; ++i) {
    comparison.check(i);
  }
  std::mt19937_64 random(3);
  for (int i = 0; i < 1'000'000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 80);
    comparison.check(std::ldexp(static_cast<double>(random() >> 11), bits - 53));
    comparison.check(std::round(std::ldexp(static_cast<double>(random()), bits - 64)));
  }
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    const double power = std::ldexp(1.0, exponent);
    comparison.check(power);
    comparison.check(std::nextafter(power, 0.0));
    comparison.check(std::nextafter(power, kInfinity));
  }
  char text[16];
  for (int exponent = -325; exponent <= 309; ++exponent) {
    std::snprintf(text, sizeof text, "1e%d", exponent);
    double power = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), power);
    comparison.check(power);
    comparison.check(std::nextafter(power, 0.0));
    comparison.check(std::nextafter(power, kInfinity));
  }
  EXPECT_EQ(comparison.mismatches(), 0);
}

// Written in place, the longest texts of each form stay in their room (the sanitizers watch the
// end of the heap block) and end where they say.
TEST(NumberText, StaysInItsRoom) {
  for (const double value : {-0x1p-1022, -1.2345678901234567e-100, -0.00012345678901234567,
                             -1234567890123456.7, -123456789012345.0, -0x1p70, -kNan}) {
    std::vector<char> room(kNumberTextRoom);
    const char* end = writeNumberText(room.data(), value);
    EXPECT_EQ(std::string_view(room.data(), end), toCharsText(value));
  }
}

}  // namespace
}  // namespace culverts
