/*
 * Draws the parts of an SVG chart of headwater elevation against flow: opening, frame, ticks,
 * level lines, markers and notes. levelledAxis settles the elevation range, and the parts that
 * plot values ask a Chart to turn them into positions. SVG paints in the order of writing, so a
 * frame with a solid fill has to come before the ticks and lines inside it. Heights grow downward,
 * so a larger y is lower in the picture. No state is kept between calls.
 */
#include "output/svg_chart_parts.h"

#include "output/markup_text.h"
#include "text/number_text.h"

namespace culverts::svg_chart {

namespace {

constexpr double kSideLabelX = 558;
constexpr double kSideLabelGap = 13;  // between two side labels, so they never overlap
constexpr double kNoteLineGap = 15;
constexpr std::size_t kNoteColumns = 100;  // about the width of the picture at 12 units a letter
constexpr std::size_t kNoteLines = 3;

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
  // The first pass pushes crowded labels down, the second pulls them up from the bottom edge. With
  // the bottom at 200, labels at 190, 195 and 198 become 190, 203 and 216, then 174, 187 and 200.
  // Each label is compared with its neighbour alone, so the sort must come first; being stable, it
  // keeps equal levels in the order given.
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
  // A level off the axis is labelled at the edge it lies beyond, with its true elevation: on an
  // axis from 100 to 110, a level of 95 goes to the bottom, marked "(below)".
  if (!label.onChart) {
    const bool below = line.elevation < chart.elevation.low;
    label.lineY = below ? chart.bottom() : chart.top();
    label.text += below ? " (below)" : " (above)";
  }
  label.y = label.lineY;
  return label;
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

}  // namespace

SvgUnits px(double value) {
  return SvgUnits{value};
}

PlotAxis levelledAxis(const Span& data, double rise, const std::vector<LevelLine>& lines) {
  // The largest of the data's range, the rise and 1 sets how far a level may lie from the data and
  // still stretch the axis. For data from 100 to 104 and a rise of 3 it is 4, so a level at 107
  // counts and one at 109 does not. The test uses data, not the growing span, so one level cannot
  // bring in the next and their order does not matter.
  const double near = std::max({data.most - data.least, rise, 1.0});
  Span span = data;
  for (const LevelLine& line : lines) {
    if (line.elevation >= data.least - near && line.elevation <= data.most + near) {
      span.take(line.elevation);
    }
  }
  return span.axis();
}

// The text is escaped but the attributes are not, so they must come as finished markup.
void writeText(std::ostream& out, double x, double y, std::string_view text,
               std::string_view attributes) {
  out << "<text x=\"" << px(x) << "\" y=\"" << px(y) << '"';
  if (!attributes.empty()) {
    out << ' ' << attributes;
  }
  out << '>';
  writeXmlText(out, text);
  out << "</text>\n";
}

void writeLine(std::ostream& out, double x1, double y1, double x2, double y2,
               std::string_view colour, double width, std::string_view dash) {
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
  // Taking 4 off both coordinates centres the 8-unit square on the point.
  out << "<rect x=\"" << px(x - 4) << "\" y=\"" << px(y - 4)
      << "\" width=\"8\" height=\"8\" fill=\"" << kOutletColour << "\"/>\n";
}

// The svg element is left open for the parts that follow, and the caller must close it. The title
// goes out as markup, while the id is escaped. The viewBox matches the width and height, so the
// parts' units are the picture's own.
void writeOpening(std::ostream& out, std::string_view title, std::string_view id, long long top,
                  const Layout& layout) {
  const std::string width = integerText(kSvgPictureWidth);
  const std::string height = integerText(layout.height);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" x=\"0\" y=\"" << integerText(top)
      << "\" width=\"" << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << ' '
      << height << "\" style=\"" << (layout.ownFont ? "font-family: sans-serif; " : "")
      << "font-size: 11px\">\n<title>" << title;
  writeXmlText(out, id);
  out << "</title>\n<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"white\"/>\n";
}

void writeFrame(std::ostream& out, const Layout& layout, std::string_view fill) {
  out << "<rect x=\"" << px(kPlotLeft) << "\" y=\"" << px(layout.plotTop) << "\" width=\""
      << px(kPlotRight - kPlotLeft) << "\" height=\"" << px(layout.plotBottom - layout.plotTop)
      << "\" fill=\"" << fill << "\" stroke=\"#333\"/>\n";
}

void writeFlowTicks(std::ostream& out, const Chart& chart) {
  // Both ends of the axis get a tick, so 5 intervals make 6.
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

void writeLevelLines(std::ostream& out, const Chart& chart, const std::vector<LevelLine>& lines) {
  std::vector<SideLabel> labels;
  for (const LevelLine& line : lines) {
    labels.push_back(sideLabel(chart, line));
    if (labels.back().onChart) {
      const double y = labels.back().lineY;
      writeLine(out, kPlotLeft, y, kPlotRight, y, line.colour, line.width, line.dash);
    }
  }
  // Every label must be gathered before this, since they are moved against one another. The level
  // lines keep their true height; a thin leader then slants from the plot's edge to wherever the
  // label ended up.
  spreadSideLabels(labels, chart.bottom());
  for (const SideLabel& label : labels) {
    if (label.onChart) {
      writeLine(out, kPlotRight, label.lineY, kSideLabelX - 3, label.y, label.colour, 0.8);
    }
    writeText(out, kSideLabelX, label.y + 4, label.text,
              "fill=\"" + std::string(label.colour) + '"');
  }
}

void writeNote(std::ostream& out, double x, double y, std::string_view text,
               std::string_view anchor) {
  const std::string attributes = "text-anchor=\"" + std::string(anchor) +
                                 "\" font-size=\"12\" fill=\"" + std::string(kFaultColour) + '"';
  // Each line goes 15 units below the last: a note of three lines starting at 40 has them at 40,
  // 55 and 70.
  for (const std::string& line : wrapText(text, kNoteColumns, kNoteLines)) {
    writeText(out, x, y, line, attributes);
    y += kNoteLineGap;
  }
}

}  // namespace culverts::svg_chart
