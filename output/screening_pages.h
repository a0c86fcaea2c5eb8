#pragma once

#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "output/screening_cover.h"
#include "screening/screening_result.h"

namespace culverts {

// What a screening report holds until its end, since its cover comes first and counts every
// culvert: each culvert's page as the HTML it was written as (in two lists, the failing culverts
// and the others, each in the inventory's order), and the few values of it the cover shows (its
// id, status, joined reasons and HW/D at the largest design flow). Nothing else of a culvert is
// kept.
class ScreeningPages {
 public:
  // The stream a culvert's page is written to, from beginCulvert to endCulvert.
  std::ostream& page() { return page_; }
  // result: the culvert's screening; null counts it as rated, with no status of its own.
  void beginCulvert(std::string_view id, const ScreeningResult* result);
  // Files the page written since beginCulvert under the culvert's status.
  void endCulvert();
  void countSkipped();

  const ScreeningTotals& totals() const { return totals_; }
  std::span<const CoverCulvert> failing() const { return failing_; }
  std::span<const CoverCulvert> others() const { return others_; }
  // The pages, the failing culverts' first.
  void writePages(std::ostream& out) const;

 private:
  std::ostringstream page_;
  CoverCulvert pending_;
  ScreeningTotals totals_;
  std::vector<CoverCulvert> failing_;
  std::vector<CoverCulvert> others_;
  std::vector<std::string> failingPages_;
  std::vector<std::string> otherPages_;
};

}  // namespace culverts
