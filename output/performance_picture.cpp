/*
 * Draws a performance table as an SVG chart: headwater against flow, with a line for each control
 * and a mark on the one that governs. writePicture opens and closes the element and chooses
 * between the chart and an empty plot; the two public functions differ in the layout they give it.
 * In the chart, the axes are worked out from the rows first, and everything drawn afterwards is
 * placed through them. SVG paints in document order, so the order of the calls decides what lies
 * on top.
 */
#include "output/performance_picture.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "output/barrel_text.h"
#include "output/svg_chart_parts.h"
#include "text/number_text.h"

namespace culverts {

namespace {

using namespace svg_chart;

std::vector<LevelLine> levelLines(const hds5::PerformanceTable& table) {
  const hds5::BarrelCulvert& culvert = table.culvert;
  const double rise = table.section.rise;
  // A crown is the invert plus the barrel's rise: an inlet invert at 100 ft and a rise of 4 ft put
  // the inlet crown at 104 ft.
  std::vector<LevelLine> lines{
      {"inlet crown", culvert.invInFt + rise, kCrownColour, "", 1},
      {"outlet crown", culvert.invOutFt + rise, kCrownColour, "6 3", 1},
  };
  // The elevation alone is enough for the line; a road without a length is drawn too.
  if (culvert.roadElevFt) {
    lines.push_back({"road", *culvert.roadElevFt, kRoadColour, "", 2.5});
  }
  // An infinite or NaN elevation has no place on the axis, so its line is dropped before the axis
  // is worked out.
  std::erase_if(lines, [](const LevelLine& line) { return !std::isfinite(line.elevation); });
  return lines;
}

// Both controls' headwaters and the road, and each level near them.
PlotAxis elevationAxis(const hds5::PerformanceTable& table, const std::vector<LevelLine>& lines) {
  Span span;
  for (const hds5::PerformanceRow& row : table.rows) {
    span.take(row.inletHeadwater);
    span.take(row.outletHeadwater);
    span.take(row.headwater);
  }
  // The road is always taken into the span, however far it lies from the headwaters, so the chart
  // shows the room below it.
  if (table.culvert.roadElevFt) {
    span.take(*table.culvert.roadElevFt);
  }
  return levelledAxis(span, table.section.rise, lines);
}

// Flows from 0, as performance curves are drawn, to the largest.
PlotAxis flowAxis(const hds5::PerformanceTable& table) {
  Span span;
  span.take(0);
  for (const hds5::PerformanceRow& row : table.rows) {
    span.take(row.flow);
  }
  // A table whose only flow is 0 would give an axis of no width, so it gets one from 0 to 1. Flows
  // of 50 and 200 give a span from 0 to 200.
  return span.most == 0 ? makePlotAxis(0, 1) : span.axis();
}

void writeHeading(std::ostream& out, std::string_view id, const hds5::BarrelCulvert& culvert) {
  const std::string heading = "Culvert " + std::string(id) + ": " + barrelsText(culvert) + ", " +
                              std::string(culvert.inlet->name) + ", " +
                              numberText(culvert.lengthFt) + " ft long";
  writeText(out, 16, 28, heading, "font-size=\"16\" font-weight=\"bold\"");
}

// Shared by the legend and the curve, so that the two cannot differ.
constexpr std::string_view kOutletDash = "6 3";

// Each control's line and mark, then what the marks are.
void writeLegend(std::ostream& out, const Layout& layout) {
  // Each sample line is 20 wide with its marker at the middle, 10 in. The second entry starts 150
  // to the right of the first and the third at 300, so a longer label needs these offsets moved.
  const double left = layout.legendLeft;
  const double y = layout.legendY;
  writeLine(out, left, y, left + 20, y, kInletColour, 1.5);
  writeInletMarker(out, left + 10, y);
  writeText(out, left + 26, y + 4, "IC  inlet control");
  writeLine(out, left + 150, y, left + 170, y, kOutletColour, 1.5, kOutletDash);
  writeOutletMarker(out, left + 160, y);
  writeText(out, left + 176, y + 4, "OC  outlet control");
  if (layout.heading) {
    writeText(out, left + 300, y + 4, "marked: the headwater that controls");
  }
}

// The rows in the order of their flows, so that a line through them does not turn back.
std::vector<std::size_t> byFlow(const std::vector<hds5::PerformanceRow>& rows) {
  // Indexes are sorted because the rows are const. Flows of 200, 50 and 100 give the order 1, 2,
  // 0, and rows of equal flow keep the order they had.
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rows[a].flow < rows[b].flow; });
  return order;
}

