#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "inventory/column_map.h"
#include "inventory/csv_record_stream.h"
#include "inventory/hds5_item.h"
#include "inventory/inventory_reader.h"

namespace culverts {

struct Hds5InventoryOptions {
  DesignFlowColumn designFlows = DesignFlowColumn::Read;
  std::size_t readBlockBytes = kCsvReadBlockBytes;
  // --column: the method's columns read from other headers, and scaled.
  std::vector<ColumnMap> columnMaps = {};
};

// Reads an inventory for the published method (--method=hds5): a CSV file whose header (its
// first record) names the columns id, inlet_type, length_ft, manning_n, inv_out_ft, inv_in_ft
// and tailwater_ft, with diameter_in for a circular inlet type or span_ft and rise_ft for a box,
// and may name barrels, entrance_loss, road_elev_ft, road_length_ft, weir_coeff and
// design_flow_cfs, in any order and case, or under other headers that the column maps give; every
// other column (the orifice method's among them, and design_flow_cfs when the options leave it
// unread) is kept: its cells go with the row as text, never read as numbers. Each row after it
// becomes a culvert or a skipped row, one at a time, in memory that does not grow with the rows;
// the file's records are read and told as InventoryReader reads and tells them.
class Hds5InventoryReader {
 public:
  // Reads the header from `fd` (left open: the caller owns it). `fileName` is the name the user
  // gave, for messages.
  static std::variant<Hds5InventoryReader, InventoryError> open(int fd, std::string fileName,
                                                                Hds5InventoryOptions options = {});

  Hds5InventoryReader(Hds5InventoryReader&&) noexcept;
  Hds5InventoryReader& operator=(Hds5InventoryReader&&) noexcept;
  ~Hds5InventoryReader();

  // The next row, or nothing after the last. After an InventoryError, nothing more.
  std::optional<Hds5Item> next();

  // Whether the header names the design_flow_cfs column (whether or not its cells are read).
  bool hasDesignFlowColumn() const;
  const std::string& fileName() const;
  // The columns kept, in the file's order: each row's keptCells are theirs.
  const std::vector<KeptColumn>& keptColumns() const;
  // The bytes of the file taken so far, the header's among them: for a run's progress.
  std::int64_t bytesRead() const;

 private:
  struct State;
  explicit Hds5InventoryReader(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace culverts
