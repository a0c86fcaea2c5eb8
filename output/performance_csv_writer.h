#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "output/rating_writer.h"

namespace culverts {

inline constexpr std::string_view kCsvPerformanceHeader =
    "culvert,flow_cfs,barrel_flow_cfs,road_flow_cfs,inlet_headwater_ft,outlet_headwater_ft,"
    "control,headwater_ft,hw_over_d,critical_depth_ft,outlet_depth_ft,outlet_velocity_fps,"
    "freeboard_ft,note";

// A csv document of performance tables by the published method, as CsvWriter writes the other
// tables: the header, then one line per flow of every culvert, each number as the shortest text
// that reads back as the same double, the freeboard empty without a road, the note the row's
// notes and then the culvert's warnings, separated by ";". A table that faulted gets one more
// line (the flow it came at, control FAULT, the report as the note), and a skipped row of an
// inventory is a line in its place (control SKIPPED, "line N: reason"), as in CsvWriter, and an
// inventory's kept columns end every line, as there.
class PerformanceCsvWriter : public RatingWriter {
 public:
  explicit PerformanceCsvWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override;
  // Throws std::logic_error: the lines would not match the header.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override;
  void writeSkipped(const SkippedLine& row) override;
  // A table has no room for a summary: its SKIPPED lines are the record.
  void writeSummary(const InventoryCounts& /*counts*/) override {}
  void endDocument() override {}

 private:
  void writeRow(std::string_view idField, const hds5::PerformanceRow& row,
                std::string_view warnings);
  void writeLine();

  std::ostream& out_;
  std::string line_;  // the line being put together, kept for its room
  std::string kept_;  // the kept fields that end each line of the culvert being written
};

}  // namespace culverts
