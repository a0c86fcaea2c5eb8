#include "terminal/progress_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace culverts {

namespace {

using std::chrono::milliseconds;

// Whole percent, rounded down so that 100% is only said of the whole file; a file that has grown
// since its size was taken is at 100%.
long long sharePercent(std::int64_t bytesRead, std::int64_t fileBytes) {
  if (fileBytes <= 0 || bytesRead >= fileBytes) {
    return 100;
  }
  return static_cast<long long>(bytesRead) * 100 / fileBytes;
}

// The rest of the file at the rate so far; none while that rate is not known.
std::optional<milliseconds> timeLeft(const ProgressFigures& figures) {
  if (figures.bytesRead <= 0 || figures.elapsed.count() <= 0) {
    return std::nullopt;
  }
  const std::int64_t rest = std::max<std::int64_t>(*figures.fileBytes - figures.bytesRead, 0);
  const double left = static_cast<double>(rest) * static_cast<double>(figures.elapsed.count()) /
                      static_cast<double>(figures.bytesRead);
  // Rounded up to the second: "0:00 left" only once nothing is.
  return milliseconds(static_cast<long long>(std::ceil(left / 1000.0)) * 1000);
}

std::vector<std::string> sizedWordings(const ProgressFigures& figures) {
  const std::string rows = std::to_string(figures.rows) + " rows";
  const std::string share =
      std::to_string(sharePercent(figures.bytesRead, *figures.fileBytes)) + "%";
  const std::optional<milliseconds> left = timeLeft(figures);
  if (!left) {
    return {"culverts: " + rows + " done, " + share + " of the file read", rows + ", " + share,
            share};
  }
  const std::string clock = clockText(*left);
  return {"culverts: " + rows + " done, " + share + " of the file read, about " + clock + " left",
          rows + ", " + share + ", " + clock + " left", share + ", " + clock + " left", share};
}

std::vector<std::string> unsizedWordings(const ProgressFigures& figures) {
  const std::string rows = std::to_string(figures.rows) + " rows";
  const std::string clock = clockText(figures.elapsed);
  return {"culverts: " + rows + " done in " + clock, rows + ", " + clock, rows};
}

}  // namespace

std::string clockText(milliseconds duration) {
  const long long seconds = std::max<long long>(duration.count(), 0) / 1000;
  char text[32];
  if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  }
  return text;
}

std::string progressText(const ProgressFigures& figures, int width) {
  const std::vector<std::string> wordings =
      figures.fileBytes ? sizedWordings(figures) : unsizedWordings(figures);
  for (const std::string& wording : wordings) {
    if (static_cast<long long>(wording.size()) <= width) {
      return wording;
    }
  }
  return "";
}

}  // namespace culverts
