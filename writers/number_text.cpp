#include "writers/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// fmt's Dragonbox: the shortest digits that read back as the double, the closest of them to it,
// in half the time std::to_chars takes. Only the digits are fmt's; they are laid out below the
// way std::to_chars lays them out (fmt's own choice between fixed and scientific differs).
#include <fmt/format.h>

namespace culverts {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void writePair(char* out, std::uint32_t pair) {
  std::memcpy(out, kDigitPairs + 2 * pair, 2);
}

// How many decimal digits `value` has, 1 for 0: the bit width gives the power of ten below it, or
// the one above. The lowest bit never takes a number past a power of ten.
int digitCount(std::uint64_t value) {
  value |= 1;
  constexpr std::uint64_t kPowers[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000,
                                       10000000000000000,
                                       100000000000000000,
                                       1000000000000000000,
                                       10000000000000000000U};
  const int power =
      static_cast<int>(std::bit_width(value)) * 1233 >> 12;  // 1233 / 4096: log10 of 2
  return power + (value >= kPowers[power] ? 1 : 0);
}

// The decimal digits of `value`, written so that they end at `end`. Eight digits at a time in
// 32 bits, two at a time from a table: the 64-bit divisions are few.
void writeDigitsBefore(char* end, std::uint64_t value) {
  while (value >= 100000000) {
    std::uint32_t eight = static_cast<std::uint32_t>(value % 100000000);
    value /= 100000000;
    for (int pair = 0; pair < 4; ++pair) {
      end -= 2;
      writePair(end, eight % 100);
      eight /= 100;
    }
  }
  auto rest = static_cast<std::uint32_t>(value);
  while (rest >= 100) {
    end -= 2;
    writePair(end, rest % 100);
    rest /= 100;
  }
  if (rest >= 10) {
    writePair(end - 2, rest);
  } else {
    end[-1] = static_cast<char>('0' + rest);
  }
}

// The shortest digits of a double: the value is digits x 10^exponent.
struct ShortestDigits {
  std::uint64_t digits;
  int count;
  int exponent;
};

// d.ddde+XX: at least two digits of exponent, as printf's %e.
char* writeScientific(char* out, const ShortestDigits& shortest) {
  // The digits go one place on, and the first comes back before the point.
  writeDigitsBefore(out + 1 + shortest.count, shortest.digits);
  out[0] = out[1];
  out += shortest.count > 1 ? 1 + shortest.count : 1;
  if (shortest.count > 1) {
    out[-shortest.count] = '.';
  }
  const int exponent = shortest.count - 1 + shortest.exponent;
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  auto magnitude = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  writePair(out, magnitude);
  return out + 2;
}

// As printf's %f with no more decimals than the digits hold.
char* writeFixed(char* out, const ShortestDigits& shortest) {
  const int whole = shortest.count + shortest.exponent;  // the digits before the point
  if (shortest.exponent >= 0) {
    writeDigitsBefore(out + shortest.count, shortest.digits);
    out += shortest.count;
    std::memset(out, '0', static_cast<std::size_t>(shortest.exponent));
    return out + shortest.exponent;
  }
  if (whole > 0) {
    // The digits go one place on, and the whole ones come back before the point.
    writeDigitsBefore(out + 1 + shortest.count, shortest.digits);
    for (int i = 0; i < whole; ++i) {
      out[i] = out[i + 1];
    }
    out[whole] = '.';
    return out + 1 + shortest.count;
  }
  *out++ = '0';
  *out++ = '.';
  std::memset(out, '0', static_cast<std::size_t>(-whole));
  out += -whole + shortest.count;
  writeDigitsBefore(out, shortest.digits);
  return out;
}

}  // namespace

char* writeNumberText(char* out, double value) {
  if (!std::isfinite(value)) {
    return std::to_chars(out, out + kMaxNumberText, value).ptr;
  }
  const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  const ShortestDigits shortest{decimal.significand, digitCount(decimal.significand),
                                decimal.exponent};
  const int count = shortest.count;
  const int exponent = shortest.exponent;
  // std::to_chars takes the shorter of the two forms, the fixed one when they are as long.
  const int scientificExponent = count - 1 + exponent;
  const int scientificLength =
      count + (count > 1 ? 1 : 0) + 2 + (std::abs(scientificExponent) >= 100 ? 3 : 2);
  const int whole = count + exponent;
  const int fixedLength = exponent >= 0 ? whole : whole > 0 ? count + 1 : 2 - whole + count;
  const bool fixed = fixedLength <= scientificLength;
  if (fixed && exponent > 0 && whole > 15) {
    // An integer of 2^53 or more: std::to_chars writes the double's exact digits, not the
    // shortest digits followed by zeros.
    return std::to_chars(out, out + kMaxNumberText, value).ptr;
  }
  if (std::signbit(value)) {
    *out++ = '-';
  }
  return fixed ? writeFixed(out, shortest) : writeScientific(out, shortest);
}

}  // namespace culverts
