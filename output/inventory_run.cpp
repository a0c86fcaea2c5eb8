#include "output/inventory_run.h"

#include <optional>
#include <string_view>

#include "hydraulics/culvert_design.h"
#include "inventory/inventory_messages.h"

namespace culverts {

namespace {

// The row's tables go into the document; whether they were worked out without a fault.
// `rating` is worked out anew, in the memory of the row before.
bool rateRow(const InventoryRow& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors, const InventoryDesign& asked, CulvertRating& rating) {
  computeRating(row.input, rating);
  std::optional<CulvertDesign> design;
  if (asked.designTables) {
    design =
        computeDesign(row.input, asked.flows.empty() ? row.designFlows : asked.flows, row.roadElev);
  }
  document.add(row.id, rating, design ? &*design : nullptr);
  const auto report = [&](const Fault& fault) {
    errors << inventoryRowPrefix(fileName, row.line, row.id) << ": " << fault.what() << '\n';
  };
  if (rating.fault) {
    report(rating.fault->fault);
  }
  const bool designFaulted = design && design->fault;
  if (designFaulted && (!rating.fault || std::string_view(rating.fault->fault.what()) !=
                                             design->fault->fault.what())) {
    report(design->fault->fault);
  }
  return !rating.fault && !designFaulted;
}

}  // namespace

int inventoryRefusalStatus(const InventoryError& error) {
  return error.kind == InventoryError::Kind::ReadFailed ? 1 : 2;
}

int rateInventory(InventoryReader& reader, RatingDocument& document, std::ostream& errors,
                  const InventoryDesign& design) {
  int status = 0;
  CulvertRating rating;
  while (std::optional<InventoryItem> item = reader.next()) {
    if (const auto* row = std::get_if<InventoryRow>(&*item)) {
      status = rateRow(*row, reader.fileName(), document, errors, design, rating) ? status : 1;
    } else if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      errors << skippedRowMessage(reader.fileName(), *skipped) << '\n';
      status = 1;
    } else {
      errors << std::get<InventoryError>(*item).message << '\n';
      return 1;
    }
  }
  return status;
}

}  // namespace culverts
