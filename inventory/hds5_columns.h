#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "inventory/csv_record_stream.h"

namespace culverts {

// The columns of an inventory rated by the published method (--method=hds5), in this order: the
// seven every row needs, the section's (by the inlet's shape), the optional ones, and the design
// flows.
enum class Hds5Column {
  Id,
  InletType,
  Length,
  ManningN,
  InvOut,
  InvIn,
  Tailwater,
  Diameter,
  Span,
  Rise,
  Barrels,
  EntranceLoss,
  RoadElev,
  RoadLength,
  WeirCoeff,
  DesignFlows,
};
inline constexpr std::size_t kHds5Columns = 16;
inline constexpr std::size_t kRequiredHds5Columns = 7;

// The column's name in a header, in lower case: "inlet_type".
std::string_view hds5ColumnName(Hds5Column column);
// The required columns' names, listed for a message: "id, inlet_type, ... and tailwater_ft".
std::string requiredHds5Columns();

// A known column and its place among the file's columns, the first being 0.
struct Hds5ColumnPlace {
  std::size_t index = 0;
  Hds5Column column = Hds5Column::Id;
};

// Reads a header record: which of the file's columns is each known column. Names are matched
// without regard to case; other names (the orifice method's own among them) are passed over.
class Hds5HeaderColumns : public CsvFieldSink {
 public:
  void field(std::string_view name) override;

  std::size_t count() const { return count_; }
  bool has(Hds5Column column) const;
  // The first known column named a second time.
  std::optional<Hds5Column> duplicate() const { return duplicate_; }
  std::vector<Hds5Column> missingRequired() const;
  // The known columns present, in the file's order; the design flows only when `withDesignFlows`.
  std::vector<Hds5ColumnPlace> places(bool withDesignFlows) const;

 private:
  std::array<std::optional<std::size_t>, kHds5Columns> index_{};
  std::size_t count_ = 0;
  std::optional<Hds5Column> duplicate_;
};

}  // namespace culverts
