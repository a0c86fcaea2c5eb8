#include "output/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "hydraulics/fault.h"
#include "output/markup_text.h"
#include "output/plot_axis.h"
#include "output/svg_chart_parts.h"
#include "output/svg_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

using namespace svg_chart;

constexpr double kPointLabelGap = 9;  // across, from a design mark's centre to its label
constexpr double kUnderMark = 12;     // down, from the mark's centre to a label's baseline under it
constexpr double kOverMark = 5;       // up, from the mark's centre to a label's baseline over it
constexpr double kTextHeight = 11;    // of the picture's own font size
// Wide enough for any character of the 11-unit text, digits and "cfs" included, so that labels
// kept this far apart never touch.
constexpr double kLetterWidth = 6.5;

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

// The elevations shown: the rated and design headwaters and the road, and each reference level
// near them.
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
  return levelledAxis(span, rating.section ? rating.section->diameterFt : 0, lines);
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

void writeDesignMarker(std::ostream& out, double x, double y) {
  out << "<path d=\"M" << px(x) << ',' << px(y - 6) << " L" << px(x + 6) << ',' << px(y) << " L"
      << px(x) << ',' << px(y + 6) << " L" << px(x - 6) << ',' << px(y) << " Z\" fill=\""
      << kDesignColour << "\" stroke=\"white\"/>\n";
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

// others.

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
  writeOpening(out, "Rating curve of culvert ", id, top, layout);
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
