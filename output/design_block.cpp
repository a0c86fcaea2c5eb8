#include "output/design_block.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "output/row_notes.h"
#include "output/text_table.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/picture.h"

namespace culverts {

namespace {

// The headings take two lines, the name over its unit, so that a line up to its first note fits
// an 80-column terminal.
constexpr std::array<TextColumn, 7> kColumns{{
    {"FLOW", "(CFS)", 9},
    {"INLET HW", "(FT)", 9},
    {"OUTLET HW", "(FT)", 9},
    {"CONTROL", "", 7},
    {"HEADWATER", "(FT)", 9},
    {"HW/D", "", 6},
    {"FREEBOARD", "(FT)", 9},
}};
constexpr TextTable kTable{kColumns, "  "};
constexpr std::string_view kNoteHeading = "NOTE";

std::string twoPlaces(double value) {
  return formatFixed(value, 2);
}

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
  return textRowLines(kTable, cells, joinedNotes(designRowNotes(row)));
}

// The culvert's id and road, wrapped to the width of a terminal as a fault's report is.
void writeCulvertLine(std::ostream& out, std::string_view id,
                      const std::optional<double>& roadElev) {
  writeWrappedLines(
      out, "CULVERT " + printableText(id) + "    " +
               (roadElev ? "ROAD ELEV (FT) " + twoPlaces(*roadElev) : std::string("NO ROAD ELEV")));
}

// The flow as the report quotes its values, whole: a flow too large to work out seldom has two
// places that mean anything.
void writeFault(std::ostream& out, const DesignFault& fault) {
  const std::string where =
      fault.flow ? " AT FLOW (CFS) " + std::string(NumberText(*fault.flow).view()) : "";
  writeWrappedLines(out, "FAULT" + where + ": " + fault.fault.what());
}

}  // namespace

void writeDesignBlock(std::ostream& out, std::string_view id, const CulvertDesign& design,
                      const std::vector<std::string>& warnings) {
  writeCulvertLine(out, id, design.roadElev);
  writeTextTableHeadings(out, kTable, kNoteHeading);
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
