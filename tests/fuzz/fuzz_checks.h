#pragma once

// Checks shared by the fuzz targets: a broken invariant aborts, which libFuzzer reports as a
// crash with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace culverts::fuzz {

inline void require(bool ok, const char* invariant) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", invariant);
    std::abort();
  }
}

// The screen checks scan thousands of characters per input: left without coverage they neither
// slow the fuzzer down nor count as progress.
[[clang::no_sanitize("coverage"), gnu::noinline]] inline bool isPrintableAscii(
    std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) {
      return false;
    }
  }
  return true;
}

}  // namespace culverts::fuzz
