#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace culverts {

// The plain-text tables of a terminal's documents: columns of numbers right-aligned under
// headings of two lines (the name over its unit), and the notes after them.

// A column: each cell is right-aligned to its width, and one too wide for it takes the room it
// needs.
struct TextColumn {
  std::string_view heading;
  std::string_view unit;
  std::size_t width;
};

struct TextTable {
  std::span<const TextColumn> columns;
  std::string_view gap;  // after each column
};

// The width of a terminal, which every line of a block fits but a too-wide number's.
inline constexpr std::size_t kTerminalColumns = 80;

// One line of the table: a cell per column, then the note, without trailing blanks.
std::string textTableLine(const TextTable& table, std::span<const std::string> cells,
                          std::string_view note);

// The two heading lines and a rule as long as the first, each ending in a line end. The notes'
// heading ends the first unless it would not fit the width of a terminal.
void writeTextTableHeadings(std::ostream& out, const TextTable& table,
                            std::string_view noteHeading);

// A row's line, and its notes on a line of their own ending in column 80 when they do not fit
// after the cells.
std::string textRowLines(const TextTable& table, std::span<const std::string> cells,
                         std::string_view notes);

// The text wrapped to the width of a terminal, the lines after the first indented under it, each
// ending in a line end.
void writeWrappedLines(std::ostream& out, std::string_view text);

// Each warning as "WARNING: suspect: ...", wrapped as writeWrappedLines wraps.
void writeWarningLines(std::ostream& out, const std::vector<std::string>& warnings);

// The text right-aligned to the width, or whole when it is wider.
std::string rightAligned(std::string_view text, std::size_t width);

}  // namespace culverts
