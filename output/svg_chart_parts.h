#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/plot_axis.h"
#include "output/svg_picture.h"
#include "output/svg_text.h"

// The pieces every chart of a culvert is drawn with, whichever table it shows: the layouts of the
// svg format's picture and the report's, the colours, the axes and their ticks, the labelled
// levels beside the chart, the marks of the two controls, and a note in the fault's colour.
namespace culverts::svg_chart {

// The chart's frame across the picture; the labels of the horizontal lines go to its right.
inline constexpr double kPlotLeft = kSvgPlotLeft;
inline constexpr double kPlotRight = kSvgPlotRight;
inline constexpr double kChartMargin = 0.03;  // of the values' range, on each side

// Where a picture puts the parts of its chart, in units from its top.
struct Layout {
  int height = kSvgPictureHeight;
  double plotTop = 0;
  double plotBottom = 0;
  double legendLeft = 0;  // the left of the legend's first mark
  double legendY = 0;     // the middle of the legend's marks
  // The picture names its font; the report's takes the page's, like the rest of the page.
  bool ownFont = true;
  // The id, diameter and length over the chart; the report's page has them in its head.
  bool heading = true;
  // The elevation axis's title across the top of its ticks, read without turning the page;
  // otherwise turned up the picture's left side.
  bool elevationTitleAcross = false;
  // Each design flow named beside its mark; otherwise up its line, at the top of the chart.
  bool pointLabels = false;
  // A fault under the chart, where noteTop says; the report shows it under the table instead.
  bool faultNote = true;
  double noteTop = 0;
};

inline constexpr Layout kFileLayout{.height = kSvgPictureHeight,
                                    .plotTop = 70,
                                    .plotBottom = 396,
                                    .legendLeft = kPlotLeft,
                                    .legendY = 48,
                                    .noteTop = 460};
// The tick labels and the flow axis's title take the 44 units under the frame; the legend stands
// right of the elevation axis's title, on the row over the frame.
inline constexpr Layout kPageLayout{.height = kPagePictureHeight,
                                    .plotTop = 34,
                                    .plotBottom = kPagePictureHeight - 44,
                                    .legendLeft = 250,
                                    .legendY = 16,
                                    .ownFont = false,
                                    .heading = false,
                                    .elevationTitleAcross = true,
                                    .pointLabels = true,
                                    .faultNote = false};
// A page's picture of no rows: a strip that says so, not a page's worth of empty chart.
inline constexpr Layout kPageEmptyLayout{.height = kPageEmptyPictureHeight,
                                         .plotTop = 8,
                                         .plotBottom = kPageEmptyPictureHeight - 8,
                                         .ownFont = false,
                                         .heading = false,
                                         .faultNote = false};

inline constexpr std::string_view kInletColour = "#1f6fb4";
inline constexpr std::string_view kOutletColour = "#e66100";
inline constexpr std::string_view kDesignColour = "#1a8a3a";
inline constexpr std::string_view kCrownColour = "#6a3d9a";
inline constexpr std::string_view kTailwaterColour = "#2a7f9e";
inline constexpr std::string_view kRoadColour = "#8c510a";
inline constexpr std::string_view kFaultColour = "#b00020";

SvgUnits px(double value);

struct Span {
  double least = std::numeric_limits<double>::infinity();
  double most = -std::numeric_limits<double>::infinity();

  void take(double value) {
    if (std::isfinite(value)) {
      least = std::min(least, value);
      most = std::max(most, value);
    }
  }
  bool empty() const { return least > most; }

  // Widened a little on each side, so no point sits on the chart's frame; an end at 0 (the origin
  // of the flows) stays there.
  PlotAxis axis() const {
    const double margin = (most / 2 - least / 2) * (2 * kChartMargin);
    const double low = least == 0 ? least : least - margin;
    const double high = most == 0 ? most : most + margin;
    if (std::isfinite(low) && std::isfinite(high)) {
      return makePlotAxis(low, high);
    }
    return makePlotAxis(least, most);
  }
};

struct LevelLine {
  std::string name;
  double elevation = 0;
  std::string_view colour;
  std::string_view dash;  // empty for a solid line
  double width = 1;
};

struct Chart {
  PlotAxis flow;
  PlotAxis elevation;
  const Layout& layout;

  double top() const { return layout.plotTop; }
  double bottom() const { return layout.plotBottom; }
  double x(double value) const { return flow.position(value, kPlotLeft, kPlotRight); }
  double y(double value) const { return elevation.position(value, bottom(), top()); }
  bool holds(double elevationValue) const {
    return elevationValue >= elevation.low && elevationValue <= elevation.high;
  }
};

// An axis of the elevations shown: those of `data`, and each level near them (within their range,
// the barrel's rise or 1 ft, whichever is most). A level far from them (a tailwater of 0 under a
// culvert at 100 ft) is named at the chart's edge instead, so the curve is not squeezed into a
// sliver.
PlotAxis levelledAxis(const Span& data, double rise, const std::vector<LevelLine>& lines);

void writeText(std::ostream& out, double x, double y, std::string_view text,
               std::string_view attributes = {});
void writeLine(std::ostream& out, double x1, double y1, double x2, double y2,
               std::string_view colour, double width, std::string_view dash = {});
void writeInletMarker(std::ostream& out, double x, double y);
void writeOutletMarker(std::ostream& out, double x, double y);

// The picture's <svg> start, its <title> (`title` then the id) and its white ground.
void writeOpening(std::ostream& out, std::string_view title, std::string_view id, long long top,
                  const Layout& layout);
void writeFrame(std::ostream& out, const Layout& layout, std::string_view fill);
// The grid, ticks and labels of each axis, and its title.
void writeFlowTicks(std::ostream& out, const Chart& chart);
void writeElevationTicks(std::ostream& out, const Chart& chart);
// Each level as a line across the chart, labelled beside it; one beyond the chart is named at
// its edge, "(below)" or "(above)".
void writeLevelLines(std::ostream& out, const Chart& chart, const std::vector<LevelLine>& lines);
// Text in the fault's colour, wrapped to three lines across the picture.
void writeNote(std::ostream& out, double x, double y, std::string_view text,
               std::string_view anchor);

}  // namespace culverts::svg_chart
