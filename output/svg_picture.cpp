#include "output/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "hydraulics/fault.h"
#include "output/markup_text.h"
#include "output/plot_axis.h"
#include "output/svg_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

// The chart's frame across the picture; the labels of the horizontal lines go to its right.
constexpr double kPlotLeft = kSvgPlotLeft;
constexpr double kPlotRight = kSvgPlotRight;
constexpr double kSideLabelX = 558;
constexpr double kSideLabelGap = 13;  // between two side labels, so they never overlap
constexpr double kNoteLineGap = 15;
constexpr std::size_t kNoteColumns = 100;  // about the width of the picture at 12 units a letter
constexpr std::size_t kNoteLines = 3;
constexpr double kChartMargin = 0.03;  // of the values' range, on each side
constexpr double kPointLabelGap = 9;   // across, from a design mark's centre to its label
constexpr double kUnderMark = 12;   // down, from the mark's centre to a label's baseline under it
constexpr double kOverMark = 5;     // up, from the mark's centre to a label's baseline over it
constexpr double kTextHeight = 11;  // of the picture's own font size
// Wide enough for any character of the 11-unit text, digits and "cfs" included, so that labels
// kept this far apart never touch.
constexpr double kLetterWidth = 6.5;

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

constexpr Layout kFileLayout{.height = kSvgPictureHeight,
                             .plotTop = 70,
                             .plotBottom = 396,
                             .legendLeft = kPlotLeft,
                             .legendY = 48,
                             .noteTop = 460};
