#pragma once

#include <ostream>
#include <string_view>

#include "output/json_writer.h"

namespace culverts {

// A json document of performance tables by the published method, as JsonWriter writes the other
// tables (the skipped rows and the counts of an inventory included): each culvert is {"id",
// "method": "hds5", "input" (the inventory's columns as used, under their column names:
// inlet_type, diameter_in or span_ft and rise_ft, length_ft, manning_n, inv_out_ft, inv_in_ft,
// tailwater_ft, barrels, entrance_loss with its default filled in, road_elev_ft and
// road_length_ft when given, weir_coeff where it is used (with a road length), and "inlet", the
// inlet type's constants {"type", "shape", "form", "K", "M", "c", "Y", "Ks"}), "warnings" when
// there are any, "performance" (one object a flow: the csv's columns but the id, freeboard_ft
// null without a road, "note" the row's notes), "fault" (null or the report)}.
class PerformanceJsonWriter : public JsonWriter {
 public:
  explicit PerformanceJsonWriter(std::ostream& out) : JsonWriter(out) {}

  // Throws std::logic_error: a document holds one kind of table.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override;
};

}  // namespace culverts
