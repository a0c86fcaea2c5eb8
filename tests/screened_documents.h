#pragma once

// Documents of an inventory with kept columns and screening, put together by hand as a run would
// hand them to a writer: each culvert's tables, its kept cells and its screening, and skipped
// rows among them, so that a writer is tested without the run.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hds5/performance.h"
#include "hydraulics/culvert_tables.h"
#include "output/rating_writer.h"
#include "tests/support/performance_tables.h"
#include "writer_cases.h"

namespace culverts::testing_support {

// One row of the inventory: a culvert (rated from `culvert`'s tables, or from the pipe's
// performance table in a document of performance tables), or a skipped row when `skippedLine`
// is given. `cells`: its kept cells; `screening`: what the run screened it to, or none.
struct ScreenedItem {
  std::string id;
  std::vector<std::string> cells;
  std::optional<ScreeningResult> screening;
  std::optional<long> skippedLine = std::nullopt;
};

inline std::vector<KeptColumn> keptColumns(const std::vector<std::string>& headers) {
  std::vector<KeptColumn> columns;
  for (const std::string& header : headers) {
    columns.push_back({header, header});
  }
  return columns;
}

// The whole document: `setup` first, then each row with its extras, then the rows' counts.
inline std::string screenedDocument(RatingWriter& writer, const std::ostringstream& out,
                                    const DocumentSetup& setup,
                                    const std::vector<ScreenedItem>& items,
                                    bool performance = false) {
  writer.setDocumentSetup(setup);
  writer.beginDocument();
  InventoryCounts counts;
  const CulvertTables tables = tablesOf(kNoRoad, true);
  const hds5::PerformanceTable table = pipePerformance();
  for (const ScreenedItem& item : items) {
    CulvertExtras extras;
    extras.keptCells = item.cells;
    extras.screening = item.screening ? &*item.screening : nullptr;
    writer.setCulvertExtras(extras);
    if (item.skippedLine) {
      writer.writeSkipped({*item.skippedLine, item.id, "", "manning_n \"0,013\" is not a number"});
      ++counts.skipped;
    } else if (performance) {
      writer.writePerformance(item.id, table);
      ++counts.rated;
    } else {
      writer.writeCulvert(item.id, tables);
      ++counts.rated;
    }
    writer.setCulvertExtras({});
  }
  writer.writeSummary(counts);
  writer.endDocument();
  return out.str();
}

// The figures of a culvert screened at its largest design flow.
inline ScreeningResult screened(ScreeningStatus status, std::vector<std::string> reasons,
                                std::optional<ScreenedValues> largest,
                                std::optional<double> capacity) {
  ScreeningResult result;
  result.status = status;
  result.reasons = std::move(reasons);
  result.largestFlow = largest;
  result.capacityCfs = capacity;
  return result;
}

}  // namespace culverts::testing_support
