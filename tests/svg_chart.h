#pragma once

// A culvert's svg picture read back through a real XML parser, the way a reader of the chart reads
// it: each axis as its ticks (the value a label says and where its mark stands), the rated points
// and the design marks as values on those axes, the labelled levels, and the text. Nothing here
// knows where the writer puts things: a point's values come from the ticks the picture draws.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/control_flows.h"

namespace culverts::testing_support {

// An element of a parsed document, copied out of the parser's tree.
struct XmlElement {
  std::string name;
  std::string namespaceUri;
  std::map<std::string, std::string, std::less<>> attributes;
  std::string text;                  // the text of the element and of everything in it
  std::vector<XmlElement> children;  // the elements in it, in document order

  // The attribute's value; empty when it has none.
  std::string attribute(std::string_view attributeName) const;
  // The attribute read as a number; NaN when it is missing or not one number.
  double number(std::string_view attributeName) const;
};

// The root element, or the parser's report when the text is not well-formed XML.
struct ParsedXml {
  std::optional<XmlElement> root;
  std::string error;
};
ParsedXml parseXml(std::string_view text);

// The whole text as one number (std::from_chars), if it is one.
std::optional<double> numberOf(std::string_view text);

struct Tick {
  std::string label;
  double value = 0;     // what the label says
  double position = 0;  // where its mark stands: x on the flow axis, y on the elevation axis
};

struct ChartAxis {
  std::vector<Tick> ticks;  // in the order drawn

  // The value at a place along the axis, between its first and its last tick.
  double valueAt(double position) const;
  // The place of a value along the axis, the other way.
  double positionOf(double value) const;
  // How far a drawn value may lie from the true one: the writer gives places to 0.01 units.
  double resolution() const;
  std::vector<std::string> labels() const;
};

// A place on the chart, as values.
struct ChartPoint {
  double flow = 0;       // cfs
  double elevation = 0;  // ft
};

struct RatedPoint {
  FlowControl control = FlowControl::Inlet;  // by which of the legend's two marks it has
  ChartPoint at;
};

// A labelled level: the crowns, the tailwater, the road.
struct LevelLabel {
  std::string text;    // "tailwater 100.00", "outlet crown 94.00 (below)"
  std::string colour;  // of the label, and of its line
  double y = 0;        // where the label stands, to tell whether two labels overlap
};

// A horizontal line across the whole chart, other than the grid.
struct LevelLine {
  std::string colour;
  double elevation = 0;
};

// A design flow's label and the vertical line it names.
struct DesignFlow {
  std::string label;  // "Q 150 cfs"
  std::string colour;
  std::optional<double> lineFlow;  // where the line before the label stands, as a flow
};

// A design point's name beside its mark, in the report's picture: "50 cfs".
struct PointLabel {
  std::string text;
  std::string colour;
  double x = 0;  // where the text is anchored
  double baseline = 0;
  bool endsAtX = false;  // anchored at its end
};

// The chart's frame, in picture units.
struct Frame {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// A line through points of the chart: the rated points, or one control's headwaters.
struct ChartLine {
  std::string colour;
  std::string dash;  // empty for a solid line
  std::vector<ChartPoint> points;
};

struct SvgChart {
  std::string title;               // the <title>
  std::vector<std::string> texts;  // every <text>, in the order drawn
  ChartAxis flow;
  ChartAxis elevation;
  bool hasCurve = false;
  std::vector<ChartPoint> curve;  // the points of the line through the rated points
  // Every line of points, the first the curve; a performance curve has one for each control.
  std::vector<ChartLine> lines;
  std::vector<RatedPoint> points;   // the marks after the lines, in the order drawn
  bool legendHasDesign = false;     // the legend's third entry
  std::vector<ChartPoint> designs;  // the design marks, in the order drawn
  std::vector<DesignFlow> designFlows;
  std::vector<PointLabel> pointLabels;
  std::optional<Frame> frame;
  std::vector<LevelLabel> levelLabels;  // from the top down
  std::vector<LevelLine> levelLines;
  // The lines of the note under the chart or in it (a fault, or a table with no rows); a
  // performance curve's "The table stopped ..." or "No flow could be rated." as well.
  std::vector<std::string> note;
  // What could not be read as the chart it should be: a mark like neither of the legend's, a
  // number that is not one.
  std::vector<std::string> problems;
};

// Reads one culvert's picture, the <svg> element writeSvgPicture writes.
SvgChart readChart(const XmlElement& picture);

}  // namespace culverts::testing_support
