#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "output/output_formats.h"
#include "output/rating_writer.h"
#include "screening/screening_result.h"

namespace culverts {

// The summary's columns of a culvert's screening, as the summary and the map write them.

// One of a culvert's figures: its column, and its value (none where the column is empty).
struct SummaryFigure {
  std::string_view column;
  std::optional<double> value;
};

// The figures after the control, in their columns' order: headwater_ft, hw_over_d,
// freeboard_ft, outlet_velocity_fps (only with `velocity`: the published method gives it) and
// capacity_cfs. The first four are at the largest design flow.
class SummaryFigures {
 public:
  SummaryFigures(const ScreeningResult& result, bool velocity);
  std::span<const SummaryFigure> figures() const { return {figures_.data(), count_}; }

 private:
  std::array<SummaryFigure, 5> figures_{};
  std::size_t count_ = 0;
};

// The summary's own columns, in order: culvert, status, reasons, control and the figures' columns.
std::span<const std::string_view> summaryColumns(bool velocity);

// The control at the largest design flow ("IC", "OC"), or empty.
std::string_view summaryControl(const ScreeningResult& result);

// The kept cell at the ith kept column: empty where the row has none (a skipped row whose cells
// could not be told apart).
std::string_view keptCell(const CulvertExtras& extras, std::size_t i);

// A writer of one line (or feature) a culvert, skipped rows included, each from its screening
// (CulvertExtras::screening, which a run screens for the formats that need it): the summary and
// the map. A culvert given without one (a session's entries) is screened here against the
// setup's criteria, by the same functions; a skipped row without one is SKIPPED with its note
// ("line 4: ...") as its reason.
class ScreenedRowsWriter : public RatingWriter {
 public:
  // `table`: which tables the culverts come with; with performance tables the figures have the
  // outlet velocity.
  explicit ScreenedRowsWriter(DocumentTable table) : table_(table) {}

  // Throw std::logic_error for the other table's culverts.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override;
  void writeSkipped(const SkippedLine& row) override;
  // The rows are the record: there is nothing to add.
  void writeSummary(const InventoryCounts& /*counts*/) override {}

 protected:
  bool showsVelocity() const { return table_ == DocumentTable::Performance; }
  // One culvert or skipped row, its kept cells in culvertExtras().
  virtual void writeScreened(std::string_view id, const ScreeningResult& result) = 0;

 private:
  DocumentTable table_;
};

}  // namespace culverts
