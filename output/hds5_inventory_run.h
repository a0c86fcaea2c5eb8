#pragma once

#include <ostream>
#include <span>

#include "inventory/hds5_inventory_reader.h"
#include "output/rating_document.h"
#include "output/run_progress.h"

namespace culverts {

// Rates every culvert of an hds5 inventory into a document of performance tables, one row at a
// time, as rateInventory does an inventory of the orifice method: its table at `flows` (cfs, the
// command line's, for every row) or, with none, at the row's own design_flow_cfs; an id given
// twice warned of; a skipped row and a fault told on `errors` with the row's line and id and
// written in the document in its place; the summary after the last row. Returns the exit status:
// 0, or 1 if any row was skipped or faulted or the file could not be read to its end (a FAIL
// does not count). Throws IoError from the document, and leaves closing it to the caller. Each
// culvert and skipped row carries its kept cells, and in a screened document its screening
// (screenPerformance; a skipped row SKIPPED). `progress` hears of each row done.
int rateHds5Inventory(Hds5InventoryReader& reader, RatingDocument& document, std::ostream& errors,
                      std::span<const double> flows, RunProgress& progress = noProgress());

}  // namespace culverts
