#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "inventory/column_map.h"
#include "inventory/csv_record_stream.h"
#include "inventory/inventory_item.h"
#include "inventory/kept_column.h"

namespace culverts {

// The header record's cells as the file gives them, before any is taken for a column.
class HeaderCells : public CsvFieldSink {
 public:
  void field(std::string_view text) override { cells.emplace_back(text); }

  std::vector<std::string> cells;
};

// What a method reads, for the column maps' checks and messages.
struct MethodColumns {
  std::string_view method;                     // "the orifice method"
  std::span<const std::string_view> names;     // every column it reads, in lower case
  std::span<const std::string_view> unscaled;  // those that are no measure (text, a count)
};

// How each of the file's columns is read once the column maps are applied, by its place.
struct HeaderPlan {
  // The name the method's header reader is given: a map's NAME for its HEADER, nothing for a
  // column whose own name a map gives to another (it is kept), the header for the rest.
  std::vector<std::string> names;
  std::vector<std::optional<double>> factors;
  // A mapped column as its cells' messages name it, "Inlet_Width (read as diameter_in*12)";
  // empty for a column that is not mapped.
  std::vector<std::string> labels;
  std::vector<bool> mapped;
};

// Applies the maps to the header. Why the file is refused, after "FILE line N: ", when a map
// names a column the method does not read, puts a factor on one that is no measure, or names a
// header the file does not have or has twice. A HEADER is matched exactly; column_N, when no
// header is that text, is the Nth column.
std::variant<HeaderPlan, std::string> planHeader(const std::vector<std::string>& cells,
                                                 std::span<const ColumnMap> maps,
                                                 const MethodColumns& method);

// The same as the file's refusal: `where` ("culverts: inv.csv line 1"), then why.
std::variant<HeaderPlan, InventoryError> planHeaderOrRefuse(const std::vector<std::string>& cells,
                                                            std::span<const ColumnMap> maps,
                                                            const MethodColumns& method,
                                                            const std::string& where);

// The columns the method does not read: every place not among `read` (a mapped one too, when the
// options leave its column unread, such as design_flow_cfs beside --flow), each named by its
// header, or by column_N where the header is empty or (in any case) another column's too.
struct KeptPlaces {
  std::vector<KeptColumn> columns;
  std::vector<std::size_t> indices;  // their places, rising
};
KeptPlaces keptPlaces(const std::vector<std::string>& cells, const HeaderPlan& plan,
                      const std::vector<std::size_t>& read);

}  // namespace culverts
