#pragma once

#include <ostream>

#include "inventory/inventory_reader.h"
#include "output/rating_document.h"

namespace culverts {

// The exit status of a file that cannot be read from its start: 2 when it is not an inventory
// (a missing or repeated column, a header that cannot be parsed), 1 when reading failed.
int inventoryRefusalStatus(const InventoryError& error);

// Rates every culvert of the inventory into the document, one row at a time: one culvert in,
// its table out, nothing kept. A skipped row and a rating fault are told on `errors` with the
// row's line and id; a fault is written in the document as well, with the rows before it. A
// file that cannot be read on ends the culverts there. Returns the exit status: 0, or 1 if any
// row was skipped or faulted or the file could not be read to its end. Throws IoError from the
// document, and leaves closing it to the caller.
int rateInventory(InventoryReader& reader, RatingDocument& document, std::ostream& errors);

}  // namespace culverts
