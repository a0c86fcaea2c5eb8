#include "output/svg_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "output/markup_text.h"
#include "svg_cases.h"
#include "svg_chart.h"

namespace culverts {
namespace {

using testing_support::ChartPoint;
using testing_support::levelCulvert;
using testing_support::numberOf;
using testing_support::ParsedXml;
using testing_support::parseXml;
using testing_support::readChart;
using testing_support::SvgCase;
using testing_support::svgCases;
using testing_support::SvgChart;
using testing_support::XmlElement;

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";

std::string xmlText(std::string_view text) {
  std::ostringstream out;
  writeXmlText(out, text);
  return out.str();
}

std::string pictureOf(std::string_view id, const CulvertInput& input,
                      const DesignMarks& marks = {}) {
  std::ostringstream out;
  writeSvgPicture(out, id, computeRating(input), marks);
  return out.str();
}

SvgCase svgCase(std::string_view name) {
  for (const SvgCase& svgCase : svgCases()) {
    if (svgCase.name == name) {
      return svgCase;
    }
  }
  ADD_FAILURE() << "no svg case " << name;
  return {};
}

// The document parsed by a real XML parser; text that is not well-formed fails the test.
XmlElement parsed(const std::string& svg) {
  const ParsedXml document = parseXml(svg);
  if (!document.root) {
    ADD_FAILURE() << "not well-formed XML (" << document.error << "):\n" << svg;
    return {};
  }
  EXPECT_EQ(document.root->name, "svg");
  EXPECT_EQ(document.root->namespaceUri, kSvgNamespace);
  return *document.root;
}

SvgChart chartOf(const std::string& svg) {
  SvgChart chart = readChart(parsed(svg));
  EXPECT_EQ(chart.problems, std::vector<std::string>());
  return chart;
}

SvgChart chartOfCase(std::string_view caseName) {
  const SvgCase sample = svgCase(caseName);
  return chartOf(pictureOf(sample.id, sample.input, sample.marks));
}

// The controls of the marks in the order drawn: I for inlet, O for outlet.
std::string controlsOf(const SvgChart& chart) {
  std::string controls;
  for (const auto& point : chart.points) {
    controls += point.control == FlowControl::Inlet ? 'I' : 'O';
  }
  return controls;
}

bool shows(const SvgChart& chart, std::string_view text) {
  return std::find(chart.texts.begin(), chart.texts.end(), text) != chart.texts.end();
}

// The level's value in its label: "tailwater 0.00 (below)" holds 0.
double labelValue(const std::string& label) {
  const std::size_t end = label.find(" (");
  const std::string head = label.substr(0, end);
  return numberOf(head.substr(head.rfind(' ') + 1)).value_or(-1);
}

// Escapes markup and shows what xml cannot hold.
TEST(XmlText, EscapesMarkup) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"C-17", "C-17"},
      {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
      {"tab\tline\nnul" + std::string(1, '\0') + "del\x7f", "tab\\x09line\\x0Anul\\x00del\\x7F"},
      {"Br\xC3\xBC"
       "cke \xE2\x80\x94 \xF0\x9F\x8C\x8A",
       "Br\xC3\xBC"
       "cke \xE2\x80\x94 \xF0\x9F\x8C\x8A"},
      {"\xC3(", "\\xC3("},                           // a lead byte without its continuation
      {"\x80x", "\\x80x"},                           // a stray continuation byte
      {"\xE2\x82", "\\xE2\\x82"},                    // cut off at the end
      {"\xC0\xAF", "\\xC0\\xAF"},                    // overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},           // U+FFFE, not an XML character
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},              // U+FFFD is a character like any
      // Direction controls, which would turn the text around them, and a C1 control.
      {"a\xE2\x80\xAE"
       "b\xE2\x80\xAC",
       "a\\xE2\\x80\\xAE"
       "b\\xE2\\x80\\xAC"},  // U+202E, U+202C
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAD", "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAD"},
      {"\xE2\x81\xA6\xE2\x81\xA9", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},  // U+2066, U+2069
      {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xD8\\x9C"},
      {"\xC2\x85", "\\xC2\\x85"},  // U+0085, a C1 control
      // Their neighbours are characters like any.
      {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B\xC2\xA0",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B\xC2\xA0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xmlText(c.text), c.expected) << c.text;
    // Whatever the bytes, a real parser takes what is written as text.
    const ParsedXml element = parseXml("<t>" + xmlText(c.text) + "</t>");
    EXPECT_TRUE(element.root) << c.text << ": " << element.error;
  }
}

// The title and the heading name the culvert by its id, read back by the parser as it was given:
// markup, an escape sequence, bytes that are not UTF-8 and a direction control (which would read
// the rest of the heading right to left) shown as text.
TEST(SvgPicture, TitleEscaped) {
  const struct {
    std::string id;
    std::string shown;
  } cases[] = {
      {"<C&1>\x1b[2J", "<C&1>\\x1B[2J"},
      {"long\xE2\x80\xAE", "long\\xE2\\x80\\xAE"},
      {"Mill Creek & 5th <C-17>", "Mill Creek & 5th <C-17>"},
      {"C-0 \x1b[31m\xff\xfe", "C-0 \\x1B[31m\\xFF\\xFE"},
  };
  for (const auto& c : cases) {
    const SvgChart chart = chartOf(pictureOf(c.id, levelCulvert()));
    EXPECT_EQ(chart.title, "Rating curve of culvert " + c.shown);
    ASSERT_FALSE(chart.texts.empty());
    EXPECT_EQ(chart.texts.front(), "Culvert " + c.shown + ": 36 in diameter, 100 ft long");
  }
}

// Both axes are named, and their ticks are round values that take in every rated point: flows
// from 0 (or to 0, for negative flows), elevations around the headwaters and the levels near them.
TEST(SvgPicture, AxesAndTicks) {
  using Labels = std::vector<std::string>;
  const struct {
    const char* name;
    Labels flows;
    Labels elevations;
  } cases[] = {
      {"level",
       {"0", "20", "40", "60", "80", "100", "120", "140", "160"},
       {"95", "100", "105", "110", "115", "120"}},
      {"sloped",
       {"0", "10", "20", "30", "40", "50"},
       {"96", "98", "100", "102", "104", "106", "108", "110"}},
      {"faulted",
       {"0", "2", "4", "6", "8", "10", "12", "14", "16"},
       {"101.8", "102.0", "102.2", "102.4", "102.6", "102.8", "103.0", "103.2"}},
      {"faulted-at-start",
       {"0", "0.2", "0.4", "0.6", "0.8", "1.0"},
       {"53.8", "54.0", "54.2", "54.4", "54.6", "54.8", "55.0", "55.2"}},
      {"design",
       {"0", "20", "40", "60", "80", "100", "120", "140", "160"},
       {"95", "100", "105", "110", "115", "120", "125", "130"}},
      {"negative-flow",
       {"-160", "-140", "-120", "-100", "-80", "-60", "-40", "-20", "0"},
       {"95", "100", "105", "110", "115", "120"}},
      {"huge",
       {"0", "2e+154", "4e+154", "6e+154", "8e+154", "1e+155", "1.2e+155", "1.4e+155"},
       {"8e+306", "1e+307", "1.2e+307", "1.4e+307", "1.6e+307", "1.8e+307", "2e+307", "2.2e+307",
        "2.4e+307", "2.6e+307"}},
  };
  for (const auto& c : cases) {
    const SvgChart chart = chartOfCase(c.name);
    EXPECT_EQ(chart.flow.labels(), c.flows) << c.name;
    EXPECT_EQ(chart.elevation.labels(), c.elevations) << c.name;
    EXPECT_TRUE(shows(chart, "Flow (cfs)")) << c.name;
    EXPECT_TRUE(shows(chart, "Headwater elevation (ft)")) << c.name;
  }
}

// One mark a row, in the order rated, each where its flow and headwater are on the axes, with
// the legend's mark of its control; the line through them goes through the same places. Every
// culvert: no flow at all, one row, negative flows, elevations near the largest doubles.
TEST(SvgPicture, PointsAtTheirRows) {
  for (const SvgCase& sample : svgCases()) {
    const CulvertRating rating = computeRating(sample.input);
    const SvgChart chart = chartOf(pictureOf(sample.id, sample.input, sample.marks));
    if (rating.rows.empty()) {
      EXPECT_FALSE(chart.hasCurve) << sample.name;
      EXPECT_TRUE(chart.points.empty()) << sample.name;
      continue;
    }
    ASSERT_EQ(chart.points.size(), rating.rows.size()) << sample.name;
    ASSERT_EQ(chart.curve.size(), rating.rows.size()) << sample.name;
    const double flowError = chart.flow.resolution();
    const double elevationError = chart.elevation.resolution();
    for (std::size_t i = 0; i < rating.rows.size(); ++i) {
      const RatedHeadwater& row = rating.rows[i];
      const auto& point = chart.points[i];
      EXPECT_EQ(point.control, row.control) << sample.name << " row " << i;
      EXPECT_NEAR(point.at.flow, row.flowrate, flowError) << sample.name << " row " << i;
      EXPECT_NEAR(point.at.elevation, row.headwater, elevationError) << sample.name << " row " << i;
      EXPECT_NEAR(chart.curve[i].flow, row.flowrate, flowError) << sample.name << " row " << i;
      EXPECT_NEAR(chart.curve[i].elevation, row.headwater, elevationError)
          << sample.name << " row " << i;
    }
  }
}

// The marks tell the controls apart as the table does: the level culvert's first three rows are
// under outlet control, the rest under inlet control.
TEST(SvgPicture, ControlsApart) {
  const struct {
    const char* name;
    std::string controls;
  } cases[] = {
      {"level", "OOO" + std::string(13, 'I')},
      {"sloped", std::string(16, 'I')},
      {"no-tailwater", std::string(16, 'O')},
      {"faulted", std::string(9, 'I')},
      {"faulted-at-start", "I"},
      {"one-row", "O"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(controlsOf(chartOfCase(c.name)), c.controls) << c.name;
  }
}

// The reference levels, labelled from the top down with their elevations. A level far from the
// headwaters (a tailwater of 0 under a culvert at 50 ft) would squeeze the curve: it is named at
// the chart's edge, with no line.
TEST(SvgPicture, ReferenceLevels) {
  using Labels = std::vector<std::string>;
  const struct {
    const char* name;
    Labels labels;
  } cases[] = {
      {"level", {"inlet crown 103.00", "outlet crown 103.00", "tailwater 100.00"}},
      {"sloped", {"inlet crown 100.20", "outlet crown 98.50", "tailwater 97.00"}},
      {"no-tailwater", {"inlet crown 55.00", "outlet crown 54.00", "tailwater 0.00 (below)"}},
      {"negative-step",
       {"inlet crown 104.00", "outlet crown 94.00 (below)", "tailwater 0.00 (below)"}},
      {"faulted-at-start", {"inlet crown 55.00", "tailwater 55.00", "outlet crown 54.00"}},
      {"design", {"road 112.50", "inlet crown 103.00", "outlet crown 103.00", "tailwater 100.00"}},
  };
  for (const auto& c : cases) {
    Labels labels;
    for (const auto& label : chartOfCase(c.name).levelLabels) {
      labels.push_back(label.text);
    }
    EXPECT_EQ(labels, c.labels) << c.name;
  }
}

// Each level named on the chart has its line of its label's colour at its elevation; one named at
// an edge lies beyond the axis and has none. No two labels overlap, equal levels included.
TEST(SvgPicture, LevelLinesAtTheirLabels) {
  constexpr double kTextHeight = 11;  // the picture's font size
  for (const SvgCase& sample : svgCases()) {
    const SvgChart chart = chartOf(pictureOf(sample.id, sample.input, sample.marks));
    if (chart.elevation.ticks.empty()) {
      continue;
    }
    const double low = chart.elevation.ticks.front().value;
    const double high = chart.elevation.ticks.back().value;
    std::map<std::string, std::vector<double>> expectedLines;
    std::vector<double> labelPlaces;
    for (const auto& label : chart.levelLabels) {
      const double value = labelValue(label.text);
      labelPlaces.push_back(label.y);
      if (label.text.ends_with("(below)")) {
        EXPECT_LT(value, low) << sample.name << ": " << label.text;
      } else if (label.text.ends_with("(above)")) {
        EXPECT_GT(value, high) << sample.name << ": " << label.text;
      } else {
        EXPECT_TRUE(value >= low && value <= high) << sample.name << ": " << label.text;
        expectedLines[label.colour].push_back(value);
      }
    }
    std::map<std::string, std::vector<double>> lines;
    for (const auto& line : chart.levelLines) {
      lines[line.colour].push_back(line.elevation);
    }
    ASSERT_EQ(lines.size(), expectedLines.size()) << sample.name;
    for (auto& [colour, values] : expectedLines) {
      std::vector<double>& drawn = lines[colour];
      ASSERT_EQ(drawn.size(), values.size()) << sample.name << " " << colour;
      std::sort(values.begin(), values.end());
      std::sort(drawn.begin(), drawn.end());
      for (std::size_t i = 0; i < values.size(); ++i) {
        // Labels give two decimals: 98.5 + 1.7 shows as 100.20.
        EXPECT_NEAR(drawn[i], values[i], std::max(chart.elevation.resolution(), 0.005))
            << sample.name << " " << colour;
      }
    }
    std::sort(labelPlaces.begin(), labelPlaces.end());
    for (std::size_t i = 1; i < labelPlaces.size(); ++i) {
      EXPECT_GE(labelPlaces[i] - labelPlaces[i - 1], kTextHeight) << sample.name;
    }
  }
}

// Design flows: each a labelled line at its flow and a mark at its headwater, with the legend's
// third entry; and the road, labelled at its elevation. Nothing of them without a design.
TEST(SvgPicture, DesignAndRoad) {
  const struct {
    const char* name;
    std::vector<std::string> flowLabels;
    std::vector<ChartPoint> marks;
    std::optional<std::string> road;
  } cases[] = {
      {"design",
       {"Q 44.62 cfs", "Q 99.23 cfs", "Q 150 cfs"},
       {{44.62, 104}, {99.23, 110}, {150, 125.5}},
       "road 112.50"},
      {"huge-design",
       {"Q 1e+308 cfs", "Q -1e+308 cfs"},
       {{1e308, 1e308}, {-1e308, -1e308}},
       "road -1e+308"},
      {"level", {}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const SvgChart chart = chartOfCase(c.name);
    EXPECT_EQ(chart.legendHasDesign, !c.marks.empty()) << c.name;
    std::vector<std::string> labels;
    for (const auto& flow : chart.designFlows) {
      labels.push_back(flow.label);
    }
    EXPECT_EQ(labels, c.flowLabels) << c.name;
    ASSERT_EQ(chart.designFlows.size(), c.marks.size()) << c.name;
    ASSERT_EQ(chart.designs.size(), c.marks.size()) << c.name;
    for (std::size_t i = 0; i < c.marks.size(); ++i) {
      ASSERT_TRUE(chart.designFlows[i].lineFlow) << c.name << ": " << labels[i] << " has no line";
      EXPECT_NEAR(*chart.designFlows[i].lineFlow, c.marks[i].flow, chart.flow.resolution());
      EXPECT_NEAR(chart.designs[i].flow, c.marks[i].flow, chart.flow.resolution()) << c.name;
      EXPECT_NEAR(chart.designs[i].elevation, c.marks[i].elevation, chart.elevation.resolution())
          << c.name;
    }
    std::vector<std::string> roads;
    for (const auto& label : chart.levelLabels) {
      if (label.text.starts_with("road")) {
        roads.push_back(label.text);
      }
    }
    EXPECT_EQ(roads, c.road ? std::vector{*c.road} : std::vector<std::string>()) << c.name;
  }
}

// A fault keeps the rows rated before it and reports under them, wrapped to the picture's width;
// a table with no rows says so, with the fault.
TEST(SvgPicture, FaultReport) {
  const struct {
    const char* name;
    std::size_t rows;
    std::string report;
  } cases[] = {
      {"faulted", 9,
       "The rating stopped at headwater 101.875 ft: arithmetic fault: headwater 101.875 is below "
       "the centre of the inlet end 102 (square root of a negative number)"},
      {"faulted-at-start", 1,
       "The rating stopped at headwater 54.75 ft: arithmetic fault: headwater 54.75 is below the "
       "tailwater 55 (square root of a negative number)"},
      {"no-rows", 0, "arithmetic fault: diameter 0 gives no pipe section (division by zero)"},
      {"level", 16, ""},
  };
  for (const auto& c : cases) {
    const SvgChart chart = chartOfCase(c.name);
    EXPECT_EQ(chart.points.size(), c.rows) << c.name;
    EXPECT_EQ(chart.hasCurve, c.rows > 0) << c.name;
    EXPECT_EQ(shows(chart, "No headwater could be rated."), c.rows == 0) << c.name;
    std::string report;
    for (const std::string& line : chart.note) {
      report += (report.empty() ? "" : " ") + line;
      EXPECT_LE(line.size(), 100u) << c.name << ": " << line;
    }
    EXPECT_EQ(report, c.report) << c.name;
  }
}

void collectPlacingNumbers(const XmlElement& element,
                           std::vector<std::pair<std::string, double>>& numbers) {
  static const std::set<std::string, std::less<>> kPlacing = {
      "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "d", "points", "transform"};
  for (const auto& [name, value] : element.attributes) {
    if (!kPlacing.contains(name)) {
      continue;
    }
    // A rotation's angle places nothing; a NaN or an infinity is a word that is no number.
    std::string places = value.substr(0, value.find(" rotate("));
    if (places.starts_with("translate(")) {
      places = places.substr(10, places.find(')') - 10);
    }
    std::replace_if(
        places.begin(), places.end(),
        [](char c) { return std::string_view(",MLZ").find(c) != std::string_view::npos; }, ' ');
    std::istringstream text(places);
    for (std::string word; text >> word;) {
      numbers.emplace_back(name, numberOf(word).value_or(-1));
    }
  }
  for (const XmlElement& child : element.children) {
    collectPlacingNumbers(child, numbers);
  }
}

// Every number that places something lies inside the picture, whatever the culvert: no flow at
// all, one row, negative flows, elevations near the largest doubles.
TEST(SvgPicture, CoordinatesInside) {
  for (const SvgCase& sample : svgCases()) {
    std::vector<std::pair<std::string, double>> numbers;
    collectPlacingNumbers(parsed(pictureOf(sample.id, sample.input, sample.marks)), numbers);
    EXPECT_GE(numbers.size(), 8u) << sample.name;  // the frame and text at least
    for (const auto& [name, value] : numbers) {
      EXPECT_TRUE(value >= 0 && value <= kSvgPictureWidth)
          << sample.name << ": " << name << " holds " << value;
    }
  }
}

// A single headwater within a millionth of the largest doubles, where an axis around it has room
// on one side only: every tick is a number, and every number that places something lies inside
// the picture.
TEST(SvgPicture, LargestSingleHeadwater) {
  const double largest = std::numeric_limits<double>::max();
  const double near = 1.7976922776554302e308;
  for (const CulvertInput& input : {
           CulvertInput{24, 100, 0.012, 1, 0.6, -near, -largest, -largest, 1e-300},
           CulvertInput{24, 100, 0.012, 1, 0.6, near, near, largest, 1e-300},
       }) {
    SCOPED_TRACE(input.tailwaterElev);
    ASSERT_EQ(computeRating(input).rows.size(), 1u);
    const std::string svg = pictureOf("Z", input);
    const SvgChart chart = chartOf(svg);
    for (const std::string& label : chart.elevation.labels()) {
      EXPECT_TRUE(numberOf(label)) << label;
    }
    std::vector<std::pair<std::string, double>> numbers;
    collectPlacingNumbers(parsed(svg), numbers);
    for (const auto& [name, value] : numbers) {
      const bool down = name == "y" || name == "y1" || name == "y2" || name == "cy";
      EXPECT_TRUE(value >= 0 && value <= (down ? kSvgPictureHeight : kSvgPictureWidth))
          << name << " holds " << value;
    }
  }
}

// The pictures of a document, each under the root.
std::vector<XmlElement> picturesOf(const XmlElement& root) {
  std::vector<XmlElement> pictures;
  for (const XmlElement& child : root.children) {
    if (child.name == "svg") {
      pictures.push_back(child);
    }
  }
  return pictures;
}

// The culverts' pictures stack from the top in the order written, one picture's height apart,
// each lower one under a rule at its top edge.
void expectStacked(const XmlElement& root, const std::vector<std::string>& ids) {
  const std::vector<XmlElement> pictures = picturesOf(root);
  ASSERT_EQ(pictures.size(), ids.size());
  std::vector<std::string> rules;
  for (const XmlElement& child : root.children) {
    if (child.name == "rect" && child.attribute("height") == "1") {
      rules.push_back(child.attribute("y"));
    }
  }
  ASSERT_EQ(rules.size(), ids.size() - 1);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(pictures[i].number("y"), static_cast<double>(i) * kSvgPictureHeight);
    EXPECT_EQ(pictures[i].attribute("height"), std::to_string(kSvgPictureHeight));
    EXPECT_EQ(readChart(pictures[i]).title, "Rating curve of culvert " + ids[i]);
    EXPECT_EQ(readChart(pictures[i]).points.size(), 16u);
    if (i > 0) {
      EXPECT_EQ(rules[i - 1], pictures[i].attribute("y"));
    }
  }
}

std::string documentOf(SvgRootHeight rootHeight, std::stringbuf& buffer) {
  std::ostream out(&buffer);
  SvgWriter writer(out, rootHeight);
  writer.beginDocument();
  writer.writeCulvert("1", computeTables(levelCulvert()));
  writer.writeCulvert("2", computeTables(levelCulvert()));
  writer.endDocument();
  return buffer.str();
}

constexpr std::string_view kRootStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"720\"";

// The root's start tag, up to its line end.
std::string rootStartTag(const std::string& svg) {
  return svg.substr(0, svg.find('\n', kRootStart.size()) + 1);
}

// Each picture closes the document and writes the root's height in place: the file is a whole
// document after every culvert, and its start tag keeps its length.
TEST(SvgDoc, HeightFixedInPlace) {
  std::ostringstream out;
  SvgWriter writer(out, SvgRootHeight::FixedInPlace);
  writer.beginDocument();
  const std::size_t startTag = out.str().size();
  writer.writeCulvert("A", computeTables(levelCulvert()));
  const std::string one = out.str();
  const XmlElement first = parsed(one);
  EXPECT_EQ(first.attribute("height"), std::to_string(kSvgPictureHeight));
  expectStacked(first, {"A"});

  writer.writeCulvert("B", computeTables(levelCulvert()));
  writer.writeCulvert("C", computeTables(levelCulvert()));
  writer.endDocument();
  const std::string three = out.str();
  const XmlElement all = parsed(three);
  EXPECT_EQ(all.attribute("height"), std::to_string(3 * kSvgPictureHeight));
  expectStacked(all, {"A", "B", "C"});
  EXPECT_EQ(rootStartTag(one).size(), startTag);
  EXPECT_EQ(rootStartTag(three).size(), startTag);
}

// A stream that cannot seek, as a pipe: the root is left without a height.
class PipeBuffer : public std::stringbuf {
 protected:
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
    return pos_type(off_type(-1));
  }
};

// Leaves the root height to the renderer where it cannot seek; the blanks kept for it stay.
TEST(SvgDoc, HeightLeftIfNoSeek) {
  for (const SvgRootHeight rootHeight :
       {SvgRootHeight::FixedInPlace, SvgRootHeight::LeftToRenderer}) {
    PipeBuffer pipe;
    const std::string svg = documentOf(rootHeight, pipe);
    const bool reserved = rootHeight == SvgRootHeight::FixedInPlace;
    EXPECT_EQ(rootStartTag(svg), std::string(kRootStart) +
                                     std::string(reserved ? kSvgRootHeightField : 0, ' ') + ">\n");
    const XmlElement root = parsed(svg);
    EXPECT_FALSE(root.attributes.contains("height"));
    expectStacked(root, {"1", "2"});
  }
}

// A document with no culvert is a strip that says so, sized on a file and to a pipe alike: a
// root with no height and nothing drawn has no size at all.
TEST(SvgDoc, NoCulverts) {
  std::ostringstream file;
  SvgWriter inPlace(file, SvgRootHeight::FixedInPlace);
  inPlace.beginDocument();
  inPlace.endDocument();
  const XmlElement root = parsed(file.str());
  EXPECT_EQ(root.attribute("height"), std::to_string(kSvgNoCulvertsHeight));
  EXPECT_TRUE(picturesOf(root).empty());
  ASSERT_EQ(root.children.size(), 2u);
  const XmlElement& strip = root.children[0];
  EXPECT_EQ(strip.name, "rect");
  EXPECT_EQ(strip.number("width"), kSvgPictureWidth);
  EXPECT_EQ(strip.number("height"), kSvgNoCulvertsHeight);
  EXPECT_EQ(root.children[1].name, "text");
  EXPECT_EQ(root.children[1].text, "No culverts were rated");

  std::ostringstream pipe;
  SvgWriter unsized(pipe, SvgRootHeight::LeftToRenderer);
  unsized.beginDocument();
  unsized.endDocument();
  std::string withoutHeight = file.str();
  withoutHeight.erase(rootStartTag(withoutHeight).size() - 2 - kSvgRootHeightField,
                      kSvgRootHeightField);
  EXPECT_EQ(pipe.str(), withoutHeight);
}

// A record closes its document before the first culvert: the first picture goes over the strip,
// and the file is the document of that culvert alone.
TEST(SvgDoc, PictureOverNoCulverts) {
  const auto document = [](bool closedEmpty) {
    std::ostringstream out;
    SvgWriter writer(out, SvgRootHeight::FixedInPlace);
    writer.beginDocument();
    if (closedEmpty) {
      writer.endDocument();
    }
    writer.writeCulvert("A", computeTables(levelCulvert()));
    writer.endDocument();
    return out.str();
  };
  const std::string once = document(false);
  EXPECT_EQ(document(true), once);
  const XmlElement root = parsed(once);
  EXPECT_EQ(root.attribute("height"), std::to_string(kSvgPictureHeight));
  expectStacked(root, {"A"});
}

// The strip of skipped rows counts them and gives the lines of the first ten.
TEST(SvgDoc, SkippedRowsText) {
  const std::vector<long> ten{4, 17, 230, 231, 232, 400, 401, 402, 999, 1000};
  const std::vector<long> large(10, 1234567);
  struct Case {
    std::vector<long> lines;
    long long count;
    std::string text;
  };
  const std::vector<Case> cases{
      {{4}, 1, "1 row skipped: line 4"},
      {{4, 17, 230}, 3, "3 rows skipped: lines 4, 17, 230"},
      {ten, 10, "10 rows skipped: lines 4, 17, 230, 231, 232, 400, 401, 402, 999, 1000"},
      {ten, 11, "11 rows skipped: lines 4, 17, 230, 231, 232, 400, 401, 402, 999, 1000 and 1 more"},
      {large, 1234567,
       "1234567 rows skipped: lines 1234567, 1234567, 1234567, 1234567, 1234567, 1234567, "
       "1234567, 1234567, 1234567, 1234567 and 1234557 more"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skippedRowsText(c.lines, c.count), c.text);
  }
}

// The document of two culverts and the rows skipped among them, with their summary.
void skippedDocument(std::ostream& out, SvgRootHeight rootHeight, long long culverts,
                     long long skipped) {
  SvgWriter writer(out, rootHeight);
  writer.beginDocument();
  for (long long i = 0; i < std::max(culverts, skipped); ++i) {
    if (i < skipped) {
      writer.writeSkipped({1000000 + i, "C-" + std::to_string(i), "manning_n", "a reason"});
    }
    if (i < culverts) {
      writer.writeCulvert(std::to_string(i + 1), computeTables(levelCulvert()));
    }
  }
  writer.writeSummary({culverts, skipped});
  writer.endDocument();
}

// The strip stands under the pictures (under the note that none was rated, when none was), and
// the root's height takes it in; a long list takes two lines of text, each inside the picture's
// width. Without skipped rows the document is as one of entries.
TEST(SvgDoc, SkippedRowsStrip) {
  struct Case {
    long long culverts;
    long long skipped;
    long long stripTop;
    std::size_t lines;  // of the strip's text
  };
  for (const Case& c : std::vector<Case>{{2, 3, 2 * kSvgPictureHeight, 1},
                                         {2, 25, 2 * kSvgPictureHeight, 2},
                                         {0, 4, kSvgNoCulvertsHeight, 1}}) {
    std::ostringstream file;
    skippedDocument(file, SvgRootHeight::FixedInPlace, c.culverts, c.skipped);
    const XmlElement root = parsed(file.str());
    EXPECT_EQ(picturesOf(root).size(), static_cast<std::size_t>(c.culverts));
    std::vector<const XmlElement*> texts;
    const XmlElement* strip = nullptr;
    bool noneRated = false;
    for (const XmlElement& child : root.children) {
      if (child.name == "text" && child.number("y") > c.stripTop) {
        texts.push_back(&child);
      } else if (child.name == "rect" && child.attribute("fill") == "white" &&
                 child.number("y") == c.stripTop) {
        strip = &child;
      }
      noneRated = noneRated || (child.name == "text" && child.text == "No culverts were rated");
    }
    EXPECT_EQ(noneRated, c.culverts == 0);
    ASSERT_NE(strip, nullptr) << c.skipped;
    ASSERT_EQ(texts.size(), c.lines) << c.skipped;
    EXPECT_EQ(root.number("height"), c.stripTop + strip->number("height"));
    for (const XmlElement* text : texts) {
      EXPECT_GT(text->number("y"), c.stripTop);
      EXPECT_LT(text->number("y"), c.stripTop + strip->number("height"));
      EXPECT_LE(text->text.size(), 88u) << "14 px characters across 720 px";
    }

    // To a pipe, the same drawing and no height.
    std::ostringstream pipe;
    skippedDocument(pipe, SvgRootHeight::LeftToRenderer, c.culverts, c.skipped);
    std::string withoutHeight = file.str();
    withoutHeight.replace(rootStartTag(withoutHeight).size() - 2 - kSvgRootHeightField,
                          kSvgRootHeightField, "");
    EXPECT_EQ(pipe.str(), withoutHeight);
  }
  std::ostringstream none;
  skippedDocument(none, SvgRootHeight::FixedInPlace, 2, 0);
  std::stringbuf entries;
  EXPECT_EQ(none.str(), documentOf(SvgRootHeight::FixedInPlace, entries));
}

}  // namespace
}  // namespace culverts
