#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "inventory/csv_record_stream.h"

namespace culverts {

// The columns an inventory's header may name, in this order: the id, the nine inputs in the order
// of kInputFields, then the design flows and the road. The first ten are required.
enum class InventoryColumn {
  Id,
  Diameter,
  Length,
  ManningN,
  EntExitCoeff,
  InletCoeff,
  InvElevOut,
  InvElevIn,
  TailwaterElev,
  ElevIncrement,
  DesignFlows,
  RoadElev,
};
inline constexpr std::size_t kInventoryColumns = 12;
static_assert(static_cast<std::size_t>(InventoryColumn::DesignFlows) == 10);
inline constexpr std::size_t kRequiredInventoryColumns = 10;

// Whether a header's cell names the column of that name (in lower case), in any case.
bool namesColumn(std::string_view name, std::string_view columnName);

// The column's name in a header, in lower case: "manning_n".
std::string_view columnName(InventoryColumn column);

// A known column and its place among the file's columns, the first being 0.
struct ColumnPlace {
  std::size_t index = 0;
  InventoryColumn column = InventoryColumn::Id;
};

// Reads a header record: which of the file's columns is each known column. Names are matched
// without regard to case; other names are passed over.
class HeaderColumns : public CsvFieldSink {
 public:
  void field(std::string_view name) override;

  std::size_t count() const { return count_; }
  bool has(InventoryColumn column) const;
  // The first known column named a second time.
  std::optional<InventoryColumn> duplicate() const { return duplicate_; }
  std::vector<InventoryColumn> missingRequired() const;
  // The known columns present, in the file's order; design flows only when `withDesignFlows`, the
  // road only when `withRoad`.
  std::vector<ColumnPlace> places(bool withDesignFlows, bool withRoad = true) const;

 private:
  std::array<std::optional<std::size_t>, kInventoryColumns> index_{};
  std::size_t count_ = 0;
  std::optional<InventoryColumn> duplicate_;
};

}  // namespace culverts
