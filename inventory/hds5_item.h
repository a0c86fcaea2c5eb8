#pragma once

#include <string>
#include <variant>
#include <vector>

#include "hds5/barrel_culvert.h"
#include "inventory/inventory_item.h"

namespace culverts {

// A culvert read from a row of an inventory rated by the published method.
struct Hds5Row {
  long line = 0;                    // the line of the file the row starts on
  std::string id;                   // as in the file: not empty, and not made printable
  hds5::BarrelCulvert culvert;      // as read, the defaults filled in
  std::vector<double> designFlows;  // cfs, each above 0; empty when the flows come from elsewhere
  std::vector<std::string> keptCells;  // as InventoryRow::keptCells
};

// A row read, a row skipped (told as the orifice method's inventory tells it), or why the file
// cannot be read on.
using Hds5Item = std::variant<Hds5Row, SkippedRow, InventoryError>;

}  // namespace culverts
