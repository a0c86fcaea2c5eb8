/*
 * Maps each known column to its cell in the current row, handing the base class the header indices
 * alone and keeping the columns beside them in the same order.
 */
#include "inventory/row_cells.h"

#include <algorithm>

namespace culverts {

namespace {

std::vector<std::size_t> indicesOf(const std::vector<ColumnPlace>& places) {
  std::vector<std::size_t> indices;
  for (const ColumnPlace& place : places) {
    indices.push_back(place.index);
  }
  return indices;
}

}  // namespace

RowCells::RowCells(std::vector<ColumnPlace> places)
    : KeptCells(indicesOf(places)), places_(std::move(places)) {}

std::optional<std::string_view> RowCells::cell(InventoryColumn column) const {
  const auto place = std::find_if(places_.begin(), places_.end(),
                                  [column](const ColumnPlace& p) { return p.column == column; });
  // The place's rank, not its header index, selects the cell: a column at places_[1] reads
  // cell(1).
  return place == places_.end() ? std::nullopt
                                : cell(static_cast<std::size_t>(place - places_.begin()));
}

}  // namespace culverts
