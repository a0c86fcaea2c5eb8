/*
 * Turns SVG text into a plain element tree with libxml2, then reads a chart out of the root's
 * direct children. Meaning comes from the order of drawing: a tick, a legend entry or a design
 * flow is recognised by the element just before its text, and the rated marks by following the
 * curve. The axes must be read first, since every later step that turns a place into a value goes
 * through their ticks. The legend comes before the curve because its marks decide which control a
 * point has.
 */
#include "svg_chart.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace culverts::testing_support {

namespace {

std::string xmlString(const xmlChar* text) {
  // A null pointer becomes an empty string, since std::string cannot be built from one. The cast
  // is needed because libxml2 keeps its text as unsigned bytes.
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Text the parser allocated for us.
std::string ownedText(xmlChar* text) {
  // Copied before the buffer is released. This takes ownership, so it must not be given strings
  // that belong to the tree, such as a node's name.
  std::string result = xmlString(text);
  xmlFree(text);
  return result;
}

// Copies a node and all below it by recursion. The result holds no pointer into the parser's tree,
// so it can outlive the document. The node must not be null.
XmlElement copyElement(xmlNode* node) {
  XmlElement element;
  element.name = xmlString(node->name);
  if (node->ns != nullptr) {
    element.namespaceUri = xmlString(node->ns->href);
  }
  for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
    // An attribute node begins with the same fields as any node, which is why libxml2 accepts it
    // here after the cast. The content comes back newly allocated, hence ownedText.
    element.attributes.emplace(xmlString(attribute->name),
                               ownedText(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute))));
  }
  element.text = ownedText(xmlNodeGetContent(node));
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    // Text nodes and comments are left out, so line breaks between elements do not count: items[i
    // - 1] is the element drawn before items[i], as the chart readers need.
    if (child->type == XML_ELEMENT_NODE) {
      element.children.push_back(copyElement(child));
    }
  }
  return element;
}

// The numbers of a list such as a polyline's points or a path's data, whatever separates them.
std::vector<double> numbersIn(std::string_view text) {
  // Where no number starts, one character is skipped and the reading tried again. "M10,20L30,40Z"
  // fails at M, reads 10, fails at the comma, reads 20, and so on to give 10, 20, 30, 40.
  std::vector<double> numbers;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at < end) {
    double value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error == std::errc()) {
      numbers.push_back(value);
      at = next;
    } else {
      ++at;
    }
  }
  return numbers;
}

// What tells the legend's marks apart.
std::string lookOf(const XmlElement& mark) {
  // The position is left out on purpose, so that a mark on the chart compares equal to its sample
  // in the legend. Attributes the element lacks count as empty text.
  return mark.name + " fill=" + mark.attribute("fill") + " r=" + mark.attribute("r") +
         " size=" + mark.attribute("width") + "x" + mark.attribute("height");
}

// The centre of a circle, a rectangle or a closed path.
std::optional<std::pair<double, double>> centreOf(const XmlElement& mark) {
  if (mark.name == "circle") {
    return std::pair{mark.number("cx"), mark.number("cy")};
  }
  if (mark.name == "rect") {
    return std::pair{mark.number("x") + mark.number("width") / 2,
                     mark.number("y") + mark.number("height") / 2};
  }
  // A path's centre is the middle of the box around its points, which holds for data made of
  // absolute x,y pairs. "M10,4L14,8L10,12L6,8Z" spans 6 to 14 and 4 to 12, so its centre is 10, 8.
  const std::vector<double> numbers = numbersIn(mark.attribute("d"));
  // Also guards the reads of numbers[0] and numbers[1] below: an empty list or an unpaired number
  // gives no centre.
  if (mark.name != "path" || numbers.empty() || numbers.size() % 2 != 0) {
    return std::nullopt;
  }
  double left = numbers[0], right = numbers[0], top = numbers[1], bottom = numbers[1];
  for (std::size_t i = 0; i < numbers.size(); i += 2) {
    left = std::min(left, numbers[i]);
    right = std::max(right, numbers[i]);
    top = std::min(top, numbers[i + 1]);
    bottom = std::max(bottom, numbers[i + 1]);
  }
  return std::pair{(left + right) / 2, (top + bottom) / 2};
}

using Items = std::vector<XmlElement>;

std::optional<std::size_t> findText(const Items& items, std::string_view text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == "text" && items[i].text == text) {
      return i;
    }
  }
  return std::nullopt;
}

