// The storm-water model's own engine routes a steady inflow through an outlet whose rating is an
// exported curve: it must take the curve without an error, and the pond must stand at the depth
// the curve gives for that flow.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/process_tools.h"
#include "engine_run.h"
#include "inventory/inventory_reader.h"
#include "io/output_file.h"
#include "output/inventory_run.h"
#include "output/output_formats.h"
#include "output/rating_document.h"
#include "output/swmm_writer.h"
#include "text/number_text.h"

namespace culverts {
namespace {

using testing_support::CurvePoint;
using testing_support::curvePoints;
using testing_support::EngineRun;
using testing_support::Pond;
using testing_support::pondModel;
using testing_support::reportedMaxDepth;
using testing_support::runEngine;
using testing_support::twoDecimals;
using testing_support::words;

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
  writer.writeCulvert(route.name, computeTables(route.input));
  writer.endDocument();

  const std::vector<CurvePoint> points = curvePoints(curves.str(), route.name);
  ASSERT_LT(route.segment + 1, points.size());
  const CurvePoint& low = points[route.segment];
  const CurvePoint& high = points[route.segment + 1];
  const double inflow = low.flow + route.fraction * (high.flow - low.flow);
  const double depth =
      low.depth + (inflow - low.flow) / (high.flow - low.flow) * (high.depth - low.depth);
  ASSERT_EQ(twoDecimals(depth), route.depth);

  const EngineRun run =
      runEngine(pondModel(curves.str(), {{"Pond", route.name, route.input.invElevIn, inflow}}));
  const std::string& report = run.report;
  EXPECT_EQ(run.status, 0) << run.messages;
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

// The curves' names as the OUTLET comments give them.
std::vector<std::string> outletCurves(const std::string& section) {
  std::vector<std::string> curves;
  std::istringstream lines(section);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> items = words(line);
    if (items.size() > 2 && items[0] == ";" && items[1] == "[OUTLETS]") {
      curves.push_back(items[2]);
    }
  }
  return curves;
}

// An inventory whose ids make the same name, in any letter case, or a name too long for the
// model's lines: the model takes every curve, each under its own name, and each pond stands at the
// depth its own curve gives. The diameters differ, so that two curves taken for one would not.
TEST(Inventory, NamesApart) {
  const std::string longId(5000, 'L');
  const std::vector<std::pair<std::string, double>> culverts = {{"C 1", 24},
                                                                {"C/1", 30},
                                                                {"C 1", 36},
                                                                {"c 1", 42},
                                                                {"C_1_2", 48},
                                                                {longId, 54},
                                                                {"l" + longId.substr(1), 60},
                                                                {"neg", -1}};
  std::ostringstream curves;
  SwmmWriter writer(curves);
  writer.beginDocument();
  for (const auto& [id, diameter] : culverts) {
    // A negative inlet coefficient rates negative flows, none of which makes a curve.
    const CulvertInput input = diameter > 0
                                   ? CulvertInput{diameter, 100, 0.012, 1, 0.6, 100, 100, 100, 1}
                                   : CulvertInput{36, 100, 0.012, 1, -0.6, 100, 100, 100, 1};
    writer.writeCulvert(id, computeTables(input));
  }
  writer.endDocument();

  const std::vector<std::string> names = outletCurves(curves.str());
  ASSERT_EQ(names.size(), culverts.size() - 1) << curves.str();
  std::vector<Pond> ponds;
  std::vector<std::string> depths;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Halfway along a segment of the curve in inlet control, a different one in each pond.
    const std::vector<CurvePoint> points = curvePoints(curves.str(), names[i]);
    ASSERT_LT(i + 5, points.size()) << names[i];
    const CurvePoint& low = points[i + 4];
    const CurvePoint& high = points[i + 5];
    ponds.push_back({"P" + std::to_string(i), names[i], 100, (low.flow + high.flow) / 2});
    depths.push_back(twoDecimals((low.depth + high.depth) / 2));
  }
  const EngineRun run = runEngine(pondModel(curves.str(), ponds));
  EXPECT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(run.report.find("ERROR"), std::string::npos) << run.report;
  EXPECT_EQ(run.report.find("WARNING"), std::string::npos) << run.report;
  for (std::size_t i = 0; i < ponds.size(); ++i) {
    EXPECT_EQ(reportedMaxDepth(run.report, ponds[i].node), depths[i]) << names[i];
  }
}

