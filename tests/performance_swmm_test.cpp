// The storm-water model's curves of performance tables: the whole section on the fixture, and the
// rules of a curve (from (0, 0), each point above the last) on tables made to break them. The
// model's own engine reads the curves in tests/swmm.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "output/output_formats.h"
#include "output/performance_swmm_writer.h"
#include "support/performance_tables.h"
#include "writer_cases.h"

namespace culverts {
namespace {

std::string written(const std::vector<testing_support::NamedPerformance>& culverts) {
  std::ostringstream out;
  const auto writer = findOutputFormat("swmm")->makeWriter(out, DocumentTable::Performance);
  writer->beginDocument();
  for (const auto& [id, table] : culverts) {
    writer->writePerformance(id, table);
  }
  writer->endDocument();
  return out.str();
}

TEST(Hds5Swmm, WholeDocument) {
  std::ostringstream out;
  PerformanceSwmmWriter writer(out);
  testing_support::writePerformanceDocument(writer);
  EXPECT_EQ(
      out.str(),
      R"out(; Rating curves of culverts: x is the depth of the headwater above the inlet invert (ft), y the flow (cfs).
[CURVES]
;;Name          Type       Depth_ft   Flow_cfs
;
; P-1: 36 in pipe, concrete-square-headwall, length 110 ft, inlet invert 341.25 ft
; [OUTLETS] P-1  InletNode  OutletNode  0  TABULAR/DEPTH  P-1  (InletNode: the node at the inlet invert)
P-1             RATING     0          0
P-1                        2.375118624583024 25
P-1                        5.750000000000114 62.5
P-1                        9.879999999999995 100
;
;; skipped line 3 (id X-9): inlet_type "round" is not an inlet type
;
; B-2: 2 barrels, 6 x 4 ft box, box-wingwall-30-75, length 80 ft, inlet invert 100.4 ft
; suspect: n 0.012, "smooth" for a box
; suspect: weir 2.9
; [OUTLETS] B-2  InletNode  OutletNode  0  TABULAR/DEPTH  B-2  (InletNode: the node at the inlet invert)
B-2             RATING     0          0
B-2                        2.7484374999999943 100
B-2                        5.412499999999994 300
B-2                        6.699999999999989 600
;
; F__3___west: 18 in pipe, cmp-projecting, length 80 ft, inlet invert 104 ft
; id "F "3", west" is named F__3___west: characters other than letters, digits, "_", "-" and "." are made "_"
; the table ended at flow 1e+300 cfs: arithmetic fault: flow 1e+300 cfs gives a velocity head too large for a double (overflow)
; [OUTLETS] F__3___west  InletNode  OutletNode  0  TABULAR/DEPTH  F__3___west  (InletNode: the node at the inlet invert)
F__3___west     RATING     0          0
F__3___west                3.501829999999998 12.4
)out");
}

// A flow given twice, and a smaller flow after a larger one, do not rise above the point before
// them: they are left out, and the curve goes on from the last point kept.
TEST(Hds5Swmm, DropsWhatDoesNotRise) {
  hds5::PerformanceTable table = testing_support::pipePerformance();
  const std::vector<hds5::PerformanceRow> rows = table.rows;
  table.rows = {rows[1], rows[1], rows[0], rows[2]};
  EXPECT_EQ(
      written({{"twice", table}}),
      R"out(; Rating curves of culverts: x is the depth of the headwater above the inlet invert (ft), y the flow (cfs).
[CURVES]
;;Name          Type       Depth_ft   Flow_cfs
;
; twice: 36 in pipe, concrete-square-headwall, length 110 ft, inlet invert 341.25 ft
; [OUTLETS] twice  InletNode  OutletNode  0  TABULAR/DEPTH  twice  (InletNode: the node at the inlet invert)
twice           RATING     0          0
twice                      5.750000000000114 62.5
; left out: flow 62.5 cfs, depth 5.750000000000114 ft, does not rise above the point before
; left out: flow 25 cfs, depth 2.375118624583024 ft, does not rise above the point before
twice                      9.879999999999995 100
)out");
}

// A table whose every headwater is at the inlet invert has no curve: (0, 0) alone passes nothing.
TEST(Hds5Swmm, NoCurveWithoutARise) {
  hds5::PerformanceTable table = testing_support::pipePerformance();
  table.rows.resize(1);
  table.rows[0].headwater = table.culvert.invInFt;
  EXPECT_EQ(
      written({{"flat", table}}),
      R"out(; Rating curves of culverts: x is the depth of the headwater above the inlet invert (ft), y the flow (cfs).
[CURVES]
;;Name          Type       Depth_ft   Flow_cfs
;
; flat: 36 in pipe, concrete-square-headwall, length 110 ft, inlet invert 341.25 ft
; no curve: every row is left out, and the point (0, 0) alone would let no flow through
; left out: flow 25 cfs, depth 0 ft, does not rise above the point before
)out");
}

TEST(Hds5Swmm, OnlyItsTables) {
  std::ostringstream out;
  PerformanceSwmmWriter writer(out);
  EXPECT_THROW(writer.writeCulvert("1", computeTables(testing_support::kLevel)), std::logic_error);
}

}  // namespace
}  // namespace culverts