// A tick is a mark and the number under or beside it: the mark is a line across the axis.
void readAxes(const Items& items, SvgChart& chart) {
  // Starts at 1 because each text is judged together with the element before it.
  for (std::size_t i = 1; i < items.size(); ++i) {
    const XmlElement& mark = items[i - 1];
    const std::optional<double> value = numberOf(items[i].text);
    // The whole text must be a number, so a line followed by words, such as a design flow's "Q 150
    // cfs", is not taken for a tick.
    if (items[i].name != "text" || !value || mark.name != "line") {
      continue;
    }
    // A vertical mark crosses the flow axis and a horizontal one the elevation axis. The ends are
    // compared as text, so they must be written alike; a slanted line gives no tick.
    if (mark.attribute("x1") == mark.attribute("x2")) {
      chart.flow.ticks.push_back({items[i].text, *value, mark.number("x1")});
    } else if (mark.attribute("y1") == mark.attribute("y2")) {
      chart.elevation.ticks.push_back({items[i].text, *value, mark.number("y1")});
    }
  }
}

// The looks of the legend's marks, each the element just before its words.
struct Legend {
  std::optional<std::string> inlet;
  std::optional<std::string> outlet;
  std::optional<std::string> design;
};

Legend readLegend(const Items& items) {
  // Gives nothing when the words are missing or are the first element, with no mark before them.
  // The words must match the drawn text exactly, double blanks included.
  const auto markBefore = [&](std::string_view words) -> std::optional<std::string> {
    const std::optional<std::size_t> at = findText(items, words);
    if (!at || *at == 0) {
      return std::nullopt;
    }
    return lookOf(items[*at - 1]);
  };
  return {markBefore("IC  inlet control"), markBefore("OC  outlet control"),
          markBefore("design flow and its headwater")};
}

ChartPoint valuesAt(const SvgChart& chart, double x, double y) {
  return {chart.flow.valueAt(x), chart.elevation.valueAt(y)};
}

// The line through the rated points (or the lines, one after another), then their marks right
// after it; then the design marks.
void readCurve(const Items& items, const Legend& legend, SvgChart& chart) {
  std::size_t at = 0;
  // The first polyline in the picture is taken for the curve. Without one, hasCurve stays false
  // and neither rated points nor design marks are read.
  while (at < items.size() && items[at].name != "polyline") {
    ++at;
  }
  if (at == items.size()) {
    return;
  }
  chart.hasCurve = true;
  for (; at < items.size() && items[at].name == "polyline"; ++at) {
    ChartLine line{items[at].attribute("stroke"), items[at].attribute("stroke-dasharray"), {}};
    const std::vector<double> numbers = numbersIn(items[at].attribute("points"));
    // Coordinates go in pairs; a number left over at the end is dropped.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
      line.points.push_back(valuesAt(chart, numbers[i], numbers[i + 1]));
    }
    chart.lines.push_back(std::move(line));
  }
  // There is a first line here, as the loop above began on a polyline.
  chart.curve = chart.lines.front().points;
  --at;  // the last line: its marks follow it
  // Without two different looks no mark could be given its control, so the reading stops here and
  // the design marks stay unread too.
  if (!legend.inlet || !legend.outlet || *legend.inlet == *legend.outlet) {
    chart.problems.push_back("the legend does not show two marks for the controls apart");
    return;
  }
  for (++at; at < items.size(); ++at) {
    const std::string look = lookOf(items[at]);
    // The first element that looks like neither control ends the run of rated marks. The search
    // for design marks goes on from that same element, so it is not skipped.
    if (look != *legend.inlet && look != *legend.outlet) {
      break;
    }
    const auto [x, y] = *centreOf(items[at]);
    const FlowControl control = look == *legend.inlet ? FlowControl::Inlet : FlowControl::Outlet;
    chart.points.push_back({control, valuesAt(chart, x, y)});
  }
  // Searches to the end of the picture, with other elements allowed between the marks. The legend
  // must therefore be drawn before the curve, or its own sample would count as a design.
  for (; legend.design && at < items.size(); ++at) {
    if (lookOf(items[at]) == *legend.design) {
      if (const auto centre = centreOf(items[at])) {
        chart.designs.push_back(valuesAt(chart, centre->first, centre->second));
      } else {
        chart.problems.push_back("a design mark without a centre");
      }
    }
  }
}

void readDesignFlows(const Items& items, SvgChart& chart) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& text = items[i].text;
    if (items[i].name != "text" || !text.starts_with("Q ") || !text.ends_with(" cfs")) {
      continue;
    }
    DesignFlow flow{text, items[i].attribute("fill"), std::nullopt};
    const XmlElement* line = i > 0 ? &items[i - 1] : nullptr;
    // The line belongs to the label only if it is vertical and of the label's colour. Otherwise
    // lineFlow stays empty, and the label is still recorded.
    if (line && line->name == "line" && line->attribute("stroke") == flow.colour &&
        line->attribute("x1") == line->attribute("x2")) {
      flow.lineFlow = chart.flow.valueAt(line->number("x1"));
    }
    chart.designFlows.push_back(flow);
  }
}

