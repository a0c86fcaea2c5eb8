/*
 * Writes the results panel to the right of the form: fixed headings, then each rated row where its
 * headwater belongs in the range. Rows are placed by value and not by their order in the list.
 */
#include "screen/results_panel.h"

#include "screen/console_fault.h"

namespace culverts {

namespace {

constexpr int kPanelColumn = 46;

std::string_view controlLabel(FlowControl control) {
  return control == FlowControl::Inlet ? "IC" : "OC";
}

}  // namespace

void writeResultsHeadings(Console& console) {
  // Column 58 centres the 7 letters over the 32-column rule in 46 to 77, with 12 blanks before and
  // 13 after.
  console.locate(2, 58);
  console.printText("RESULTS", LineEnd::Yes);
  console.locate(3, kPanelColumn);
  console.printText("HEADWATER (FT)    FLOWRATE (CFS)", LineEnd::Yes);
  console.locate(4, kPanelColumn);
  console.printText("================================", LineEnd::Yes);
}

void writeRatingRow(Console& console, const RatingRow& row, const RatingRange& range) {
  // The row of the headwater's place in the table (ratingPlace): rows 5 to 20.
  const std::optional<int> screenRow = ratingPlace(row.headwater, range);
  if (!screenRow) {
    throw ConsoleFault("headwater " + numberText(row.headwater) + " has no row in the table",
                       "place off the screen");
  }
  console.locate(*screenRow, kPanelColumn);
  console.printUsing(kRowFormat, {row.headwater, controlLabel(row.control), row.flowrate});
}

void writeRatingTable(Console& console, const CulvertRating& rating) {
  // The range is dereferenced only inside the loop: a rating without rows needs none, one with
  // rows must have it.
  for (const RatedHeadwater& row : rating.rows) {
    writeRatingRow(console, RatingRow{row.headwater, row.control, row.flowrate}, *rating.range);
  }
}

}  // namespace culverts
