// The storm-water model's own engine routes a steady inflow through an outlet whose rating is an
// exported curve: it must take the curve without an error, and the pond must stand at the depth
// the curve gives for that flow.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/process_tools.h"
#include "writers/number_text.h"
#include "writers/swmm_writer.h"

namespace culverts {
namespace {

struct CurvePoint {
  double depth = 0;
  double flow = 0;
};

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> found;
  for (std::string word; in >> word;) {
    found.push_back(word);
  }
  return found;
}

// The points of a curve as the model reads them: the pairs after its name (and its type, on the
// first line), on every line that starts with the name.
std::vector<CurvePoint> curvePoints(const std::string& section, const std::string& name) {
  std::vector<CurvePoint> points;
  std::istringstream lines(section);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> items = words(line);
    if (items.empty() || items[0] != name) {
      continue;
    }
    const std::size_t first = items.size() % 2 == 0 ? 2 : 1;  // past "RATING" when it is there
    for (std::size_t i = first; i + 1 < items.size(); i += 2) {
      points.push_back(
          {std::strtod(items[i].c_str(), nullptr), std::strtod(items[i + 1].c_str(), nullptr)});
    }
  }
  return points;
}

std::string pondModel(const std::string& curves, const std::string& curve, double invert,
                      double inflow) {
  return "[TITLE]\nA steady inflow through an outlet rated by an exported curve\n\n"
         "[OPTIONS]\nFLOW_UNITS CFS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2024\n"
         "START_TIME 00:00:00\nEND_DATE 01/01/2024\nEND_TIME 06:00:00\n"
         "REPORT_STEP 00:15:00\nROUTING_STEP 0:00:05\n\n"
         // A pond of 1000 ft2 at the inlet invert; the outfall lies far below.
         "[STORAGE]\nPond " +
         std::string(NumberText(invert).view()) +
         " 40 0 FUNCTIONAL 0 0 1000 0 0\n\n"
         "[OUTFALLS]\nOut -1000 FREE\n\n"
         "[OUTLETS]\n" +
         curve + " Pond Out 0 TABULAR/DEPTH " + curve +
         "\n\n"
         "[INFLOWS]\nPond FLOW \"\" FLOW 1 1 " +
         std::string(NumberText(inflow).view()) + "\n\n[REPORT]\nNODES ALL\nLINKS ALL\n\n" + curves;
}

// The maximum depth of a node as the report's node depth summary writes it.
std::string reportedMaxDepth(const std::string& report, const std::string& node) {
  std::istringstream lines(report.substr(report.find("Node Depth Summary")));
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> items = words(line);
    if (items.size() > 3 && items[0] == node) {
      return items[3];
    }
  }
  return "(no " + node + " in the node depth summary)";
}

std::string twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

struct RouteCase {
  const char* name;
  CulvertInput input;
  std::size_t segment;  // the inflow lies between curve points segment and segment + 1,
  double fraction;      // this far from the first, away from a rounding of the depth's text
  const char* depth;    // the depth of the curve there, as the report writes it
};

void PrintTo(const RouteCase& route, std::ostream* out) {
  *out << route.name;
}

class Route : public testing::TestWithParam<RouteCase> {};

// The pond stands at the depth the curve gives for the inflow.
TEST_P(Route, Depth) {
  const RouteCase& route = GetParam();
  std::ostringstream curves;
  SwmmWriter writer(curves);
  writer.beginDocument();
  writer.writeCulvert(route.name, computeRating(route.input), nullptr);
  writer.endDocument();

  const std::vector<CurvePoint> points = curvePoints(curves.str(), route.name);
  ASSERT_LT(route.segment + 1, points.size());
  const CurvePoint& low = points[route.segment];
  const CurvePoint& high = points[route.segment + 1];
  const double inflow = low.flow + route.fraction * (high.flow - low.flow);
  const double depth =
      low.depth + (inflow - low.flow) / (high.flow - low.flow) * (high.depth - low.depth);
  ASSERT_EQ(twoDecimals(depth), route.depth);

  e2e::TempDir dir;
  e2e::writeFile(dir.path() / "pond.inp",
                 pondModel(curves.str(), route.name, route.input.invElevIn, inflow));
  const e2e::ProcessResult run =
      e2e::runProcess({CULVERTS_SWMM_RUNNER, (dir.path() / "pond.inp").string(),
                       (dir.path() / "pond.rpt").string(), (dir.path() / "pond.out").string()});
  const std::string report = e2e::readFile(dir.path() / "pond.rpt");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
  EXPECT_EQ(report.find("WARNING"), std::string::npos) << report;
  EXPECT_EQ(reportedMaxDepth(report, "Pond"), route.depth) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, Route,
    testing::Values(
        // The level culvert of the examples, its curve (0, 0), (3, 0), (4, 44.6), ...: outlet
        // control between depths 4 and 5, inlet control between 7 and 8.
        RouteCase{"outlet", {36, 100, 0.012, 1, 0.6, 100, 100, 100, 1}, 2, 0.5, "4.50"},
        RouteCase{"inlet", {36, 100, 0.012, 1, 0.6, 100, 100, 100, 1}, 5, 0.5, "7.50"},
        // Rated downward to a fault: the rows go in rising order.
        RouteCase{"downward", {24, 100, 0.012, 1, 0.6, 100, 101, 0, -0.125}, 5, 0.56, "1.57"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace culverts
