/*
 * Turns a culvert's screening into the columns and figures of the summary, and brings a design, a
 * performance table or a skipped row to the same call, writeScreened. A screening already held in
 * culvertExtras() is used first; otherwise one is made here from the table or the skip note. The
 * names in the column arrays and those given to SummaryFigures are written twice and must agree.
 */
#include "output/screened_rows.h"

#include <stdexcept>

#include "output/csv_lines.h"
#include "output/row_notes.h"
#include "screening/design_screening.h"
#include "screening/performance_screening.h"

namespace culverts {

namespace {

constexpr std::array<std::string_view, 9> kColumnsWithVelocity{
    "culvert",      "status",    "reasons",      "control",
    "headwater_ft", "hw_over_d", "freeboard_ft", "outlet_velocity_fps",
    "capacity_cfs"};
constexpr std::array<std::string_view, 8> kColumns{"culvert",      "status",       "reasons",
                                                   "control",      "headwater_ft", "hw_over_d",
                                                   "freeboard_ft", "capacity_cfs"};

}  // namespace

// Adds the figures in column order: five with velocity, which fills figures_, or four without.
SummaryFigures::SummaryFigures(const ScreeningResult& result, bool velocity) {
  const std::optional<ScreenedValues>& at = result.largestFlow;
  auto add = [&](std::string_view column, std::optional<double> value) {
    figures_[count_++] = {column, value};
  };
  add("headwater_ft", at ? std::optional(at->headwaterFt) : std::nullopt);
  add("hw_over_d", at ? std::optional(at->hwOverD) : std::nullopt);
  // freeboardFt is itself optional, so it may be empty though the headwater is not.
  add("freeboard_ft", at ? at->freeboardFt : std::nullopt);
  if (velocity) {
    add("outlet_velocity_fps", at ? at->outletVelocityFps : std::nullopt);
  }
  // Belongs to the whole result, not the largest flow, so it can have a value when the figures
  // above have none.
  add("capacity_cfs", result.capacityCfs);
}

std::span<const std::string_view> summaryColumns(bool velocity) {
  if (velocity) {
    return kColumnsWithVelocity;
  }
  return kColumns;
}

std::string_view summaryControl(const ScreeningResult& result) {
  return result.largestFlow ? controlCode(result.largestFlow->control) : std::string_view();
}

std::string_view keptCell(const CulvertExtras& extras, std::size_t i) {
  return i < extras.keptCells.size() ? std::string_view(extras.keptCells[i]) : std::string_view();
}

void ScreenedRowsWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  if (table_ == DocumentTable::Performance) {
    throw std::logic_error("a rating given to a document of performance tables");
  }
  if (culvertExtras().screening) {
    writeScreened(id, *culvertExtras().screening);
    return;
  }
  writeScreened(id, screenDesign(tables, documentSetup().criteria));
}

void ScreenedRowsWriter::writePerformance(std::string_view id,
                                          const hds5::PerformanceTable& table) {
  if (table_ != DocumentTable::Performance) {
    throw std::logic_error("a performance table given to a document of another table");
  }
  if (culvertExtras().screening) {
    writeScreened(id, *culvertExtras().screening);
    return;
  }
  writeScreened(id, screenPerformance(table, documentSetup().criteria));
}

// Has no check of the table: a skipped row carries neither kind, so it fits both documents.
void ScreenedRowsWriter::writeSkipped(const SkippedLine& row) {
  if (culvertExtras().screening) {
    writeScreened(row.id, *culvertExtras().screening);
    return;
  }
  writeScreened(row.id, skippedScreening(skippedNote(row)));
}

}  // namespace culverts
