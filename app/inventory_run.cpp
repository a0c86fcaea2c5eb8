/*
 * Drives an inventory from reader to document in one loop, branching on which of three kinds of
 * item came out, and folds the outcomes into an exit status.
 */
#include "app/inventory_run.h"

#include "inventory/inventory_messages.h"

namespace culverts {

namespace {

// The row's table goes into the document; whether it faulted.
bool rateRow(const InventoryRow& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors) {
  const CulvertRating rating = computeRating(row.input);
  document.add(row.id, rating);
  if (rating.fault) {
    errors << inventoryRowPrefix(fileName, row.line, row.id) << ": " << rating.fault->fault.what()
           << '\n';
  }
  return !rating.fault;
}

}  // namespace

int inventoryRefusalStatus(const InventoryError& error) {
  return error.kind == InventoryError::Kind::ReadFailed ? 1 : 2;
}

int rateInventory(InventoryReader& reader, RatingDocument& document, std::ostream& errors) {
  int status = 0;
  while (std::optional<InventoryItem> item = reader.next()) {
    if (const auto* row = std::get_if<InventoryRow>(&*item)) {
      // A good row keeps the status so far, so a 1 set by an earlier row survives to the end.
      status = rateRow(*row, reader.fileName(), document, errors) ? status : 1;
    } else if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      errors << skippedRowMessage(reader.fileName(), *skipped) << '\n';
      status = 1;
    } else {
      // Unlike a skipped row this ends the loop, and the status is 1 whatever the error's kind.
      errors << std::get<InventoryError>(*item).message << '\n';
      return 1;
    }
  }
  return status;
}

}  // namespace culverts