// "50 cfs": a number and the unit, nothing before them.
void readPointLabels(const Items& items, SvgChart& chart) {
  for (const XmlElement& item : items) {
    const std::string& text = item.text;
    // The last four characters are " cfs", and ends_with is tested first so that the subtraction
    // cannot wrap around. "50 cfs" leaves "50", a number; "Q 50 cfs" leaves "Q 50", which is none,
    // so design flow labels stay out.
    if (item.name == "text" && text.ends_with(" cfs") &&
        numberOf(std::string_view(text).substr(0, text.size() - 4))) {
      chart.pointLabels.push_back({text, item.attribute("fill"), item.number("x"), item.number("y"),
                                   item.attribute("text-anchor") == "end"});
    }
  }
}

void readFrame(const Items& items, SvgChart& chart) {
  for (const XmlElement& item : items) {
    // The first unfilled rectangle is the frame; filled ones are passed over. Its right and bottom
    // edges are worked out from its corner and its size.
    if (item.name == "rect" && item.attribute("fill") == "none") {
      chart.frame =
          Frame{item.number("x"), item.number("y"), item.number("x") + item.number("width"),
                item.number("y") + item.number("height")};
      return;
    }
  }
}

// "inlet crown 103.00", "tailwater 0.00 (below)": a level's name and elevation, and the edge of
// the chart it is named at when it lies beyond it.
bool isLevelLabel(std::string_view text) {
  // Each name ends in a blank, so what follows it must be the elevation alone. "outlet crown 94.00
  // (below)" leaves "94.00 (below)", then "94.00", which is a number.
  for (const std::string_view name : {"inlet crown ", "outlet crown ", "tailwater ", "road "}) {
    if (text.starts_with(name)) {
      std::string_view elevation = text.substr(name.size());
      for (const std::string_view edge : {" (below)", " (above)"}) {
        if (elevation.ends_with(edge)) {
          elevation.remove_suffix(edge.size());
        }
      }
      return numberOf(elevation).has_value();
    }
  }
  return false;
}

// The labelled levels, and the lines of their colours that go across the whole chart.
void readLevels(const Items& items, SvgChart& chart) {
  const XmlElement* frame = nullptr;
  // All labels are gathered before any line is looked at, so a line may be drawn before the label
  // that gives its colour its meaning.
  for (const XmlElement& item : items) {
    if (item.name == "text" && isLevelLabel(item.text)) {
      chart.levelLabels.push_back({item.text, item.attribute("fill"), item.number("y")});
    }
    if (!frame && item.name == "rect" && item.attribute("fill") == "none") {
      frame = &item;
    }
  }
  if (!frame) {
    return;
  }
  const double left = frame->number("x");
  const double right = left + frame->number("width");
  for (const XmlElement& item : items) {
    // The right edge is a sum of two doubles, so the ends are not compared exactly. With places
    // given to 0.01, a tolerance of 0.005 absorbs that rounding and still tells neighbouring
    // places apart.
    const bool across = item.name == "line" && item.attribute("y1") == item.attribute("y2") &&
                        std::abs(item.number("x1") - left) < 0.005 &&
                        std::abs(item.number("x2") - right) < 0.005;
    for (const LevelLabel& label : chart.levelLabels) {
      if (across && item.attribute("stroke") == label.colour) {
        chart.levelLines.push_back({label.colour, chart.elevation.valueAt(item.number("y1"))});
        // Two levels may share a colour; stopping at the first match records the line once.
        break;
      }
    }
  }
}

// A fault's report under the chart, or the reason in a chart with no rows: its first line and the
// lines of the same colour right after it.
void readNote(const Items& items, SvgChart& chart) {
  std::optional<std::size_t> at;
  for (std::size_t i = 0; i < items.size() && !at; ++i) {
    if (items[i].name == "text" && (items[i].text.starts_with("The rating stopped") ||
                                    items[i].text.starts_with("The table stopped"))) {
      at = i;
    }
  }
  if (!at) {
    at = findText(items, "No headwater could be rated.");
    if (!at) {
      at = findText(items, "No flow could be rated.");
    }
    if (!at) {
      return;
    }
    // Steps past the heading, so the note holds only the lines after it.
    ++*at;
  }
  // The heading may have been the last element. Then there is no colour to read, the loop below
  // does not run, and the note stays empty.
  const std::string colour = *at < items.size() ? items[*at].attribute("fill") : "";
  for (std::size_t i = *at;
       i < items.size() && items[i].name == "text" && items[i].attribute("fill") == colour; ++i) {
    chart.note.push_back(items[i].text);
  }
}

}  // namespace

