#pragma once

#include <ostream>
#include <vector>

#include "inventory/inventory_reader.h"
#include "output/rating_document.h"
#include "output/run_progress.h"

namespace culverts {

// The exit status of a file that cannot be read from its start: 2 when it is not an inventory
// (a missing or repeated column, a header that cannot be parsed), 1 when reading failed.
int inventoryRefusalStatus(const InventoryError& error);

// Whether each row gets its design table as well as its rating, and from which flows.
struct InventoryDesign {
  bool designTables = false;
  // The flows of every row (cfs, from the command line); empty: each row's own design_flow_cfs.
  std::vector<double> flows;
};

// Rates every culvert of the inventory into the document, one row at a time: one culvert in,
// its tables out, nothing kept but its id (to tell an id given twice); a design table stands
// against the row's road_elev_ft. A culvert whose id a row before it has (rated or skipped)
// carries a warning that names both lines, besides those of its suspect inputs; its warnings go on
// one line of `errors`, and into the document with its tables. A skipped row and a fault that
// counts (countedFault) are told on `errors` with the row's line and id; a fault is written in the
// document as well, with the rows before it, and a skipped row in its place among the culverts,
// in the same words. A file that cannot be read on ends the culverts there. The document's summary
// of the rows read, rated and skipped follows the last of them. Returns the exit status: 0, or 1
// if any row was skipped or faulted or the file could not be read to its end. Throws IoError from
// the document, and leaves closing it to the caller. Each culvert and skipped row carries its kept
// cells into the document, and, when the document's setup says it is screened, its screening
// against the setup's criteria (screenDesign; a skipped row SKIPPED). `progress`
// hears of each row done.
int rateInventory(InventoryReader& reader, RatingDocument& document, std::ostream& errors,
                  const InventoryDesign& design = {}, RunProgress& progress = noProgress());

}  // namespace culverts