void writeControlLine(std::ostream& out, const Chart& chart,
                      const std::vector<hds5::PerformanceRow>& rows,
                      const std::vector<std::size_t>& order,
                      double hds5::PerformanceRow::*headwater, std::string_view colour,
                      std::string_view dash) {
  // The member pointer chooses which headwater is drawn, so one function serves both controls.
  // With a single row the line has one point and shows nothing; only the row's mark is then seen.
  out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\"";
  if (!dash.empty()) {
    out << " stroke-dasharray=\"" << dash << '"';
  }
  out << " points=\"";
  const char* separator = "";
  for (const std::size_t i : order) {
    out << separator << px(chart.x(rows[i].flow)) << ',' << px(chart.y(rows[i].*headwater));
    separator = " ";
  }
  out << "\"/>\n";
}

void writeCurves(std::ostream& out, const Chart& chart,
                 const std::vector<hds5::PerformanceRow>& rows) {
  const std::vector<std::size_t> order = byFlow(rows);
  writeControlLine(out, chart, rows, order, &hds5::PerformanceRow::inletHeadwater, kInletColour,
                   "");
  writeControlLine(out, chart, rows, order, &hds5::PerformanceRow::outletHeadwater, kOutletColour,
                   kOutletDash);
  // The marks come after both lines so that they lie over them. Each stands at the row's governing
  // headwater, and its shape tells which control that was.
  for (const std::size_t i : order) {
    const hds5::PerformanceRow& row = rows[i];
    const double x = chart.x(row.flow);
    const double y = chart.y(row.headwater);
    if (row.control == FlowControl::Inlet) {
      writeInletMarker(out, x, y);
    } else {
      writeOutletMarker(out, x, y);
    }
  }
}

void writeFaultNote(std::ostream& out, const hds5::PerformanceFault& fault, double top) {
  writeNote(out, 16, top,
            "The table stopped at flow " + numberText(fault.flow) + " cfs: " + fault.fault.what(),
            "start");
}

void writeEmptyChart(std::ostream& out, const hds5::PerformanceTable& table, const Layout& layout) {
  // No axes are made here, as there are no rows to take them from.
  writeFrame(out, layout, "#f4f4f4");
  const double middle = (kPlotLeft + kPlotRight) / 2;
  // Over the middle when the fault's note goes under it, on the middle when it is left out.
  const double y = (layout.plotTop + layout.plotBottom) / 2 + (layout.faultNote ? -12 : 5);
  writeText(out, middle, y, "No flow could be rated.",
            "text-anchor=\"middle\" font-size=\"15\" font-weight=\"bold\"");
  if (table.fault && layout.faultNote) {
    // For a plot from 60 to 360 the middle is 210: the headline is at 198 and this note at 224.
    // Without a note the headline is at 215.
    writeNote(out, middle, y + 26, table.fault->fault.what(), "middle");
  }
}

void writeChart(std::ostream& out, const hds5::PerformanceTable& table, const Layout& layout) {
  // Found once and used twice: for the range of the elevation axis and for drawing the lines.
  const std::vector<LevelLine> lines = levelLines(table);
  const Chart chart{flowAxis(table), elevationAxis(table, lines), layout};
  writeLegend(out, layout);
  writeFlowTicks(out, chart);
  writeElevationTicks(out, chart);
  writeLevelLines(out, chart, lines);
  // The frame has no fill, because a filled one would hide the ticks and level lines already drawn
  // inside it.
  writeFrame(out, layout, "none");
  writeCurves(out, chart, table.rows);
  if (table.fault && layout.faultNote) {
    writeFaultNote(out, *table.fault, layout.noteTop);
  }
}

void writePicture(std::ostream& out, std::string_view id, const hds5::PerformanceTable& table,
                  long long top, const Layout& layout) {
  writeOpening(out, "Performance curve of culvert ", id, top, layout);
  if (layout.heading) {
    writeHeading(out, id, table.culvert);
  }
  // A fault at the first flow leaves a table without rows. writeChart is only for tables that have
  // some.
  if (table.rows.empty()) {
    writeEmptyChart(out, table, layout);
  } else {
    writeChart(out, table, layout);
  }
  out << "</svg>\n";
}

}  // namespace

void writePerformancePicture(std::ostream& out, std::string_view id,
                             const hds5::PerformanceTable& table, long long top) {
  // The file's layout is the same for a table with no rows, whereas the page has one of its own
  // for that.
  writePicture(out, id, table, top, kFileLayout);
}

// Has the parameters of a PerformancePicture, so it can be handed to PerformanceHtmlWriter as it
// is.
void writePerformancePagePicture(std::ostream& out, std::string_view id,
                                 const hds5::PerformanceTable& table) {
  writePicture(out, id, table, 0, table.rows.empty() ? kPageEmptyLayout : kPageLayout);
}

}  // namespace culverts
