#include "output/performance_block.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "output/barrel_text.h"
#include "output/row_notes.h"
#include "output/text_table.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/picture.h"

namespace culverts {

namespace {

// Twelve columns and a blank after each fill the 80 columns: the notes go on a line of their
// own. Without a road to flow over, the barrels carry the whole flow and two columns go.
constexpr std::array<TextColumn, 12> kColumns{{
    {"FLOW", "(CFS)", 7},
    {"BARREL", "(CFS)", 7},
    {"ROAD", "(CFS)", 7},
    {"IC HW", "(FT)", 7},
    {"OC HW", "(FT)", 7},
    {"CTL", "", 3},
    {"HW", "(FT)", 7},
    {"HW/D", "", 4},
    {"DC", "(FT)", 4},
    {"OUT D", "(FT)", 5},
    {"OUT V", "(FPS)", 5},
    {"FREEBD", "(FT)", 6},
}};
constexpr std::array<TextColumn, 10> kBarrelColumns{{
    kColumns[0],
    kColumns[3],
    kColumns[4],
    kColumns[5],
    kColumns[6],
    kColumns[7],
    kColumns[8],
    kColumns[9],
    kColumns[10],
    kColumns[11],
}};
constexpr TextTable kRoadTable{kColumns, " "};
constexpr TextTable kBarrelTable{kBarrelColumns, " "};
constexpr std::string_view kNoteHeading = "NOTE";

std::string twoPlaces(double value) {
  return formatFixed(value, 2);
}

bool roadFlows(const hds5::BarrelCulvert& culvert) {
  return culvert.roadElevFt && culvert.roadLengthFt;
}

std::string rowLines(const hds5::PerformanceRow& row, bool withRoad) {
  std::vector<std::string> cells{twoPlaces(row.flow)};
  if (withRoad) {
    cells.push_back(twoPlaces(row.barrelFlow));
    cells.push_back(twoPlaces(row.roadFlow));
  }
  // The control code stands at the left of its column, under the start of its heading.
  std::string control(controlCode(row.control));
  control.resize(kColumns[5].width, ' ');
  for (std::string cell :
       {twoPlaces(row.inletHeadwater), twoPlaces(row.outletHeadwater), control,
        twoPlaces(row.headwater), twoPlaces(row.hwOverD), twoPlaces(row.criticalDepth),
        twoPlaces(row.outletDepth), twoPlaces(row.outletVelocity),
        row.freeboard ? twoPlaces(*row.freeboard) : std::string()}) {
    cells.push_back(std::move(cell));
  }
  return textRowLines(withRoad ? kRoadTable : kBarrelTable, cells, hds5::rowNotes(row));
}

// "36 IN PIPE", "2 BARRELS, 6 X 4 FT BOX", in the block's upper-case labels.
std::string upperBarrelsText(const hds5::BarrelCulvert& culvert) {
  std::string text = barrelsText(culvert);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

std::string roadText(const hds5::BarrelCulvert& culvert) {
  if (!culvert.roadElevFt) {
    return "NO ROAD ELEV";
  }
  std::string text = "ROAD ELEV (FT) " + twoPlaces(*culvert.roadElevFt);
  if (culvert.roadLengthFt) {
    text += ", LENGTH (FT) " + twoPlaces(*culvert.roadLengthFt);
  }
  return text;
}

// The title, then the road on a line of its own.
void writeCulvertLines(std::ostream& out, std::string_view id, const hds5::BarrelCulvert& culvert) {
  writeWrappedLines(out, "CULVERT " + printableText(id) + "    " + upperBarrelsText(culvert) +
                             ", " + std::string(culvert.inlet->name));
  out << roadText(culvert) << '\n';
}

// The flow as the report quotes its values, whole, as a design block's fault does.
void writeFault(std::ostream& out, const hds5::PerformanceFault& fault) {
  writeWrappedLines(out, "FAULT AT FLOW (CFS) " + std::string(NumberText(fault.flow).view()) +
                             ": " + fault.fault.what());
}

}  // namespace

void writePerformanceBlock(std::ostream& out, std::string_view id,
                           const hds5::PerformanceTable& table) {
  const bool withRoad = roadFlows(table.culvert);
  writeCulvertLines(out, id, table.culvert);
  writeTextTableHeadings(out, withRoad ? kRoadTable : kBarrelTable, kNoteHeading);
  for (const hds5::PerformanceRow& row : table.rows) {
    out << rowLines(row, withRoad) << '\n';
  }
  if (table.fault) {
    writeFault(out, *table.fault);
  }
  writeWarningLines(out, table.warnings);
  out << '\n';
}

}  // namespace culverts
