#include "writers/number_text.h"

#include <array>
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

static_assert(std::endian::native == std::endian::little,
              "the digits are put together in registers, the first at the lowest byte");

// Sixteen characters in a register, the first at the lowest byte: cut with a shift and written
// with one store, never copied from memory just written (a read that spans several fresh
// stores waits for all of them).
__extension__ typedef unsigned __int128 Chars;

void store(char* out, Chars chars) {
  std::memcpy(out, &chars, sizeof chars);
}

// The four digits of every number below 10,000, as characters, the first at the lowest byte: a
// 40 KB table that turns eight digits into two look-ups, less than half the work of working
// them out in the register.
struct FourDigitTable {
  std::array<std::uint32_t, 10000> digits;
};

constexpr FourDigitTable makeFourDigitTable() {
  FourDigitTable table{};
  for (std::uint32_t i = 0; i < 10000; ++i) {
    table.digits[i] = (0x30 + i / 1000) | (0x30 + i / 100 % 10) << 8 | (0x30 + i / 10 % 10) << 16 |
                      (0x30 + i % 10) << 24;
  }
  return table;
}

constexpr FourDigitTable kFourDigits = makeFourDigitTable();

// The eight decimal digits of `eight`, leading zeros included, as eight characters.
std::uint64_t eightDigits(std::uint32_t eight) {
  return kFourDigits.digits[eight / 10000] | std::uint64_t{kFourDigits.digits[eight % 10000]} << 32;
}

// How many decimal digits `value` has, 1 for 0: the bit width gives the power of ten below it, or
// the one above. The lowest bit never takes a number past a power of ten.
int digitCount(std::uint64_t value) {
  static constexpr std::uint64_t kPowers[] = {1,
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
                                              100000000000000000};
  value |= 1;
  const int power = static_cast<int>(std::bit_width(value)) * 1233 >> 12;  // log10 2: 1233 / 4096
  return power + (value >= kPowers[power] ? 1 : 0);
}

// The shortest digits of a double, at most 17: the value is the digits times ten to `exponent`.
// The first of 17 digits, when there are 17, is `lead`, and `leads` is 1; the others are in
// `rest`. The layout below takes no branch on how many digits there are: flows have 16 or 17
// about as often.
struct ShortestDigits {
  int count;
  int exponent;
  char lead;
  int leads;
  Chars rest;
  int restCount;
};

ShortestDigits shortestDigits(std::uint64_t significand, int exponent) {
  const std::uint64_t high = significand / 100000000;
  const Chars sixteen = eightDigits(static_cast<std::uint32_t>(high % 100000000)) |
                        Chars{eightDigits(static_cast<std::uint32_t>(significand % 100000000))}
                            << 64;
  const int count = digitCount(significand);
  const int restCount = count < 16 ? count : 16;
  return {count,
          exponent,
          static_cast<char>('0' + high / 100000000),
          count - restCount,
          sixteen >> 8 * (16 - restCount),
          restCount};
}

// d.ddde+XX: at least two digits of exponent, as printf's %e.
char* writeScientific(char* out, const ShortestDigits& shortest) {
  out[0] = shortest.leads ? shortest.lead : static_cast<char>(shortest.rest);
  out[1] = '.';
  store(out + 2, shortest.leads ? shortest.rest : shortest.rest >> 8);
  out += shortest.count > 1 ? 1 + shortest.count : 1;
  const int exponent = shortest.count - 1 + shortest.exponent;
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  auto magnitude = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  out[0] = static_cast<char>('0' + magnitude / 10);
  out[1] = static_cast<char>('0' + magnitude % 10);
  return out + 2;
}

// A fixed form with digits on both sides of the point: the point goes after the `whole` digits
// before it, which are fewer than 16 of the rest.
char* writeFraction(char* out, const ShortestDigits& shortest) {
  *out = shortest.lead;
  out += shortest.leads;
  const int whole = shortest.restCount + shortest.exponent;
  store(out, shortest.rest);
  out[whole] = '.';
  store(out + whole + 1, shortest.rest >> 8 * whole);
  return out + 1 + shortest.restCount;
}

// As printf's %f, for the fixed forms without digits on both sides of the point: below 1, with
// fewer than 4 zeros after the point; or an integer of at most 15 digits, the digits and then
// fewer than 16 zeros, all written, the text ending after the last of them that it holds.
char* writeFixed(char* out, const ShortestDigits& shortest) {
  if (shortest.count + shortest.exponent <= 0) {
    std::memcpy(out, "0.0000", 6);
    out += 2 - shortest.count - shortest.exponent;
    *out = shortest.lead;
    out += shortest.leads;
    store(out, shortest.rest);
    return out + shortest.restCount;
  }
  *out = shortest.lead;
  out += shortest.leads;
  store(out, shortest.rest);
  std::memcpy(out + shortest.restCount, "0000000000000000", 16);
  return out + shortest.restCount + shortest.exponent;
}

}  // namespace

char* writeNumberText(char* out, double value) {
  if (!std::isfinite(value)) {
    return std::to_chars(out, out + kMaxNumberText, value).ptr;
  }
  const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  const ShortestDigits shortest = shortestDigits(decimal.significand, decimal.exponent);
  const int count = shortest.count;
  const int exponent = shortest.exponent;
  const int whole = count + exponent;
  if (exponent < 0 && whole > 0) {
    // Digits on both sides of the point, as nearly every headwater and flow is: the fixed form
    // is the shorter, and it is written without the other forms' work.
    if (std::signbit(value)) {
      *out++ = '-';
    }
    return writeFraction(out, shortest);
  }
  // std::to_chars takes the shorter of the two forms, the fixed one when they are as long.
  const int scientificExponent = count - 1 + exponent;
  const int scientificLength =
      count + (count > 1 ? 1 : 0) + 2 + (std::abs(scientificExponent) >= 100 ? 3 : 2);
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
