// Fuzzes the text of the numbers in the files: for any double, the same text as std::to_chars.
//
// Input layout: the little-endian bit pattern of the double in the first 8 bytes (missing bytes
// count as zero), any pattern, NaNs and infinities included.

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_checks.h"
#include "writers/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8 && i < size; ++i) {
    bits |= std::uint64_t{data[i]} << (8 * i);
  }
  const double value = std::bit_cast<double>(bits);
  char expected[culverts::kMaxNumberText];
  const char* expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
  char written[culverts::kNumberTextRoom];
  const char* writtenEnd = culverts::writeNumberText(written, value);
  culverts::fuzz::require(
      std::string_view(written, writtenEnd) == std::string_view(expected, expectedEnd),
      "a number's text is the one std::to_chars writes");
  return 0;
}
