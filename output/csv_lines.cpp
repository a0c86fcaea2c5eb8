/*
 * Builds the notes and status lines that csv tables share, padding with commas from the caller's
 * column positions.
 */
#include "output/csv_lines.h"

#include "output/csv_writer.h"
#include "text/number_text.h"

namespace culverts {

std::string joinedWarnings(const std::vector<std::string>& warnings) {
  std::string joined;
  for (const std::string& warning : warnings) {
    // Tests the text so far, so leading empty warnings add no separator.
    joined += joined.empty() ? "" : ";";
    joined += warning;
  }
  return joined;
}

std::string withWarnings(std::string_view note, std::string_view warnings) {
  std::string text(note);
  if (!warnings.empty()) {
    text += text.empty() ? "" : ";";
    text += warnings;
  }
  return text;
}

// Needs 1 <= control <= note: the comma counts are unsigned differences.
void appendStatusLine(std::string& line, std::string_view id, std::optional<double> where,
                      CsvColumns columns, std::string_view status, std::string_view note) {
  appendCsvField(line, id);
  line += ',';
  if (where) {
    line += NumberText(*where).view();
  }
  // The last comma of each run opens the field written after it.
  line.append(columns.control - 1, ',');
  line += status;
  // With columns {4, 6}, three commas above reach field 4, two here field 6.
  line.append(columns.note - columns.control, ',');
  appendCsvField(line, note);
}

std::string skippedNote(const SkippedLine& row) {
  return "line " + std::to_string(row.line) + ": " + std::string(row.reason);
}

}  // namespace culverts