std::string XmlElement::attribute(std::string_view attributeName) const {
  // The map's transparent comparison lets it be searched with a string_view, without building a
  // string.
  const auto found = attributes.find(attributeName);
  return found == attributes.end() ? std::string() : found->second;
}

double XmlElement::number(std::string_view attributeName) const {
  // NaN makes each comparison with a tolerance false, so a line that lacks x1 or x2 is never taken
  // to cross the chart.
  return numberOf(attribute(attributeName)).value_or(std::numeric_limits<double>::quiet_NaN());
}

ParsedXml parseXml(std::string_view text) {
  // Nothing from the network, and no report printed: the picture must stand on its own, and a
  // failure says what the parser found.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  // The pointer frees the tree on both ways out.
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), "picture.svg", nullptr, options),
      &xmlFreeDoc);
  ParsedXml parsed;
  if (!document) {
    const xmlError* error = xmlGetLastError();
    parsed.error = error != nullptr && error->message != nullptr ? error->message : "no document";
    return parsed;
  }
  // Copied while the tree still exists; it is freed when this function returns.
  parsed.root = copyElement(xmlDocGetRootElement(document.get()));
  return parsed;
}

std::optional<double> numberOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must reach the end of the text: "50 cfs" stops at the blank and gives nothing. A
  // leading blank or plus sign fails as well, as std::from_chars accepts neither.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

double ChartAxis::valueAt(double position) const {
  // One tick fixes a place but no scale, so at least two are needed.
  if (ticks.size() < 2) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const Tick& first = ticks.front();
  const Tick& last = ticks.back();
  // A straight line through the outer ticks, which also extends beyond them. With 0 at x 60 and
  // 160 at x 700, x 380 is a fraction of 0.5 and reads as 80. On the elevation axis, where y falls
  // as the value rises, both differences change sign and the fraction is the same.
  const double fraction = (position - first.position) / (last.position - first.position);
  const double length = last.value - first.value;
  if (std::isfinite(length)) {
    return first.value + fraction * length;
  }
  // Halves: an axis from -1.5e308 to 1.5e308 is wider than the largest double. Not everywhere:
  // halving rounds away the spacing of the smallest doubles.
  return 2 * (first.value / 2 + fraction * (last.value / 2 - first.value / 2));
}

double ChartAxis::positionOf(double value) const {
  if (ticks.size() < 2) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const Tick& first = ticks.front();
  const Tick& last = ticks.back();
  // Halving keeps the differences from overflowing, and the factor cancels out in the quotient: on
  // an axis from 0 to 160, the value 40 gives 20 / 80 = 0.25.
  const double fraction = (value / 2 - first.value / 2) / (last.value / 2 - first.value / 2);
  return first.position + fraction * (last.position - first.position);
}

double ChartAxis::resolution() const {
  if (ticks.size() < 2) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double first = ticks.front().value;
  const double last = ticks.back().value;
  const double length =
      std::isfinite(last - first) ? std::abs(last - first) : 2 * std::abs(last / 2 - first / 2);
  // Value per picture unit, without a sign because y runs against the elevation. An axis of 160
  // drawn 640 units long gives 0.25, and so a resolution of 0.005.
  const double perUnit = length / std::abs(ticks.back().position - ticks.front().position);
  // A place rounded to 0.01, read against ends rounded to 0.01; and never finer than the doubles
  // themselves, as on an axis a few of the smallest doubles long.
  const double largest = std::max(std::abs(first), std::abs(last));
  // The gap from the larger end to the next double above it.
  const double spacing = std::nextafter(largest, std::numeric_limits<double>::infinity()) - largest;
  return std::max(0.02 * perUnit, spacing);
}

std::vector<std::string> ChartAxis::labels() const {
  std::vector<std::string> result;
  for (const Tick& tick : ticks) {
    result.push_back(tick.label);
  }
  return result;
}

SvgChart readChart(const XmlElement& picture) {
  SvgChart chart;
  // Only direct children are read; text or marks nested inside another element would not be seen
  // as parts of the chart.
  const Items& items = picture.children;
  for (const XmlElement& item : items) {
    if (item.name == "title") {
      chart.title = item.text;
    } else if (item.name == "text") {
      chart.texts.push_back(item.text);
    }
  }
  readAxes(items, chart);
  const Legend legend = readLegend(items);
  chart.legendHasDesign = legend.design.has_value();
  readCurve(items, legend, chart);
  readDesignFlows(items, chart);
  readPointLabels(items, chart);
  readFrame(items, chart);
  readLevels(items, chart);
  readNote(items, chart);
  return chart;
}

}  // namespace culverts::testing_support
