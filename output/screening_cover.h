#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "output/document_setup.h"
#include "screening/screening_result.h"

namespace culverts {

// The rows a screening report counts on its cover.
struct ScreeningTotals {
  long long read = 0;   // rated + skipped
  long long rated = 0;  // every culvert written, a fault included
  long long pass = 0;
  long long fail = 0;
  long long fault = 0;
  long long unknown = 0;
  long long skipped = 0;
};

// What the cover keeps of one culvert until the report's end.
struct CoverCulvert {
  std::string id;
  ScreeningStatus status = ScreeningStatus::Rated;
  std::string reasons;            // joined with "; "
  std::optional<double> hwOverD;  // at the largest design flow, when it has one
};

struct ScreeningCover {
  const DocumentSetup& setup;
  std::string_view method;  // the method and its limits, one paragraph of HTML
  ScreeningTotals totals;
  std::span<const CoverCulvert> failing;  // in the inventory's order
  std::span<const CoverCulvert> others;   // in the inventory's order
  std::string_view skippedTable;          // the skipped rows' table as HTML; empty for none
};

// The cover page of a screening report: the project, engineer, date and inventory, the method
// and its limits, the criteria, the totals, the chart of HW/D (writeScreeningChart), a table of
// every culvert (the failing ones first) with its status and reasons, and the skipped rows.
void writeScreeningCover(std::ostream& out, const ScreeningCover& cover);

// The screening report's style sheet besides the report's own: its cover, and on every printed
// page the project's name at the head (the inventory's name when no project is given) and "Page
// N of M" at the foot, in the page's margin boxes.
void writeScreeningStyle(std::ostream& out, const ReportCover& cover);

}  // namespace culverts
