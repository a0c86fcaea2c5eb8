#pragma once

#include <ostream>
#include <span>
#include <string>

#include "inventory/kept_column.h"

namespace culverts {

// The inventory's own columns that the method does not read, as a table under a culvert's inputs
// in the HTML report: each column's header (its name where the header is empty) and the
// culvert's cell, as text, escaped. Nothing when the inventory has no such column.
void writeKeptCellsTable(std::ostream& out, std::span<const KeptColumn> columns,
                         std::span<const std::string> cells);

}  // namespace culverts
