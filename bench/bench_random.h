#pragma once

#include <cstddef>

namespace culverts {

// A small generator of the same numbers on every run, for the benchmarks' inventories.
class BenchRandom {
 public:
  // In [0, 1).
  double uniform() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) * 0x1p-53;
  }
  template <typename T, std::size_t N>
  T pick(const T (&choices)[N]) {
    return choices[static_cast<std::size_t>(uniform() * N)];
  }

 private:
  unsigned long long state_ = 20260101;
};

}  // namespace culverts
