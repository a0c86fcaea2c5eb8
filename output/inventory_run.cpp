#include "output/inventory_run.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hydraulics/culvert_tables.h"
#include "inventory/inventory_messages.h"

namespace culverts {

namespace {

// The row's tables go into the document, and each of their faults is told on `errors`; whether
// they were worked out without one. `tables` is worked out anew, in the memory of the row before.
bool rateRow(const InventoryRow& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors, const InventoryDesign& asked, CulvertTables& tables) {
  std::optional<DesignRequest> design;
  if (asked.designTables) {
    design = DesignRequest{asked.flows.empty() ? std::span<const double>(row.designFlows)
                                               : std::span<const double>(asked.flows),
                           row.roadElev};
  }
  computeTables(row.input, design, tables);
  document.add(row.id, tables);
  const TableFaults faults(tables);
  for (const ArithmeticFault* fault : faults) {
    // One write a message: standard error is not buffered.
    errors << inventoryRowPrefix(fileName, row.line, row.id) + ": " + fault->what() + '\n';
  }
  return faults.empty();
}

// The row in the document in its place, and on `errors`, in the same words.
void skipRow(const SkippedRow& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors) {
  errors << skippedRowMessage(fileName, row) + '\n';
  const std::string reason = skippedRowReason(row);
  std::string_view column = row.column;
  if (column == kWholeRowColumn) {
    column = {};
  }
  document.skip({row.line, row.id, column, reason});
}

}  // namespace

int inventoryRefusalStatus(const InventoryError& error) {
  return error.kind == InventoryError::Kind::ReadFailed ? 1 : 2;
}

int rateInventory(InventoryReader& reader, RatingDocument& document, std::ostream& errors,
                  const InventoryDesign& design) {
  int status = 0;
  CulvertTables tables;
  InventoryCounts counts;
  while (std::optional<InventoryItem> item = reader.next()) {
    if (const auto* row = std::get_if<InventoryRow>(&*item)) {
      status = rateRow(*row, reader.fileName(), document, errors, design, tables) ? status : 1;
      ++counts.rated;
    } else if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      skipRow(*skipped, reader.fileName(), document, errors);
      ++counts.skipped;
      status = 1;
    } else {
      errors << std::get<InventoryError>(*item).message << '\n';
      status = 1;
      break;
    }
  }
  document.summarize(counts);
  return status;
}

}  // namespace culverts
