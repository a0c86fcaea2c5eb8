#pragma once

// Performance tables made by hand for the tests of the documents of the published method: each
// value is what a writer is given, not what the method would work out, so that a writer is tested
// on its own. The numbers hold every digit of their doubles, to catch a writer that rounds.

#include <string>
#include <vector>

#include "hds5/performance.h"
#include "output/rating_writer.h"

namespace culverts::testing_support {

inline hds5::BarrelCulvert barrelCulvert(std::string_view inletType) {
  hds5::BarrelCulvert culvert;
  culvert.inlet = hds5::findInletType(inletType);
  return culvert;
}

// A 36 in concrete pipe in a headwall, no road: inlet control unsubmerged, then outlet control
// in the transition and with the outlet approximate, then submerged.
inline hds5::PerformanceTable pipePerformance() {
  hds5::PerformanceTable table;
  hds5::BarrelCulvert& culvert = table.culvert = barrelCulvert("concrete-square-headwall");
  culvert.diameterIn = 36;
  culvert.lengthFt = 110;
  culvert.manningN = 0.013;
  culvert.invOutFt = 340.7;
  culvert.invInFt = 341.25;
  culvert.tailwaterFt = 342.5;
  culvert.entranceLoss = 0.5;
  table.section = hds5::deriveBarrelSection(culvert);
  using enum FlowControl;
  using enum hds5::InletBand;
  table.rows = {
      {25, 25, 0, 343.62511862458304, 343.4010325774219, Inlet, 343.62511862458304, 0.7917062082,
       1.6130912784327745, 1.3107226190118417, 6.3416282919474655, std::nullopt, Unsubmerged, false,
       false},
      {62.5, 62.5, 0, 346.8012, 347.0000000000001, Outlet, 347.0000000000001, 1.9166666666667,
       2.5421, 3, 8.841941282883074, std::nullopt, Transition, true, false},
      {100, 100, 0, 349.9, 351.13, Outlet, 351.13, 3.2933333333333334, 2.83, 3, 14.147106052612918,
       std::nullopt, Submerged, false, false},
  };
  return table;
}

// Twin 6 ft x 4 ft boxes with wingwalls under a road at 106 ft, 50 ft of it to flow over: the
// last flow overtops it, and the barrels and the road share it. Its warning holds a comma and
// quotes, which a table's text has to quote or escape.
inline hds5::PerformanceTable boxPerformance() {
  hds5::PerformanceTable table;
  hds5::BarrelCulvert& culvert = table.culvert = barrelCulvert("box-wingwall-30-75");
  culvert.spanFt = 6;
  culvert.riseFt = 4;
  culvert.lengthFt = 80;
  culvert.manningN = 0.012;
  culvert.invOutFt = 100;
  culvert.invInFt = 100.4;
  culvert.tailwaterFt = 101.5;
  culvert.barrels = 2;
  culvert.entranceLoss = 0.4;
  culvert.roadElevFt = 106;
  culvert.roadLengthFt = 50;
  culvert.weirCoeff = 2.9;
  table.section = hds5::deriveBarrelSection(culvert);
  using enum FlowControl;
  using enum hds5::InletBand;
  table.rows = {
      {100, 100, 0, 103.1484375, 102.87, Inlet, 103.1484375, 0.68710937500000018, 1.5625,
       1.0000000000000002, 8.333333333333332, 2.8515625, Unsubmerged, false, false},
      {300, 300, 0, 105.31, 105.8125, Outlet, 105.8125, 1.353125, 3.25, 3.25, 7.6923076923076925,
       0.1875, Submerged, false, false},
      {600, 480.5, 119.5, 106.74, 107.1, Outlet, 107.1, 1.675, 4, 4, 10.010416666666666, -1.1,
       Submerged, false, true},
  };
  table.warnings = {"suspect: n 0.012, \"smooth\" for a box", "suspect: weir 2.9"};
  return table;
}

// A projecting pipe whose table ends at its second flow, too large to work out.
inline hds5::PerformanceTable faultedPerformance() {
  hds5::PerformanceTable table;
  hds5::BarrelCulvert& culvert = table.culvert = barrelCulvert("cmp-projecting");
  culvert.diameterIn = 18;
  culvert.lengthFt = 80;
  culvert.manningN = 0.024;
  culvert.invOutFt = 100;
  culvert.invInFt = 104;
  culvert.tailwaterFt = 101.5;
  culvert.entranceLoss = 0.9;
  culvert.roadElevFt = 112;
  table.section = hds5::deriveBarrelSection(culvert);
  table.rows = {{12.4, 12.4, 0, 107.50183, 106.41, FlowControl::Inlet, 107.50183, 2.33455333, 1.33,
                 1.2, 8.2, 4.49817, hds5::InletBand::Submerged, false, false}};
  table.fault = hds5::PerformanceFault{
      ArithmeticFault("flow 1e+300 cfs gives a velocity head too large for a double", "overflow"),
      1e300};
  return table;
}

// A culvert and its table, as a document takes them.
struct NamedPerformance {
  std::string id;
  hds5::PerformanceTable table;
};

// The pipe, a skipped row, the box, and the faulted pipe under an id a table has to quote.
inline std::vector<NamedPerformance> performanceCulverts() {
  return {{"P-1", pipePerformance()},
          {"B-2", boxPerformance()},
          {"F \"3\", west", faultedPerformance()}};
}

inline const SkippedLine kSkippedPerformanceRow{3, "X-9", "inlet_type",
                                                "inlet_type \"round\" is not an inlet type"};

// The whole document: the culverts in order, the skipped row after the first, and the summary.
inline void writePerformanceDocument(RatingWriter& writer) {
  writer.beginDocument();
  const std::vector<NamedPerformance> culverts = performanceCulverts();
  for (std::size_t i = 0; i < culverts.size(); ++i) {
    writer.writePerformance(culverts[i].id, culverts[i].table);
    if (i == 0) {
      writer.writeSkipped(kSkippedPerformanceRow);
    }
  }
  writer.writeSummary({static_cast<long long>(culverts.size()), 1});
  writer.endDocument();
}

}  // namespace culverts::testing_support
