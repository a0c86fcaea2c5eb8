#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "inventory/inventory_columns.h"
#include "inventory/kept_cells.h"

namespace culverts {

// The cells of one row of an inventory in the known columns (KeptCells), each known by its
// column.
class RowCells : public KeptCells {
 public:
  explicit RowCells(std::vector<ColumnPlace> places);

  const std::vector<ColumnPlace>& places() const { return places_; }
  // The cell in places()[i], or nothing when the row ended before it.
  using KeptCells::cell;
  std::optional<std::string_view> cell(InventoryColumn column) const;

 private:
  std::vector<ColumnPlace> places_;
};

}  // namespace culverts
