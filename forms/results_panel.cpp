/*
 * Fills the results table on the right of the screen, with headings on rows 2 to 4 and below them
 * rating rows whose screen row is computed from the headwater, not from the order of the calls.
 */
#include "forms/results_panel.h"

#include <cmath>

#include "console/console_fault.h"

namespace culverts {

namespace {

constexpr int kPanelColumn = 46;

std::string_view controlLabel(FlowControl control) {
  return control == FlowControl::Inlet ? "IC" : "OC";
}

// The starting elevation falls on row 5 and each step is one row further: with start 100 and step
// 0.5, headwater 101 gives 2 + 5 = 7.
double placeValue(double headwater, const RatingRange& range) {
  // Difference, then quotient, then + 5, in this order.
  double q = headwater - range.startElev;
  q = q / range.step;
  q = q + 5.0;
  return q;
}

}  // namespace

void writeResultsHeadings(Console& console) {
  console.locate(2, 58);
  console.printText("RESULTS", LineEnd::Yes);
  console.locate(3, kPanelColumn);
  console.printText("HEADWATER (FT)    FLOWRATE (CFS)", LineEnd::Yes);
  console.locate(4, kPanelColumn);
  console.printText("================================", LineEnd::Yes);
}

std::optional<int> ratingScreenRow(double headwater, const RatingRange& range) {
  const double row = std::round(placeValue(headwater, range));
  // The negated test also turns away NaN, as from 0 / 0 with a zero step, before the cast to int.
  if (!(row >= kFirstRatingRow && row <= kLastRatingRow)) {
    return std::nullopt;
  }
  return static_cast<int>(row);
}

void writeRatingRow(Console& console, const RatingRow& row, const RatingRange& range) {
  const std::optional<int> screenRow = ratingScreenRow(row.headwater, range);
  if (!screenRow) {
    throw ConsoleFault("headwater " + numberText(row.headwater) + " has no row in the table",
                       "place off the screen");
  }
  console.locate(*screenRow, kPanelColumn);
  console.printUsing(kRowFormat, {row.headwater, controlLabel(row.control), row.flowrate});
}

}  // namespace culverts
