#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace culverts {

// How far an inventory's run has come.
struct ProgressFigures {
  long long rows = 0;                     // rows done, rated or skipped
  std::int64_t bytesRead = 0;             // bytes of the file taken
  std::optional<std::int64_t> fileBytes;  // the file's size, where it is known (a regular file)
  std::chrono::milliseconds elapsed{0};   // since the run's rows began
};

// The progress line, in the longest of its wordings that fits in `width` columns: with the
// file's size known, "culverts: 1200 rows done, 45% of the file read, about 0:12 left" down to
// "45%"; without it (a pipe), "culverts: 1200 rows done in 0:03" down to "1200 rows". The time
// left is the rest of the file at the rate its bytes have been read so far, rounded up to the
// second; where no byte has been read in no time, it is left out. Empty when nothing fits.
std::string progressText(const ProgressFigures& figures, int width);

// A duration as "0:07", "12:34" or "1:02:03", its seconds rounded down.
std::string clockText(std::chrono::milliseconds duration);

}  // namespace culverts
