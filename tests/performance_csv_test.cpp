// The csv document of performance tables: its whole text on the fixture, and its cells read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "csv_records.h"
#include "exact_double.h"
#include "output/output_formats.h"
#include "output/performance_csv_writer.h"
#include "support/performance_tables.h"
#include "writer_cases.h"

namespace culverts {
namespace {

// Checks the csv form of performance tables as text and as data. This helper runs the shared
// fixture through a writer and returns the document; one test compares it whole, and another
// splits it into records and compares one row's cells with the doubles they came from. The last
// test takes its writer from the csv format instead, and checks the header and the refusal of
// another kind of table.
std::string writtenPerformance() {
  std::ostringstream out;
  PerformanceCsvWriter writer(out);
  testing_support::writePerformanceDocument(writer);
  return out.str();
}

TEST(Hds5Csv, WholeDocument) {
  // Skipped rows and faults share the rows' columns: SKIPPED or FAULT stands under control and the
  // message under note, with the flow kept for a fault. A culvert's warnings are repeated in the
  // note of each of its rows, as B-2's three rows show. A cell holding a comma or a quote is
  // quoted and its quotes doubled.
  EXPECT_EQ(
      writtenPerformance(),
      R"out(culvert,flow_cfs,barrel_flow_cfs,road_flow_cfs,inlet_headwater_ft,outlet_headwater_ft,control,headwater_ft,hw_over_d,critical_depth_ft,outlet_depth_ft,outlet_velocity_fps,freeboard_ft,note
P-1,25,25,0,343.625118624583,343.4010325774219,IC,343.625118624583,0.7917062082,1.6130912784327744,1.3107226190118417,6.341628291947465,,unsubmerged
P-1,62.5,62.5,0,346.8012,347.0000000000001,OC,347.0000000000001,1.9166666666667,2.5421,3,8.841941282883074,,transition;outlet-approximate
P-1,100,100,0,349.9,351.13,OC,351.13,3.2933333333333334,2.83,3,14.147106052612918,,submerged
X-9,,,,,,SKIPPED,,,,,,,"line 3: inlet_type ""round"" is not an inlet type"
B-2,100,100,0,103.1484375,102.87,IC,103.1484375,0.6871093750000001,1.5625,1.0000000000000002,8.333333333333332,2.8515625,"unsubmerged;suspect: n 0.012, ""smooth"" for a box;suspect: weir 2.9"
B-2,300,300,0,105.31,105.8125,OC,105.8125,1.353125,3.25,3.25,7.6923076923076925,0.1875,"submerged;suspect: n 0.012, ""smooth"" for a box;suspect: weir 2.9"
B-2,600,480.5,119.5,106.74,107.1,OC,107.1,1.675,4,4,10.010416666666666,-1.1,"submerged;overtops;suspect: n 0.012, ""smooth"" for a box;suspect: weir 2.9"
"F ""3"", west",12.4,12.4,0,107.50183,106.41,IC,107.50183,2.33455333,1.33,1.2,8.2,4.49817,submerged
"F ""3"", west",1e+300,,,,,FAULT,,,,,,,arithmetic fault: flow 1e+300 cfs gives a velocity head too large for a double (overflow)
)out");
}

double numberOf(const std::string& cell) {
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end pointer shows whether the whole
  // cell was a number. An empty cell also passes, as 0.
  EXPECT_EQ(end, cell.c_str() + cell.size()) << cell;
  return value;
}

// Each record has the header's fields, and each number of a row reads back as its double.
TEST(Hds5Csv, ReadsBack) {
  using testing_support::sameBits;
  const testing_support::Records records = testing_support::csvRecords(writtenPerformance());
  // The header, three rows of P-1, the skipped X-9, three rows of B-2, then a row and a fault of
  // the last culvert: 1 + 3 + 1 + 3 + 2 = 10. The indexes below rest on this count and order.
  ASSERT_EQ(records.size(), 10u);
  for (const std::vector<std::string>& record : records) {
    EXPECT_EQ(record.size(), 14u);
  }
  const hds5::PerformanceTable box = testing_support::boxPerformance();
  const hds5::PerformanceRow& row = box.rows[2];
  // B-2's rows are records 5 to 7, so record 7 is its third row, rows[2], at 600 cfs.
  const std::vector<std::string>& cells = records[7];
  ASSERT_EQ(cells[0], "B-2");
  const double expected[] = {row.flow, row.barrelFlow, row.roadFlow, row.inletHeadwater,
                             row.outletHeadwater};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_TRUE(sameBits(numberOf(cells[1 + i]), expected[i])) << i;
  }
  EXPECT_EQ(cells[6], "OC");
  // Cells 7 to 12, after the control in cell 6. The freeboard can be dereferenced because the box
  // has a road; here it is 106 - 107.1 = -1.1.
  const double after[] = {row.headwater,   row.hwOverD,        row.criticalDepth,
                          row.outletDepth, row.outletVelocity, *row.freeboard};
  for (std::size_t i = 0; i < std::size(after); ++i) {
    EXPECT_TRUE(sameBits(numberOf(cells[7 + i]), after[i])) << i;
  }
  EXPECT_EQ(cells[13],
            "submerged;overtops;suspect: n 0.012, \"smooth\" for a box;suspect: weir 2.9");
  EXPECT_EQ(records[9][0], "F \"3\", west");
  EXPECT_EQ(records[9][6], "FAULT");
}

// The csv format makes this writer for a document of performance tables, and the writer takes
// no other table.
TEST(Hds5Csv, OnlyItsTables) {
  std::ostringstream out;
  const auto writer = findOutputFormat("csv")->makeWriter(out, DocumentTable::Performance);
  writer->beginDocument();
  // beginDocument alone puts out the header line, before any culvert is written.
  EXPECT_EQ(out.str(), std::string(kCsvPerformanceHeader) + "\n");
  EXPECT_THROW(writer->writeCulvert("1", computeTables(testing_support::kLevel)), std::logic_error);
}

}  // namespace
}  // namespace culverts
