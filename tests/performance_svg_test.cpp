// The performance curves of the published method, parsed by a real XML parser and read back as
// values on their own axes: each control's headwaters as a line, each flow's controlling
// headwater as a point marked by its control, the crowns and the road, and a fault's note.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/output_formats.h"
#include "output/performance_picture.h"
#include "output/performance_svg_writer.h"
#include "support/performance_tables.h"
#include "svg_chart.h"
#include "writer_cases.h"

namespace culverts {
namespace {

using testing_support::ChartLine;
using testing_support::SvgChart;

testing_support::XmlElement parsed(const std::string& svg) {
  const testing_support::ParsedXml document = testing_support::parseXml(svg);
  if (!document.root) {
    ADD_FAILURE() << "not well-formed XML (" << document.error << "):\n" << svg;
    return {};
  }
  return *document.root;
}

SvgChart chartOf(std::string_view id, const hds5::PerformanceTable& table) {
  std::ostringstream out;
  writePerformancePicture(out, id, table);
  SvgChart chart = testing_support::readChart(parsed(out.str()));
  EXPECT_EQ(chart.problems, std::vector<std::string>());
  return chart;
}

void expectLineThrough(const SvgChart& chart, const ChartLine& line,
                       const std::vector<hds5::PerformanceRow>& rows,
                       double hds5::PerformanceRow::*headwater) {
  ASSERT_EQ(line.points.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(line.points[i].flow, rows[i].flow, chart.flow.resolution()) << i;
    EXPECT_NEAR(line.points[i].elevation, rows[i].*headwater, chart.elevation.resolution()) << i;
  }
}

// Both controls' lines (apart by colour and dash), and a point at each flow's headwater with the
// legend's mark of its control.
TEST(Hds5Svg, LinesAndPoints) {
  for (const auto& [id, table] : testing_support::performanceCulverts()) {
    SCOPED_TRACE(id);
    const SvgChart chart = chartOf(id, table);
    EXPECT_EQ(chart.title, "Performance curve of culvert " + id);
    EXPECT_EQ(chart.flow.ticks.front().value, 0);
    ASSERT_EQ(chart.lines.size(), 2u);
    EXPECT_NE(chart.lines[0].colour, chart.lines[1].colour);
    EXPECT_NE(chart.lines[0].dash, chart.lines[1].dash);
    expectLineThrough(chart, chart.lines[0], table.rows, &hds5::PerformanceRow::inletHeadwater);
    expectLineThrough(chart, chart.lines[1], table.rows, &hds5::PerformanceRow::outletHeadwater);
    ASSERT_EQ(chart.points.size(), table.rows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      const hds5::PerformanceRow& row = table.rows[i];
      EXPECT_EQ(chart.points[i].control, row.control) << i;
      EXPECT_NEAR(chart.points[i].at.flow, row.flow, chart.flow.resolution()) << i;
      EXPECT_NEAR(chart.points[i].at.elevation, row.headwater, chart.elevation.resolution()) << i;
    }
  }
}

// Flows given out of order are drawn in the order of the flows, so that no line turns back.
TEST(Hds5Svg, LinesInTheOrderOfFlows) {
  hds5::PerformanceTable table = testing_support::boxPerformance();
  const std::vector<hds5::PerformanceRow> rows = table.rows;
  table.rows = {rows[2], rows[0], rows[1]};
  const SvgChart chart = chartOf("B-2", table);
  expectLineThrough(chart, chart.lines[1], rows, &hds5::PerformanceRow::outletHeadwater);
  ASSERT_EQ(chart.points.size(), 3u);
  EXPECT_NEAR(chart.points[0].at.flow, 100, chart.flow.resolution());
}

// The heading names the barrels, their section and the inlet; the crowns of both ends and the
// road, when there is one, are labelled lines at their elevations.
TEST(Hds5Svg, HeadingAndLevels) {
  const struct {
    hds5::PerformanceTable table;
    std::string heading;
    std::vector<std::string> labels;  // from the top down
  } cases[] = {
      {testing_support::pipePerformance(),
       "Culvert P-1: 36 in pipe, concrete-square-headwall, 110 ft long",
       {"inlet crown 344.25", "outlet crown 343.70"}},
      {testing_support::boxPerformance(),
       "Culvert P-1: 2 barrels, 6 x 4 ft box, box-wingwall-30-75, 80 ft long",
       {"road 106.00", "inlet crown 104.40", "outlet crown 104.00"}},
  };
  for (const auto& c : cases) {
    const SvgChart chart = chartOf("P-1", c.table);
    EXPECT_NE(std::find(chart.texts.begin(), chart.texts.end(), c.heading), chart.texts.end())
        << c.heading;
    std::vector<std::string> labels;
    for (const auto& label : chart.levelLabels) {
      labels.push_back(label.text);
    }
    EXPECT_EQ(labels, c.labels);
    // Each label's line at its elevation: the lines are drawn in an order of their own.
    std::vector<double> labelled;
    std::vector<double> drawn;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      labelled.push_back(std::stod(c.labels[i].substr(c.labels[i].rfind(' ') + 1)));
    }
    for (const auto& line : chart.levelLines) {
      drawn.push_back(line.elevation);
    }
    std::sort(labelled.begin(), labelled.end());
    std::sort(drawn.begin(), drawn.end());
    ASSERT_EQ(drawn.size(), labelled.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i], labelled[i], 0.005 + chart.elevation.resolution()) << labelled[i];
    }
  }
}

// A fault is a note under the flows before it; a table with no flow says so, with its fault.
TEST(Hds5Svg, Faults) {
  const SvgChart partWay = chartOf("F", testing_support::faultedPerformance());
  ASSERT_FALSE(partWay.note.empty());
  EXPECT_EQ(partWay.note[0].rfind("The table stopped at flow 1e+300 cfs: arithmetic fault: ", 0),
            0u)
      << partWay.note[0];
  EXPECT_EQ(partWay.points.size(), 1u);

  hds5::PerformanceTable none = testing_support::faultedPerformance();
  none.rows.clear();
  const SvgChart empty = chartOf("F", none);
  EXPECT_FALSE(empty.hasCurve);
  EXPECT_NE(std::find(empty.texts.begin(), empty.texts.end(), "No flow could be rated."),
            empty.texts.end());
  ASSERT_FALSE(empty.note.empty());
  EXPECT_EQ(empty.note[0].rfind("arithmetic fault: flow 1e+300", 0), 0u) << empty.note[0];
}

// The svg format stacks the curves as it stacks ratings: one picture each, the skipped rows'
// strip under them, the root as high as all of them.
TEST(Hds5Svg, Document) {
  std::ostringstream out;
  const auto writer = findOutputFormat("svg")->makeWriter(out, DocumentTable::Performance);
  testing_support::writePerformanceDocument(*writer);
  const testing_support::XmlElement root = parsed(out.str());
  std::vector<std::string> titles;
  bool strip = false;
  for (const auto& child : root.children) {
    if (child.name == "svg") {
      titles.push_back(testing_support::readChart(child).title);
    }
    strip = strip || (child.name == "text" && child.text == "1 row skipped: line 3");
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Performance curve of culvert P-1",
                                              "Performance curve of culvert B-2",
                                              "Performance curve of culvert F \"3\", west"}));
  EXPECT_TRUE(strip);
  EXPECT_EQ(root.attribute("height"), std::to_string(3 * kSvgPictureHeight + 40));
  EXPECT_THROW(writer->writeCulvert("1", computeTables(testing_support::kLevel)), std::logic_error);
}

}  // namespace
}  // namespace culverts
