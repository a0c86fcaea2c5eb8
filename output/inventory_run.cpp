#include "output/inventory_run.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/culvert_tables.h"
#include "inventory/inventory_messages.h"
#include "inventory/seen_ids.h"

namespace culverts {

namespace {

// The row's warnings, all on one line: "culverts: inventory.csv line 9 (id C-1): " and each of
// them, separated by "; ".
void tellWarnings(const InventoryRow& row, std::string_view fileName,
                  const std::vector<std::string>& warnings, std::ostream& errors) {
  if (warnings.empty()) {
    return;
  }
  std::string line = inventoryRowPrefix(fileName, row.line, row.id) + ": ";
  for (const std::string& warning : warnings) {
    line += (&warning == &warnings.front() ? "" : "; ") + warning;
  }
  // One write a message: standard error is not buffered.
  errors << line + '\n';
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
  document.add(row.id, tables);
  tellWarnings(row, fileName, tables.warnings, errors);
  const ArithmeticFault* fault = countedFault(tables);
  if (fault) {
    // One write a message: standard error is not buffered.
    errors << inventoryRowPrefix(fileName, row.line, row.id) + ": " + fault->what() + '\n';
  }
  return fault == nullptr;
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
  SeenIds seenIds;
  InventoryCounts counts;
  while (std::optional<InventoryItem> item = reader.next()) {
    if (const auto* row = std::get_if<InventoryRow>(&*item)) {
      status =
          rateRow(*row, reader.fileName(), document, errors, design, seenIds, tables) ? status : 1;
      ++counts.rated;
    } else if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      // The file gives the id all the same: a culvert after it with the same one is warned of.
      if (!skipped->id.empty()) {
        seenIds.add(skipped->id, skipped->line);
      }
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