// The tick labels and the flow axis's title take the 44 units under the frame; the legend stands
// right of the elevation axis's title, on the row over the frame.
constexpr Layout kPageLayout{.height = kPagePictureHeight,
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
constexpr Layout kPageEmptyLayout{.height = kPageEmptyPictureHeight,
                                  .plotTop = 8,
                                  .plotBottom = kPageEmptyPictureHeight - 8,
                                  .ownFont = false,
                                  .heading = false,
                                  .faultNote = false};

constexpr std::string_view kInletColour = "#1f6fb4";
constexpr std::string_view kOutletColour = "#e66100";
constexpr std::string_view kDesignColour = "#1a8a3a";
constexpr std::string_view kCrownColour = "#6a3d9a";
constexpr std::string_view kTailwaterColour = "#2a7f9e";
constexpr std::string_view kRoadColour = "#8c510a";
constexpr std::string_view kFaultColour = "#b00020";

SvgUnits px(double value) {
  return SvgUnits{value};
}

// The least and most of the finite values taken.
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

// A labelled horizontal line: a reference level of the culvert, or the road.
struct LevelLine {
  std::string name;
  double elevation = 0;
  std::string_view colour;
  std::string_view dash;  // empty for a solid line
  double width = 1;
};

std::vector<LevelLine> levelLines(const CulvertRating& rating, const DesignMarks& marks) {
  std::vector<LevelLine> lines;
  if (rating.section) {
    const double diameter = rating.section->diameterFt;
    lines.push_back({"inlet crown", rating.input.invElevIn + diameter, kCrownColour, "", 1});
    lines.push_back({"outlet crown", rating.input.invElevOut + diameter, kCrownColour, "6 3", 1});
  }
  lines.push_back({"tailwater", rating.input.tailwaterElev, kTailwaterColour, "2 2", 1.2});
  if (marks.roadElev) {
    lines.push_back({"road", *marks.roadElev, kRoadColour, "", 2.5});
  }
  std::erase_if(lines, [](const LevelLine& line) { return !std::isfinite(line.elevation); });
  return lines;
}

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

// The elevations shown: the rated and design headwaters and the road, and each reference level
// near them. A level far from them (a tailwater of 0 under a culvert at 100 ft) is named at the
// chart's edge instead, so the curve is not squeezed into a sliver.
PlotAxis elevationAxis(const CulvertRating& rating, const DesignMarks& marks,
                       const std::vector<LevelLine>& lines) {
  Span span;
  for (const RatedHeadwater& row : rating.rows) {
    span.take(row.headwater);
  }
  for (const DesignPoint& point : marks.points) {
    span.take(point.headwater);
  }
  if (marks.roadElev) {
    span.take(*marks.roadElev);
  }
  const double diameter = rating.section ? rating.section->diameterFt : 0;
  const double near = std::max({span.most - span.least, diameter, 1.0});
  const Span data = span;
  for (const LevelLine& line : lines) {
    if (line.elevation >= data.least - near && line.elevation <= data.most + near) {
      span.take(line.elevation);
    }
  }
  return span.axis();
}

// Flows from 0, as performance curves are drawn, to the largest rated or design flow (or from
// the most negative one, for a negative inlet coefficient).
PlotAxis flowAxis(const CulvertRating& rating, const DesignMarks& marks) {
  Span span;
  span.take(0);
  for (const RatedHeadwater& row : rating.rows) {
    span.take(row.flowrate);
  }
  for (const DesignPoint& point : marks.points) {
    span.take(point.flow);
  }
  if (span.least == 0 && span.most == 0) {
    return makePlotAxis(0, 1);  // no flow at all: the positive side, as a curve is drawn
  }
  return span.axis();
}

void writeText(std::ostream& out, double x, double y, std::string_view text,
               std::string_view attributes = {}) {
  out << "<text x=\"" << px(x) << "\" y=\"" << px(y) << '"';
  if (!attributes.empty()) {
    out << ' ' << attributes;
  }
  out << '>';
  writeXmlText(out, text);
  out << "</text>\n";
}

void writeLine(std::ostream& out, double x1, double y1, double x2, double y2,
               std::string_view colour, double width, std::string_view dash = {}) {
  out << "<line x1=\"" << px(x1) << "\" y1=\"" << px(y1) << "\" x2=\"" << px(x2) << "\" y2=\""
      << px(y2) << "\" stroke=\"" << colour << "\" stroke-width=\"" << px(width) << '"';
  if (!dash.empty()) {
    out << " stroke-dasharray=\"" << dash << '"';
  }
  out << "/>\n";
}

void writeInletMarker(std::ostream& out, double x, double y) {
  out << "<circle cx=\"" << px(x) << "\" cy=\"" << px(y) << "\" r=\"4\" fill=\"" << kInletColour
      << "\"/>\n";
}

void writeOutletMarker(std::ostream& out, double x, double y) {
  out << "<rect x=\"" << px(x - 4) << "\" y=\"" << px(y - 4)
      << "\" width=\"8\" height=\"8\" fill=\"" << kOutletColour << "\"/>\n";
}

void writeDesignMarker(std::ostream& out, double x, double y) {
  out << "<path d=\"M" << px(x) << ',' << px(y - 6) << " L" << px(x + 6) << ',' << px(y) << " L"
      << px(x) << ',' << px(y + 6) << " L" << px(x - 6) << ',' << px(y) << " Z\" fill=\""
      << kDesignColour << "\" stroke=\"white\"/>\n";
}

void writeOpening(std::ostream& out, std::string_view id, long long top, const Layout& layout) {
  const std::string width = integerText(kSvgPictureWidth);
  const std::string height = integerText(layout.height);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" x=\"0\" y=\"" << integerText(top)
      << "\" width=\"" << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << ' '
      << height << "\" style=\"" << (layout.ownFont ? "font-family: sans-serif; " : "")
      << "font-size: 11px\">\n<title>Rating curve of culvert ";
  writeXmlText(out, id);
  out << "</title>\n<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"white\"/>\n";
}

void writeHeading(std::ostream& out, std::string_view id, const CulvertInput& input) {
  const std::string heading = "Culvert " + std::string(id) + ": " + numberText(input.diameter) +
                              " in diameter, " + numberText(input.length) + " ft long";
  writeText(out, 16, 28, heading, "font-size=\"16\" font-weight=\"bold\"");
}

void writeLegend(std::ostream& out, const Layout& layout, bool withDesign) {
  const double left = layout.legendLeft;
  const double markerY = layout.legendY;
  const double textY = markerY + 4;
  writeInletMarker(out, left + 4, markerY);
  writeText(out, left + 14, textY, "IC  inlet control");
  writeOutletMarker(out, left + 144, markerY);
  writeText(out, left + 154, textY, "OC  outlet control");
  if (withDesign) {
    writeDesignMarker(out, left + 290, markerY);
    writeText(out, left + 302, textY, "design flow and its headwater");
  }
}

void writeFrame(std::ostream& out, const Layout& layout, std::string_view fill) {
  out << "<rect x=\"" << px(kPlotLeft) << "\" y=\"" << px(layout.plotTop) << "\" width=\""
      << px(kPlotRight - kPlotLeft) << "\" height=\"" << px(layout.plotBottom - layout.plotTop)
      << "\" fill=\"" << fill << "\" stroke=\"#333\"/>\n";
}

void writeFlowTicks(std::ostream& out, const Chart& chart) {
  for (int i = 0; i <= chart.flow.intervals; ++i) {
    const double value = chart.flow.tick(i);
    const double x = chart.x(value);
    writeLine(out, x, chart.top(), x, chart.bottom(), "#e3e3e3", 1);
    writeLine(out, x, chart.bottom(), x, chart.bottom() + 5, "#333", 1);
    writeText(out, x, chart.bottom() + 17, chart.flow.tickLabel(value), "text-anchor=\"middle\"");
  }
  writeText(out, (kPlotLeft + kPlotRight) / 2, chart.bottom() + 38, "Flow (cfs)",
            "text-anchor=\"middle\" font-size=\"13\"");
}

void writeElevationTitle(std::ostream& out, const Layout& layout) {
  if (layout.elevationTitleAcross) {
    writeText(out, 16, layout.legendY + 4, "Headwater elevation (ft)", "font-size=\"13\"");
    return;
  }
  const double middle = (layout.plotTop + layout.plotBottom) / 2;
  out << "<text transform=\"translate(18," << px(middle)
      << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"13\">Headwater elevation "
         "(ft)</text>\n";
}

void writeElevationTicks(std::ostream& out, const Chart& chart) {
  for (int i = 0; i <= chart.elevation.intervals; ++i) {
    const double value = chart.elevation.tick(i);
    const double y = chart.y(value);
    writeLine(out, kPlotLeft, y, kPlotRight, y, "#e3e3e3", 1);
    writeLine(out, kPlotLeft - 5, y, kPlotLeft, y, "#333", 1);
    writeText(out, kPlotLeft - 8, y + 4, chart.elevation.tickLabel(value), "text-anchor=\"end\"");
  }
  writeElevationTitle(out, chart.layout);
}

// A level's label beside the chart, at the level (lineY) or moved off it to stay clear of the
// others.
struct SideLabel {
  double lineY = 0;
  double y = 0;
  std::string text;
  std::string_view colour;
  bool onChart = true;
};

// Moves the labels apart, in order from the top, the least that keeps kSideLabelGap between
// them, without letting the lowest go below the chart.
void spreadSideLabels(std::vector<SideLabel>& labels, double plotBottom) {
  std::stable_sort(labels.begin(), labels.end(),
                   [](const SideLabel& a, const SideLabel& b) { return a.y < b.y; });
  for (std::size_t i = 1; i < labels.size(); ++i) {
    labels[i].y = std::max(labels[i].y, labels[i - 1].y + kSideLabelGap);
  }
  for (std::size_t i = labels.size(); i-- > 0;) {
    const double lowest = i + 1 < labels.size() ? labels[i + 1].y - kSideLabelGap : plotBottom;
    labels[i].y = std::min(labels[i].y, lowest);
  }
}

SideLabel sideLabel(const Chart& chart, const LevelLine& line) {
  SideLabel label{chart.y(line.elevation), 0, line.name + " " + labelNumber(line.elevation),
                  line.colour, chart.holds(line.elevation)};
  if (!label.onChart) {
    const bool below = line.elevation < chart.elevation.low;
    label.lineY = below ? chart.bottom() : chart.top();
    label.text += below ? " (below)" : " (above)";
  }
  label.y = label.lineY;
  return label;
}

void writeLevelLines(std::ostream& out, const Chart& chart, const std::vector<LevelLine>& lines) {
  std::vector<SideLabel> labels;
  for (const LevelLine& line : lines) {
    labels.push_back(sideLabel(chart, line));
    if (labels.back().onChart) {
      const double y = labels.back().lineY;
      writeLine(out, kPlotLeft, y, kPlotRight, y, line.colour, line.width, line.dash);
    }
  }
  spreadSideLabels(labels, chart.bottom());
  for (const SideLabel& label : labels) {
    if (label.onChart) {
      writeLine(out, kPlotRight, label.lineY, kSideLabelX - 3, label.y, label.colour, 0.8);
    }
    writeText(out, kSideLabelX, label.y + 4, label.text,
              "fill=\"" + std::string(label.colour) + '"');
  }
}

void writeDesignFlows(std::ostream& out, const Chart& chart, const DesignMarks& marks) {
  for (const DesignPoint& point : marks.points) {
    if (!std::isfinite(point.flow)) {
      continue;
    }
    const double x = chart.x(point.flow);
    writeLine(out, x, chart.top(), x, chart.bottom(), kDesignColour, 1.2, "6 4");
    if (chart.layout.pointLabels) {
      continue;
    }
    out << "<text transform=\"translate(" << px(x - 4) << ',' << px(chart.top() + 4)
        << ") rotate(-90)\" text-anchor=\"end\" fill=\"" << kDesignColour << "\">";
    writeXmlText(out, "Q " + numberText(point.flow) + " cfs");
    out << "</text>\n";
  }
}

void writeDesignPoints(std::ostream& out, const Chart& chart, const DesignMarks& marks) {
  for (const DesignPoint& point : marks.points) {
    if (std::isfinite(point.flow) && std::isfinite(point.headwater)) {
      writeDesignMarker(out, chart.x(point.flow), chart.y(point.headwater));
    }
  }
}

// A design flow's name beside its mark: under and right of it, where a rising curve never is, or
// over and left of it when the right runs out of the frame.
struct PointLabel {
  std::string text;
  double x = 0;         // where the text is anchored
  double baseline = 0;  // of the text
  bool endsAtX = false;

  double left() const { return endsAtX ? x - width() : x; }
  double right() const { return endsAtX ? x : x + width(); }
  double width() const { return static_cast<double>(text.size()) * kLetterWidth; }
  bool overlaps(const PointLabel& other) const {
    return left() < other.right() && other.left() < right() &&
           std::abs(baseline - other.baseline) < kTextHeight + 1;
  }
};

PointLabel pointLabel(const Chart& chart, const DesignPoint& point) {
  const double x = chart.x(point.flow);
  const double y = chart.y(point.headwater);
  PointLabel label{numberText(point.flow) + " cfs", x + kPointLabelGap, y + kUnderMark};
  if (label.right() > kPlotRight - 3) {
    label = {label.text, x - kPointLabelGap, y - kOverMark, true};
  }
  return label;
}

// Each label clear of the ones before it: one under the mark moves down, one over it up, and
// none leaves the frame.
void placePointLabel(std::vector<PointLabel>& placed, PointLabel label, const Chart& chart) {
  const double step = label.endsAtX ? -(kTextHeight + 1) : kTextHeight + 1;
  for (std::size_t tries = 0; tries <= placed.size(); ++tries) {
    const auto clash = std::find_if(placed.begin(), placed.end(),
                                    [&](const PointLabel& other) { return label.overlaps(other); });
    if (clash == placed.end()) {
      break;
    }
    label.baseline = clash->baseline + step;
  }
  label.baseline = std::clamp(label.baseline, chart.top() + kTextHeight, chart.bottom() - 3);
  placed.push_back(label);
}

void writePointLabels(std::ostream& out, const Chart& chart, const DesignMarks& marks) {
  std::vector<PointLabel> labels;
  for (const DesignPoint& point : marks.points) {
    if (std::isfinite(point.flow) && std::isfinite(point.headwater)) {
      placePointLabel(labels, pointLabel(chart, point), chart);
    }
  }
  const std::string colour = "fill=\"" + std::string(kDesignColour) + '"';
  for (const PointLabel& label : labels) {
    writeText(out, label.x, label.baseline, label.text,
              label.endsAtX ? "text-anchor=\"end\" " + colour : colour);
  }
}

void writeCurve(std::ostream& out, const Chart& chart, const std::vector<RatedHeadwater>& rows) {
  out << "<polyline fill=\"none\" stroke=\"#444\" stroke-width=\"1.5\" points=\"";
  const char* separator = "";
  for (const RatedHeadwater& row : rows) {
    out << separator << px(chart.x(row.flowrate)) << ',' << px(chart.y(row.headwater));
    separator = " ";
  }
  out << "\"/>\n";
  for (const RatedHeadwater& row : rows) {
    const double x = chart.x(row.flowrate);
    const double y = chart.y(row.headwater);
    if (row.control == FlowControl::Inlet) {
      writeInletMarker(out, x, y);
    } else {
      writeOutletMarker(out, x, y);
    }
  }
}

void writeNote(std::ostream& out, double x, double y, std::string_view text,
               std::string_view anchor) {
  const std::string attributes = "text-anchor=\"" + std::string(anchor) +
                                 "\" font-size=\"12\" fill=\"" + std::string(kFaultColour) + '"';
  for (const std::string& line : wrapText(text, kNoteColumns, kNoteLines)) {
    writeText(out, x, y, line, attributes);
    y += kNoteLineGap;
  }
}

void writeFaultNote(std::ostream& out, const RatingFault& fault, double top) {
  const std::string where =
      fault.headwater ? " at headwater " + numberText(*fault.headwater) + " ft" : "";
  writeNote(out, 16, top, "The rating stopped" + where + ": " + fault.fault.what(), "start");
}

void writeEmptyChart(std::ostream& out, const CulvertRating& rating, const Layout& layout) {
  writeFrame(out, layout, "#f4f4f4");
  const double middle = (kPlotLeft + kPlotRight) / 2;
  // Over the middle when the fault's note goes under it, on the middle when it is left out.
  const double y = (layout.plotTop + layout.plotBottom) / 2 + (layout.faultNote ? -12 : 5);
  writeText(out, middle, y, "No headwater could be rated.",
            "text-anchor=\"middle\" font-size=\"15\" font-weight=\"bold\"");
  if (rating.fault && layout.faultNote) {
    writeNote(out, middle, y + 26, rating.fault->fault.what(), "middle");
  }
}

void writeChart(std::ostream& out, const CulvertRating& rating, const DesignMarks& marks,
                const Layout& layout) {
  const std::vector<LevelLine> lines = levelLines(rating, marks);
  const Chart chart{flowAxis(rating, marks), elevationAxis(rating, marks, lines), layout};
  writeLegend(out, layout, !marks.points.empty());
  writeFlowTicks(out, chart);
  writeElevationTicks(out, chart);
  writeLevelLines(out, chart, lines);
  writeDesignFlows(out, chart, marks);
  writeFrame(out, layout, "none");
  writeCurve(out, chart, rating.rows);
  writeDesignPoints(out, chart, marks);
  if (layout.pointLabels) {
    writePointLabels(out, chart, marks);
  }
  if (rating.fault && layout.faultNote) {
    writeFaultNote(out, *rating.fault, layout.noteTop);
  }
}

void writePicture(std::ostream& out, std::string_view id, const CulvertRating& rating,
                  const DesignMarks& marks, long long top, const Layout& layout) {
  writeOpening(out, id, top, layout);
  if (layout.heading) {
    writeHeading(out, id, rating.input);
  }
  if (rating.rows.empty()) {
    writeEmptyChart(out, rating, layout);
  } else {
    writeChart(out, rating, marks, layout);
  }
  out << "</svg>\n";
}

}  // namespace

void writeSvgPicture(std::ostream& out, std::string_view id, const CulvertRating& rating,
                     const DesignMarks& marks, long long top) {
  writePicture(out, id, rating, marks, top, kFileLayout);
}

void writePagePicture(std::ostream& out, std::string_view id, const CulvertRating& rating,
                      const DesignMarks& marks) {
  writePicture(out, id, rating, marks, 0, rating.rows.empty() ? kPageEmptyLayout : kPageLayout);
}

}  // namespace culverts
