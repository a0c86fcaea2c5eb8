#include "output/inventory_run.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/culvert_tables.h"
#include "inventory/inventory_messages.h"
#include "inventory/seen_ids.h"
#include "output/inventory_rows.h"
#include "screening/design_screening.h"

namespace culverts {

namespace {

// The culvert into the document with its kept cells and, in a screened document, its screening.
void addScreened(RatingDocument& document, std::string_view id, const CulvertTables& tables,
                 std::span<const std::string> keptCells) {
  if (!document.setup().screened) {
    document.add(id, tables, {keptCells, nullptr});
    return;
  }
  const ScreeningResult screening =
      screenDesign(tables, document.setup().criteria, capacityWork(document.setup()));
  document.add(id, tables, {keptCells, &screening});
}

// The row's tables go into the document, its warnings (its suspect inputs, an id seen before)
// and each of its faults are told on `errors`; whether they were worked out without a fault.
// `tables` is worked out anew, in the memory of the row before.
bool rateRow(const InventoryRow& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors, const InventoryDesign& asked, SeenIds& seenIds,
             CulvertTables& tables) {
  std::optional<DesignRequest> design;
  if (asked.designTables) {
    design = DesignRequest{asked.flows.empty() ? std::span<const double>(row.designFlows)
                                               : std::span<const double>(asked.flows),
                           row.roadElev};
  }
  computeTables(row.input, design, tables);
  if (const std::optional<long> firstLine = seenIds.add(row.id, row.line)) {
    tables.warnings.push_back(duplicateIdWarning(*firstLine, row.line));
  }
  addScreened(document, row.id, tables, row.keptCells);
  tellRowWarnings(fileName, row.line, row.id, tables.warnings, errors);
  const ArithmeticFault* fault = countedFault(tables);
  if (fault) {
    tellRowFault(fileName, row.line, row.id, *fault, errors);
  }
  return fault == nullptr;
}

}  // namespace

int inventoryRefusalStatus(const InventoryError& error) {
  return error.kind == InventoryError::Kind::ReadFailed ? 1 : 2;
}

int rateInventory(InventoryReader& reader, RatingDocument& document, std::ostream& errors,
                  const InventoryDesign& design, RunProgress& progress) {
  CulvertTables tables;
  return rateRows(
      reader, document, errors,
      [&](const InventoryRow& row, SeenIds& seenIds) {
        return rateRow(row, reader.fileName(), document, errors, design, seenIds, tables);
      },
      progress);
}

}  // namespace culverts
