#pragma once

#include <array>
#include <optional>
#include <string>

#include "inventory/hds5_cells.h"
#include "inventory/hds5_columns.h"

namespace culverts {

// A check that takes more than one cell of a row, failed: the column it is told by, its cell as
// given (empty for none), and the words after the column's name.
struct Hds5RowFault {
  Hds5Column column = Hds5Column::Id;
  std::string cell;
  std::string problem;
};

// Which columns a header names, by Hds5Column.
using Hds5HeaderNames = std::array<bool, kHds5Columns>;

// The checks of a row whose every cell fits its column, in this order: the section's cells by
// the inlet's shape (a diameter for a circle, a span and a rise for a box, and none of the
// other's), the slope (at most hds5::kMaxSlope), and the road (a length only beside an
// elevation, and the elevation above hds5::vanishingFlowHeadwater). Fills in the inlet type's
// entrance loss when the row gives none. The first check that fails, or nothing.
std::optional<Hds5RowFault> checkHds5Row(Hds5Reading& reading, const Hds5HeaderNames& inHeader);

}  // namespace culverts
