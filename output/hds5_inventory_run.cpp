#include "output/hds5_inventory_run.h"

#include <optional>
#include <string_view>

#include "hds5/performance.h"
#include "inventory/inventory_messages.h"
#include "inventory/seen_ids.h"
#include "output/inventory_rows.h"
#include "screening/performance_screening.h"

namespace culverts {

namespace {

// The culvert into the document with its kept cells and, in a screened document, its screening.
void addScreened(RatingDocument& document, const Hds5Row& row,
                 const hds5::PerformanceTable& table) {
  if (!document.setup().screened) {
    document.add(row.id, table, {row.keptCells, nullptr});
    return;
  }
  const ScreeningResult screening =
      screenPerformance(table, document.setup().criteria, capacityWork(document.setup()));
  document.add(row.id, table, {row.keptCells, &screening});
}

// The row's table goes into the document, its warnings and its fault are told on `errors`;
// whether it was worked out without a fault. `table` is worked out anew, in the memory of the
// row before.
bool rateRow(const Hds5Row& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors, std::span<const double> flows, SeenIds& seenIds,
             hds5::PerformanceTable& table) {
  hds5::computePerformance(row.culvert,
                           flows.empty() ? std::span<const double>(row.designFlows) : flows, table);
  if (const std::optional<long> firstLine = seenIds.add(row.id, row.line)) {
    table.warnings.push_back(duplicateIdWarning(*firstLine, row.line));
  }
  addScreened(document, row, table);
  tellRowWarnings(fileName, row.line, row.id, table.warnings, errors);
  if (table.fault) {
    tellRowFault(fileName, row.line, row.id, table.fault->fault, errors);
  }
  return !table.fault;
}

}  // namespace

int rateHds5Inventory(Hds5InventoryReader& reader, RatingDocument& document, std::ostream& errors,
                      std::span<const double> flows, RunProgress& progress) {
  hds5::PerformanceTable table;
  return rateRows(
      reader, document, errors,
      [&](const Hds5Row& row, SeenIds& seenIds) {
        return rateRow(row, reader.fileName(), document, errors, flows, seenIds, table);
      },
      progress);
}

}  // namespace culverts
