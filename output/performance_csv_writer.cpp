/*
 * Turns performance tables into csv lines, each put together in line_ and sent out by writeLine
 * with kept_ at its end. beginDocument has to come first for the header; culverts and skipped rows
 * then appear in the order they are given. Both kinds set kept_ before their first line, since
 * writeLine appends whatever it holds.
 */
#include "output/performance_csv_writer.h"

#include <stdexcept>

#include "output/csv_lines.h"
#include "output/csv_writer.h"
#include "output/kept_fields.h"
#include "output/row_notes.h"
#include "text/number_text.h"

namespace culverts {

namespace {

// Counted from culvert as 0, control is column 6 of kCsvPerformanceHeader and note is column 13.
// The FAULT and SKIPPED lines are laid out by these two numbers, so they have to move with the
// header's columns.
constexpr CsvColumns kPerformanceColumns{6, 13};

void appendNumberField(std::string& line, double value) {
  line += NumberText(value).view();
  line += ',';
}

}  // namespace

void PerformanceCsvWriter::beginDocument() {
  out_ << kCsvPerformanceHeader << keptCsvHeader(documentSetup()) << '\n';
}

void PerformanceCsvWriter::writeCulvert(std::string_view /*id*/, const CulvertTables& /*tables*/) {
  throw std::logic_error("a rating given to a csv document of performance tables");
}

// The id and the warnings are quoted once per culvert, not once per line.
void PerformanceCsvWriter::writePerformance(std::string_view id,
                                            const hds5::PerformanceTable& table) {
  std::string idField;
  appendCsvField(idField, id);
  const std::string warnings = joinedWarnings(table.warnings);
  kept_ = keptCsvFields(documentSetup(), culvertExtras());
  for (const hds5::PerformanceRow& row : table.rows) {
    writeRow(idField, row, warnings);
  }
  if (table.fault) {
    // The rows rated before the fault are already out. The fault's line follows them and starts
    // from an empty buffer, not from the last row's text.
    line_.clear();
    appendStatusLine(line_, id, table.fault->flow, kPerformanceColumns, "FAULT",
                     withWarnings(table.fault->fault.what(), warnings));
    writeLine();
  }
}

void PerformanceCsvWriter::writeRow(std::string_view idField, const hds5::PerformanceRow& row,
                                    std::string_view warnings) {
  line_.assign(idField);
  line_ += ',';
  appendNumberField(line_, row.flow);
  appendNumberField(line_, row.barrelFlow);
  appendNumberField(line_, row.roadFlow);
  appendNumberField(line_, row.inletHeadwater);
  appendNumberField(line_, row.outletHeadwater);
  line_ += controlCode(row.control);
  line_ += ',';
  appendNumberField(line_, row.headwater);
  appendNumberField(line_, row.hwOverD);
  appendNumberField(line_, row.criticalDepth);
  appendNumberField(line_, row.outletDepth);
  appendNumberField(line_, row.outletVelocity);
  if (row.freeboard) {
    line_ += NumberText(*row.freeboard).view();
  }
  // Written with or without a freeboard, so that the note stays in its column.
  line_ += ',';
  // The note starts with the band's name, so it never needs the formula mark.
  appendCsvField(line_, withWarnings(hds5::rowNotes(row), warnings));
  writeLine();
}

void PerformanceCsvWriter::writeSkipped(const SkippedLine& row) {
  kept_ = keptCsvFields(documentSetup(), culvertExtras());
  line_.clear();
  appendStatusLine(line_, row.id, std::nullopt, kPerformanceColumns, "SKIPPED", skippedNote(row));
  writeLine();
}

void PerformanceCsvWriter::writeLine() {
  line_ += kept_;
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

}  // namespace culverts
