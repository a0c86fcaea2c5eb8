/*
 * Gives screening results their text form and builds the result for a row that was skipped.
 */
#include "screening/screening_result.h"

#include <cstddef>
#include <utility>

namespace culverts {

std::string_view statusName(ScreeningStatus status) {
  // With no default, a compiler that warns of unhandled enumerators points here when a status is
  // added.
  switch (status) {
    case ScreeningStatus::Pass:
      return "PASS";
    case ScreeningStatus::Fail:
      return "FAIL";
    case ScreeningStatus::Fault:
      return "FAULT";
    case ScreeningStatus::Skipped:
      return "SKIPPED";
    case ScreeningStatus::Unknown:
      return "UNKNOWN";
    case ScreeningStatus::Rated:
      return "RATED";
  }
  return "RATED";  // not reached: every status is named above
}

std::string joinedReasons(const ScreeningResult& result) {
  std::string joined;
  for (std::size_t i = 0; i < result.reasons.size(); ++i) {
    // Separators go between reasons only: two give "a;b", one stands alone, none gives an empty
    // string.
    if (i > 0) {
      joined += ';';
    }
    joined += result.reasons[i];
  }
  return joined;
}

ScreeningResult skippedScreening(std::string reason) {
  ScreeningResult result;
  result.status = ScreeningStatus::Skipped;
  result.reasons.push_back(std::move(reason));
  return result;
}

}  // namespace culverts
