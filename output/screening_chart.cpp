/*
 * Draws a screening chart as one SVG: the culverts' HW/D as marks, from the lowest at the left to
 * the highest at the right, over horizontal grid lines. writeScreeningChart drops values that are
 * not finite, sorts the rest, and spans an axis over them, 0 and the allowed value; the same axis
 * then places ticks, marks and the allowed line. SVG paints in the order written, so the grid
 * comes first and the marks cover the lines.
 */
#include "output/screening_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "output/html_text.h"
#include "output/svg_chart_parts.h"
#include "text/number_text.h"

namespace culverts {

namespace {

using svg_chart::px;

// The plot's edges in viewBox units: 640 wide, with room at the left for tick labels, above for
// the legend and below for the ranks.
constexpr double kLeft = 64;
constexpr double kRight = 704;
constexpr double kTop = 34;
constexpr double kBottom = kScreeningChartHeight - 46;
constexpr double kLegendY = 16;
constexpr std::string_view kPassColour = "#1f6fb4";
constexpr std::string_view kFailColour = "#b00020";
constexpr std::string_view kOtherColour = "#5b6672";
constexpr std::string_view kLineColour = "#1c2530";

std::string_view markClass(ScreeningStatus status) {
  switch (status) {
    case ScreeningStatus::Pass:
      return "pass";
    case ScreeningStatus::Fail:
      return "fail";
    // Every status but pass and fail shares this class, as it shares the square in writeShape.
    default:
      return "other";
  }
}

// The shape of a mark of half-width r around the origin.
void writeShape(std::ostream& out, ScreeningStatus status, double r) {
  if (status == ScreeningStatus::Pass) {
    out << "<circle r=\"" << px(r) << "\" fill=\"white\" stroke=\"" << kPassColour
        << "\" stroke-width=\"1.2\"/>";
  } else if (status == ScreeningStatus::Fail) {
    // Its area about a circle's of the same width, its centre of mass at the origin.
    out << "<path d=\"M0 " << px(-1.4 * r) << "L" << px(1.25 * r) << ' ' << px(0.8 * r) << "H"
        << px(-1.25 * r) << "Z\" fill=\"" << kFailColour << "\" stroke=\"" << kLineColour
        << "\" stroke-width=\"0.6\"/>";
  } else {
    out << "<rect x=\"" << px(-r) << "\" y=\"" << px(-r) << "\" width=\"" << px(2 * r)
        << "\" height=\"" << px(2 * r) << "\" fill=\"white\" stroke=\"" << kOtherColour
        << "\" stroke-width=\"1.2\"/>";
  }
}

void writeMark(std::ostream& out, const ChartedCulvert& culvert, double x, double y, double r) {
  out << "<g class=\"mark " << markClass(culvert.status) << "\" transform=\"translate(" << px(x)
      << ' ' << px(y) << ")\"><title>";
  writeHtmlText(out, culvert.id);
  out << ": HW/D " << NumberText(culvert.hwOverD).view() << ", " << statusName(culvert.status)
      << "</title>";
  writeShape(out, culvert.status, r);
  out << "</g>\n";
}

void writeLegend(std::ostream& out, bool withLine) {
  double x = 300;
  const auto entry = [&](ScreeningStatus status, std::string_view words) {
    out << "<g transform=\"translate(" << px(x) << ' ' << px(kLegendY) << ")\">";
    writeShape(out, status, 4);
    out << "</g>\n";
    svg_chart::writeText(out, x + 8, kLegendY + 4, words);
    // The width is estimated from the number of characters: after "pass" x goes from 300 to 300 +
    // 16 + 26 = 342, after "fail" to 384, after "unknown" to 445.5, where the sample of the line
    // starts.
    x += 16 + 6.5 * static_cast<double>(words.size());
  };
  entry(ScreeningStatus::Pass, "pass");
  entry(ScreeningStatus::Fail, "fail");
  entry(ScreeningStatus::Unknown, "unknown");
  if (withLine) {
    svg_chart::writeLine(out, x, kLegendY, x + 22, kLegendY, kLineColour, 1.6, "6 3");
    svg_chart::writeText(out, x + 27, kLegendY + 4, "allowed HW/D");
  }
}

void writeHwTicks(std::ostream& out, const PlotAxis& axis) {
  // One tick more than there are intervals, to mark both ends. The group is moved to the tick's
  // height, so its parts are drawn around y = 0.
  for (int i = 0; i <= axis.intervals; ++i) {
    const double value = axis.tick(i);
    out << "<g class=\"hw-tick\" transform=\"translate(0 "
        << px(axis.position(value, kBottom, kTop)) << ")\">\n";
    svg_chart::writeLine(out, kLeft, 0, kRight, 0, "#e3e3e3", 1);
    svg_chart::writeLine(out, kLeft - 5, 0, kLeft, 0, "#333", 1);
    svg_chart::writeText(out, kLeft - 8, 4, axis.tickLabel(value), "text-anchor=\"end\"");
    out << "</g>\n";
  }
  svg_chart::writeText(out, 16, kLegendY + 4, "HW/D at the largest design flow",
                       "font-size=\"13\"");
}

void writeAllowedLine(std::ostream& out, const PlotAxis& axis, double allowed) {
  // kBottom is given first because y grows downwards in SVG: larger values must come out nearer
  // kTop.
  const double y = axis.position(allowed, kBottom, kTop);
  out << "<g class=\"allowed\">\n";
  svg_chart::writeLine(out, kLeft, y, kRight, y, kLineColour, 1.6, "6 3");
  svg_chart::writeText(out, kRight - 4, y - 5, "allowed " + numberText(allowed),
                       "text-anchor=\"end\" font-weight=\"bold\"");
  out << "</g>\n";
}

void writeRankAxis(std::ostream& out, std::size_t count, double firstX, double lastX) {
  svg_chart::writeText(out, firstX, kBottom + 17, "1", "text-anchor=\"middle\"");
  // A single culvert is both first and last, so its 1 is not written twice.
  if (count > 1) {
    svg_chart::writeText(out, lastX, kBottom + 17, integerText(static_cast<long long>(count)),
                         "text-anchor=\"middle\"");
  }
  svg_chart::writeText(out, (kLeft + kRight) / 2, kBottom + 36,
                       "Culverts in order of HW/D, the lowest first",
                       "text-anchor=\"middle\" font-size=\"13\"");
}

}  // namespace

void writeScreeningChart(std::ostream& out, std::vector<ChartedCulvert> culverts,
                         std::optional<double> allowedHwOverD) {
  // NaN would break the ordering the sort relies on, and an infinite value has no place on an
  // axis. The list is this function's own copy, so the caller's stays as it was.
  std::erase_if(culverts, [](const ChartedCulvert& c) { return !std::isfinite(c.hwOverD); });
  std::stable_sort(
      culverts.begin(), culverts.end(),
      [](const ChartedCulvert& a, const ChartedCulvert& b) { return a.hwOverD < b.hwOverD; });
  svg_chart::Span span;
  for (const ChartedCulvert& culvert : culverts) {
    span.take(culvert.hwOverD);
  }
  if (allowedHwOverD) {
    // Taken in so that the line stays inside the plot even when it is above every mark.
    span.take(*allowedHwOverD);
  }
  span.take(0);  // HW/D from 0, so that the heights compare
  const PlotAxis axis = span.axis();
  const std::string width = integerText(kScreeningChartWidth);
  const std::string height = integerText(kScreeningChartHeight);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << ' ' << height
      << "\" style=\"font-size: 11px\">\n<title>HW/D of each culvert at its largest design "
         "flow</title>\n<rect width=\""
      << width << "\" height=\"" << height << "\" fill=\"white\"/>\n";
  writeHwTicks(out, axis);
  out << "<rect x=\"" << px(kLeft) << "\" y=\"" << px(kTop) << "\" width=\"" << px(kRight - kLeft)
      << "\" height=\"" << px(kBottom - kTop) << "\" fill=\"none\" stroke=\"#333\"/>\n";
  // The 1 keeps an empty list from dividing by zero.
  const double spacing =
      (kRight - kLeft) / static_cast<double>(std::max<std::size_t>(1, culverts.size()));
  // Marks shrink as they crowd: 100 culverts are 6.4 apart and get 2.56; 10 are 64 apart and are
  // held to 4.5; 1000 are 0.64 apart and are held to 1.6, so they overlap.
  const double r = std::clamp(spacing * 0.4, 1.6, 4.5);
  const auto xOf = [&](std::size_t i) { return kLeft + (static_cast<double>(i) + 0.5) * spacing; };
  if (allowedHwOverD) {
    writeAllowedLine(out, axis, *allowedHwOverD);
  }
  // The failing marks last, over any they crowd.
  for (const bool failing : {false, true}) {
    // Both passes walk the whole list, so i stays the culvert's place in the order and its x does
    // not depend on the pass.
    for (std::size_t i = 0; i < culverts.size(); ++i) {
      if ((culverts[i].status == ScreeningStatus::Fail) == failing) {
        writeMark(out, culverts[i], xOf(i), axis.position(culverts[i].hwOverD, kBottom, kTop), r);
      }
    }
  }
  // With no culverts, size() - 1 would wrap around to a huge index.
  if (!culverts.empty()) {
    writeRankAxis(out, culverts.size(), xOf(0), xOf(culverts.size() - 1));
  }
  writeLegend(out, allowedHwOverD.has_value());
  out << "</svg>";
}

}  // namespace culverts
