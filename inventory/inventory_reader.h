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
#include "inventory/inventory_item.h"
#include "inventory/kept_column.h"

namespace culverts {

// Whether rows carry the flows of a design_flow_cfs column: not when the flows come from
// elsewhere (the command line) for every row, and then its cells are not read at all.
enum class DesignFlowColumn { Read, Ignore };
// Whether rows carry the road of a road_elev_ft column: not for a rating alone, which has no use
// for it, and then its cells are not read at all.
enum class RoadColumn { Read, Ignore };

// What becomes of a row with a suspect input (hydraulics/unphysical_inputs.h): it is rated, and its
// culvert carries the warning; or, under --strict, it is skipped, told by its first such cell.
enum class SuspectRows { Rate, Skip };

struct InventoryOptions {
  DesignFlowColumn designFlows = DesignFlowColumn::Read;
  std::size_t readBlockBytes = kCsvReadBlockBytes;
  RoadColumn roads = RoadColumn::Read;
  SuspectRows suspectRows = SuspectRows::Rate;
  // --column: the method's columns read from other headers, and scaled.
  std::vector<ColumnMap> columnMaps = {};
};

// Reads an inventory: a CSV file whose header (its first record) names the columns id,
// diameter_in, length_ft, manning_n, ent_exit_coeff, inlet_coeff, inv_out_ft, inv_in_ft,
// tailwater_ft and step_ft, and may name design_flow_cfs and road_elev_ft, in any order and case,
// or under other headers that the column maps give; every other column (and a design column the
// options leave unread) is kept: its cells go with the row as text, never read as numbers. Each
// row after it becomes a culvert or a skipped row, one at a time, in memory that does not grow
// with the rows.
class InventoryReader {
 public:
  // Reads the header from `fd` (left open: the caller owns it). `fileName` is the name the user
  // gave, for messages.
  static std::variant<InventoryReader, InventoryError> open(int fd, std::string fileName,
                                                            InventoryOptions options = {});

  InventoryReader(InventoryReader&&) noexcept;
  InventoryReader& operator=(InventoryReader&&) noexcept;
  ~InventoryReader();

  // The next row, or nothing after the last. After an InventoryError, nothing more.
  std::optional<InventoryItem> next();

  // Whether the header names the column (whether or not its cells are read).
  bool hasDesignFlowColumn() const;
  const std::string& fileName() const;
  // The columns kept, in the file's order: each row's keptCells are theirs.
  const std::vector<KeptColumn>& keptColumns() const;
  // The bytes of the file taken so far, the header's among them: for a run's progress.
  std::int64_t bytesRead() const;

 private:
  struct State;
  explicit InventoryReader(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace culverts
