#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "inventory/cell_values.h"
#include "inventory/hds5_columns.h"
#include "inventory/hds5_item.h"

namespace culverts {

// A row of an hds5 inventory as its cells are read one by one, before the checks that take more
// than one cell (hds5_row_checks.h).
struct Hds5Reading {
  Hds5Row row;
  // The text of each cell that gives a value, by column: none for an empty cell or a column the
  // header lacks. It points into the row's cells, which outlive the reading.
  std::array<std::optional<std::string_view>, kHds5Columns> given{};
  std::optional<double> entranceLoss;  // ke, when the row gives one
};

// Reads one cell of the row into `reading`; why it does not fit its column, in the words after
// the column's name ("\"0\" is not above 0"), if it does not. An empty cell of an optional column
// is no value and no fault. `factor`: a column map's, which the number is multiplied by before
// its bounds are checked; none for the number as read.
std::optional<CellProblem> readHds5Cell(Hds5Column column, std::string_view cell,
                                        std::optional<double> factor, Hds5Reading& reading);

}  // namespace culverts
