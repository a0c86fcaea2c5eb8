// The storm-water model's engine routes steady inflows through outlets rated by the curves of
// performance tables: it takes every curve without an error or a warning, and each pond stands
// at the depth its curve gives for its inflow, among the points of a pipe's curve and a box's
// whose road overtops, and of a pipe's curve as the method works it out.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine_run.h"
#include "output/performance_swmm_writer.h"
#include "support/performance_tables.h"

namespace culverts {
namespace {

using testing_support::CurvePoint;

struct Segment {
  const char* name;
  hds5::PerformanceTable table;
  std::size_t segment;      // the inflow lies between curve points segment and segment + 1
  double fraction;          // this far from the first, away from a rounding of the depth's text
  std::size_t leftOut = 0;  // rows that are no point of the curve
};

TEST(Hds5, PondsStandOnTheirCurves) {
  // The worked example's 36 in pipe as the method rates it, from 5 cfs to 100 cfs.
  hds5::BarrelCulvert example = testing_support::pipePerformance().culvert;
  std::vector<double> flows;
  for (int flow = 5; flow <= 100; flow += 5) {
    flows.push_back(flow);
  }
  std::vector<Segment> segments{
      {"worked-pipe", hds5::computePerformance(example, flows), 7, 0.5},
      {"pipe-from-0", testing_support::pipePerformance(), 0, 0.5},
      {"pipe-outlet", testing_support::pipePerformance(), 2, 0.25, 1},
      {"box-overtops", testing_support::boxPerformance(), 2, 0.5},
  };
  // A flow given twice is left out of the curve, which the engine would refuse otherwise.
  segments[2].table.rows.push_back(segments[2].table.rows.back());
  std::ostringstream curves;
  PerformanceSwmmWriter writer(curves);
  writer.beginDocument();
  for (const Segment& segment : segments) {
    writer.writePerformance(segment.name, segment.table);
  }
  writer.endDocument();

  std::vector<testing_support::Pond> ponds;
  std::vector<std::string> depths;
  for (const Segment& segment : segments) {
    const std::vector<CurvePoint> points = testing_support::curvePoints(curves.str(), segment.name);
    ASSERT_EQ(points.size(), segment.table.rows.size() + 1 - segment.leftOut) << segment.name;
    ASSERT_LT(segment.segment + 1, points.size());
    const CurvePoint& low = points[segment.segment];
    const CurvePoint& high = points[segment.segment + 1];
    const double inflow = low.flow + segment.fraction * (high.flow - low.flow);
    ponds.push_back(
        {"P" + std::to_string(ponds.size()), segment.name, segment.table.culvert.invInFt, inflow});
    depths.push_back(
        testing_support::twoDecimals(low.depth + segment.fraction * (high.depth - low.depth)));
  }
  const testing_support::EngineRun run =
      testing_support::runEngine(testing_support::pondModel(curves.str(), ponds));
  EXPECT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(run.report.find("ERROR"), std::string::npos) << run.report;
  EXPECT_EQ(run.report.find("WARNING"), std::string::npos) << run.report;
  for (std::size_t i = 0; i < ponds.size(); ++i) {
    EXPECT_EQ(testing_support::reportedMaxDepth(run.report, ponds[i].node), depths[i])
        << segments[i].name;
  }
}

}  // namespace
}  // namespace culverts
