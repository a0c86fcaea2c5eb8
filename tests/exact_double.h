#pragma once

// Exact checks of doubles for tests: the same bits (so 0 and -0 differ), or the same text when
// rounded to a given number of decimals. A failure shows both values as hex floats, which name
// every bit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace culverts::testing_support {

inline std::string hexFloat(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// The value rounded to `decimals` places, as printf's %.*f writes it.
inline std::string fixedText(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

inline ::testing::AssertionResult sameBits(double actual, double expected) {
  if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got " << hexFloat(actual) << ", expected " << hexFloat(expected);
}

}  // namespace culverts::testing_support
