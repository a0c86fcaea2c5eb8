/*
 * Lays out column tables and wrapped text for a terminal of 80 columns. Headings and data rows
 * both go through textTableLine, which keeps them aligned. Where a note may not fit, the line is
 * built with it first, measured, and built again without it if too long.
 */
#include "output/text_table.h"

#include <limits>

#include "output/svg_text.h"

namespace culverts {

namespace {

constexpr std::string_view kIndent = "  ";

std::string withoutTrailingBlanks(std::string line) {
  // On a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// `part` picks the member to print, so one loop serves both heading lines.
std::string headingLine(const TextTable& table, std::string_view TextColumn::*part,
                        std::string_view note) {
  std::vector<std::string> cells;
  for (const TextColumn& column : table.columns) {
    cells.emplace_back(column.*part);
  }
  return textTableLine(table, cells, note);
}

}  // namespace

std::string rightAligned(std::string_view text, std::size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + std::string(text);
}

std::string textTableLine(const TextTable& table, std::span<const std::string> cells,
                          std::string_view note) {
  std::string line;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    // The index runs over the columns, so `cells` must hold at least as many entries as there are
    // columns.
    line += rightAligned(cells[i], table.columns[i].width);
    line += table.gap;
  }
  line += note;
  return withoutTrailingBlanks(std::move(line));
}

void writeTextTableHeadings(std::ostream& out, const TextTable& table,
                            std::string_view noteHeading) {
  std::string headings = headingLine(table, &TextColumn::heading, noteHeading);
  // Columns that fill the width leave every note to a line of its own: no heading over them.
  if (headings.size() > kTerminalColumns) {
    headings = headingLine(table, &TextColumn::heading, "");
  }
  out << headings << '\n'
      << headingLine(table, &TextColumn::unit, "") << '\n'
      << std::string(headings.size(), '=') << '\n';
}

std::string textRowLines(const TextTable& table, std::span<const std::string> cells,
                         std::string_view notes) {
  std::string line = textTableLine(table, cells, notes);
  if (line.size() <= kTerminalColumns) {
    return line;
  }
  // Notes of 30 characters get 50 blanks before them; notes longer than 80 are not cut.
  return textTableLine(table, cells, "") + '\n' + rightAligned(notes, kTerminalColumns);
}

void writeWrappedLines(std::ostream& out, std::string_view text) {
  // The first line is wrapped to 78 columns too, although it gets no indent.
  const std::vector<std::string> lines =
      wrapText(text, kTerminalColumns - kIndent.size(), std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out << (i == 0 ? "" : kIndent) << lines[i] << '\n';
  }
}

void writeWarningLines(std::ostream& out, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    writeWrappedLines(out, "WARNING: " + warning);
  }
}

}  // namespace culverts
