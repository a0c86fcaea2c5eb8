#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/rating_writer.h"

namespace culverts {

// One JSON document, {"culverts": [...]}, written one culvert object at a time. Without a design:
// {"id", "input" (the nine values as used), "rows" (headwater_ft, inlet_flow_cfs,
// outlet_flow_cfs, control, flow_cfs, notes), "fault" (null or the report)}. With a design, the
// design table takes the place of the rows: {"id", "input", "road_elev_ft" (null without a road),
// "design" (flow_cfs, inlet_headwater_ft, outlet_headwater_ft, control, headwater_ft, hw_over_d,
// freeboard_ft (null without a road), notes), "fault" (null or the report of the design's fault)}.
// A culvert that has warnings has "warnings" (an array of their texts) after its "input".
// Each text is written as appendUtf8Text writes it, then by JSON's own escapes.
// A document of an inventory has more members after "culverts": "skipped", an array of
// {"line", "id" (null without one), "column" (null when the fault is the row's), "reason"}, and
// "rows_read", "culverts_rated" and "rows_skipped". The skipped rows' text is kept until then.
// An inventory's kept columns and a screened document's screening end each culvert's object and
// each skipped row's (keptJsonMembers): "columns" {name: text}, "screening" {"status",
// "reasons"}.
class JsonWriter : public RatingWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override;
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writeSkipped(const SkippedLine& row) override;
  void writeSummary(const InventoryCounts& counts) override;
  void endDocument() override;

 protected:
  std::ostream& out() { return out_; }
  // The culvert's object up to its id, after a comma when it is not the first.
  void beginCulvertObject(std::string_view id);
  // "warnings" (after a comma), only for a culvert that has some.
  void writeWarnings(const std::vector<std::string>& warnings);
  // "fault" (after a comma): the report, or null.
  void writeFault(const Fault* fault);
  // "columns" and "screening" (keptJsonMembers), where the document's setup has them.
  void writeExtras();

 private:
  void writeInput(const CulvertInput& input);
  template <typename Row>
  void writeRows(std::string_view key, const std::vector<Row>& rows);
  void writeRow(const RatedHeadwater& row);
  void writeRow(const DesignRow& row);

  std::ostream& out_;
  bool first_ = true;
  std::string skipped_;      // the "skipped" array's members so far
  bool summarized_ = false;  // the culverts' array is closed, the summary written
};

}  // namespace culverts
