#include "output/design_block.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "output/row_notes.h"
#include "output/svg_text.h"
#include "text/escaped_text.h"
#include "text/number_entry.h"
#include "text/number_text.h"
#include "text/picture.h"

namespace culverts {

namespace {

// The columns of a design line: each number is right-aligned to its column's width, and one too
// wide for it takes the room it needs. The headings take two lines, the name over its unit, so
// that a line up to its first note fits an 80-column terminal.
struct Column {
  std::string_view heading;
  std::string_view unit;
  std::size_t width;
};

constexpr std::string_view kGap = "  ";
constexpr std::array<Column, 7> kColumns{{
    {"FLOW", "(CFS)", 9},
    {"INLET HW", "(FT)", 9},
    {"OUTLET HW", "(FT)", 9},
    {"CONTROL", "", 7},
    {"HEADWATER", "(FT)", 9},
    {"HW/D", "", 6},
    {"FREEBOARD", "(FT)", 9},
}};
constexpr std::string_view kNoteHeading = "NOTE";

std::string rightAligned(std::string_view text, std::size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + std::string(text);
}

std::string twoPlaces(double value) {
  return formatFixed(value, 2);
}

std::string withoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// One line of the table: the seven column texts, then the note.
std::string tableLine(const std::array<std::string, kColumns.size()>& cells,
                      std::string_view note) {
  std::string line;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    line += rightAligned(cells[i], kColumns[i].width);
    line += kGap;
  }
  line += note;
  return withoutTrailingBlanks(std::move(line));
}

std::string headingLine(std::string_view Column::*part, std::string_view note) {
  std::array<std::string, kColumns.size()> cells;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    cells[i] = kColumns[i].*part;
  }
  return tableLine(cells, note);
}

constexpr std::size_t kTerminalColumns = 80;
constexpr std::string_view kIndent = "  ";

// A design row's line, and its notes on a line of their own, ending in column 80, when they do
// not fit after the numbers.
std::string designLines(const DesignRow& row) {
  const ControlHeadwaters& headwaters = row.headwaters;
  // The control code stands at the left of its column, under the start of its heading.
  std::string control(controlCode(headwaters.control));
  control.resize(kColumns[3].width, ' ');
  const std::array<std::string, kColumns.size()> cells{
      twoPlaces(row.flow),
      twoPlaces(headwaters.inletHeadwater),
      twoPlaces(headwaters.outletHeadwater),
      control,
      twoPlaces(headwaters.headwater),
      twoPlaces(row.hwOverD),
      row.freeboard ? twoPlaces(*row.freeboard) : ""};
  const std::string notes = joinedNotes(designRowNotes(row));
  std::string line = tableLine(cells, notes);
  if (line.size() <= kTerminalColumns) {
    return line;
  }
  return tableLine(cells, "") + '\n' + rightAligned(notes, kTerminalColumns);
}

// The culvert's id and road, wrapped to the width of a terminal as a fault's report is.
void writeCulvertLine(std::ostream& out, std::string_view id,
                      const std::optional<double>& roadElev) {
  const std::string line =
      "CULVERT " + printableText(id) + "    " +
      (roadElev ? "ROAD ELEV (FT) " + twoPlaces(*roadElev) : std::string("NO ROAD ELEV"));
  const std::vector<std::string> lines =
      wrapText(line, kTerminalColumns - kIndent.size(), std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out << (i == 0 ? "" : kIndent) << lines[i] << '\n';
  }
}

// The flow as the report quotes its values, whole: a flow too large to work out seldom has two
// places that mean anything. The report is wrapped to the width of a terminal, the lines after
// the first indented under it.
void writeFault(std::ostream& out, const DesignFault& fault) {
  const std::string where =
      fault.flow ? " AT FLOW (CFS) " + std::string(NumberText(*fault.flow).view()) : "";
  const std::string line = "FAULT" + where + ": " + fault.fault.what();
  const std::vector<std::string> lines =
      wrapText(line, kTerminalColumns - kIndent.size(), std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out << (i == 0 ? "" : kIndent) << lines[i] << '\n';
  }
}

// In the block's upper-case labels, as the fault's line: "WARNING: suspect: ...", wrapped as
// it is.
void writeWarningLines(std::ostream& out, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    const std::vector<std::string> lines =
        wrapText("WARNING: " + warning, kTerminalColumns - kIndent.size(),
                 std::numeric_limits<std::size_t>::max());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out << (i == 0 ? "" : kIndent) << lines[i] << '\n';
    }
  }
}

}  // namespace

void writeDesignBlock(std::ostream& out, std::string_view id, const CulvertDesign& design,
                      const std::vector<std::string>& warnings) {
  const std::string headings = headingLine(&Column::heading, kNoteHeading);
  writeCulvertLine(out, id, design.roadElev);
  out << headings << '\n'
      << headingLine(&Column::unit, "") << '\n'
      << std::string(headings.size(), '=') << '\n';
  for (const DesignRow& row : design.rows) {
    out << designLines(row) << '\n';
  }
  if (design.fault) {
    writeFault(out, *design.fault);
  }
  writeWarningLines(out, warnings);
  out << '\n';
}

}  // namespace culverts