// An inventory's export, with rows skipped among the curves and curves whose names are not their
// ids: the model takes every curve and passes over the comments, whatever the skipped rows held.
TEST(Inventory, SkippedAmongCurves) {
  e2e::TempDir dir;
  e2e::writeFile(dir.path() / "inv.csv",
                 "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,"
                 "inv_in_ft,tailwater_ft,step_ft\n"
                 "C 1,24,100,0.012,1,0.6,100,100,100,1\n"
                 "[CURVES] x;y,36,100,\"0,013\",1,0.6,100,100,100,1\n"
                 "C/1,30,100,0.012,1,0.6,100,100,100,1\n"
                 ",36,100,0.012,1,0.6,100,100,100,1\n"
                 "C-5,36,100,0,013,1,0.6,100,100,100,1\n"
                 ",,,,,,,,,\n"
                 "C-6,36,100,0.012,1,0.6,100,100,100,1\n");
  const int fd = ::open((dir.path() / "inv.csv").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  auto opened = InventoryReader::open(fd, "inv.csv");
  ASSERT_TRUE(std::holds_alternative<InventoryReader>(opened));
  std::ostringstream errors;
  {
    OutputFile file = OutputFile::create((dir.path() / "curves").string(), "curves");
    RatingDocument document(*findOutputFormat("swmm"), file, DocumentClosing::AtEnd);
    EXPECT_EQ(rateInventory(std::get<InventoryReader>(opened), document, errors), 1);
    document.close();
    file.close();
  }
  ::close(fd);
  const std::string curves = e2e::readFile(dir.path() / "curves");
  for (const char* comment :
       {";; skipped line 3 (id [CURVES] x;y): manning_n \"0,013\" is not a number\n",
        ";; skipped line 5: id is empty\n",
        ";; skipped line 6 (id C-5): the row has 11 cells, the header 10: quote a value that "
        "holds a comma\n",
        "; id \"C 1\" is named C_1: characters other than letters, digits, \"_\", \"-\" and "
        "\".\" are made \"_\"\n",
        "; id \"C/1\" is named C_1_2: characters other than letters, digits, \"_\", \"-\" and "
        "\".\" are made \"_\", and C_1 names a curve before it"}) {
    EXPECT_NE(curves.find(comment), std::string::npos) << comment << "\n" << curves;
  }
  const std::vector<std::string> names = outletCurves(curves);
  ASSERT_EQ(names, (std::vector<std::string>{"C_1", "C_1_2", "C-6"}));
  std::vector<Pond> ponds;
  std::vector<std::string> depths;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::vector<CurvePoint> points = curvePoints(curves, names[i]);
    ASSERT_LT(5u, points.size()) << names[i];
    ponds.push_back(
        {"P" + std::to_string(i), names[i], 100, (points[4].flow + points[5].flow) / 2});
    depths.push_back(twoDecimals((points[4].depth + points[5].depth) / 2));
  }
  const EngineRun run = runEngine(pondModel(curves, ponds));
  EXPECT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(run.report.find("ERROR"), std::string::npos) << run.report;
  EXPECT_EQ(run.report.find("WARNING"), std::string::npos) << run.report;
  for (std::size_t i = 0; i < ponds.size(); ++i) {
    EXPECT_EQ(reportedMaxDepth(run.report, ponds[i].node), depths[i]) << names[i];
  }
}

}  // namespace
}  // namespace culverts
