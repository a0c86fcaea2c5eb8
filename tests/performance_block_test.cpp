// The screen format of performance tables: the whole text on the fixture, each line within 80
// columns.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "output/output_formats.h"
#include "output/performance_screen_writer.h"
#include "support/performance_tables.h"
#include "writer_cases.h"

namespace culverts {
namespace {

// Compares the fixed-width text of performance tables with an expected text, character for
// character. This helper looks up the screen format, lets the shared fixture drive its writer
// through a document, and returns what reached the stream. Two tests read that string, one for its
// content and one for its line lengths. The last test builds the writer directly and hands it a
// table of another kind, which must be refused.
std::string writtenPerformance() {
  std::ostringstream out;
  const auto writer = findOutputFormat("screen")->makeWriter(out, DocumentTable::Performance);
  testing_support::writePerformanceDocument(*writer);
  return out.str();
}

// A pipe's block has no columns of the road's flow; the box's road has a length, and its block
// has them. Notes that do not fit after the numbers end the next line at column 80.
TEST(Hds5Screen, WholeDocument) {
  // Leading spaces and blank lines are part of the match, so a shifted column fails. Values are
  // rounded to two decimals: the box's freeboard at 300 cfs, 106 - 105.8125 = 0.1875, prints as
  // 0.19. The larger headwater governs: at 25 cfs 343.63 over 343.40 gives IC, at 62.5 cfs 347.00
  // over 346.80 gives OC.
  EXPECT_EQ(writtenPerformance(), R"out(CULVERT P-1    36 IN PIPE, concrete-square-headwall
NO ROAD ELEV
   FLOW   IC HW   OC HW CTL      HW HW/D   DC OUT D OUT V FREEBD NOTE
  (CFS)    (FT)    (FT)        (FT)      (FT)  (FT) (FPS)   (FT)
=====================================================================
  25.00  343.63  343.40 IC   343.63 0.79 1.61  1.31  6.34        unsubmerged
  62.50  346.80  347.00 OC   347.00 1.92 2.54  3.00  8.84
                                                   transition;outlet-approximate
 100.00  349.90  351.13 OC   351.13 3.29 2.83  3.00 14.15        submerged

SKIPPED LINE 3 (ID X-9): inlet_type "round" is not an inlet type

CULVERT B-2    2 BARRELS, 6 X 4 FT BOX, box-wingwall-30-75
ROAD ELEV (FT) 106.00, LENGTH (FT) 50.00
   FLOW  BARREL    ROAD   IC HW   OC HW CTL      HW HW/D   DC OUT D OUT V FREEBD
  (CFS)   (CFS)   (CFS)    (FT)    (FT)        (FT)      (FT)  (FT) (FPS)   (FT)
================================================================================
 100.00  100.00    0.00  103.15  102.87 IC   103.15 0.69 1.56  1.00  8.33   2.85
                                                                     unsubmerged
 300.00  300.00    0.00  105.31  105.81 OC   105.81 1.35 3.25  3.25  7.69   0.19
                                                                       submerged
 600.00  480.50  119.50  106.74  107.10 OC   107.10 1.68 4.00  4.00 10.01  -1.10
                                                              submerged;overtops
WARNING: suspect: n 0.012, "smooth" for a box
WARNING: suspect: weir 2.9

CULVERT F "3", west    18 IN PIPE, cmp-projecting
ROAD ELEV (FT) 112.00
   FLOW   IC HW   OC HW CTL      HW HW/D   DC OUT D OUT V FREEBD NOTE
  (CFS)    (FT)    (FT)        (FT)      (FT)  (FT) (FPS)   (FT)
=====================================================================
  12.40  107.50  106.41 IC   107.50 2.33 1.33  1.20  8.20   4.50 submerged
FAULT AT FLOW (CFS) 1e+300: arithmetic fault: flow 1e+300 cfs gives a velocity
  head too large for a double (overflow)

)out");
}

TEST(Hds5Screen, LinesFitATerminal) {
  std::istringstream lines(writtenPerformance());
  for (std::string line; std::getline(lines, line);) {
    // getline drops the newline, so size() counts the text alone. It counts bytes, which equal
    // columns as long as the text is ASCII.
    EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST(Hds5Screen, OnlyItsTables) {
  std::ostringstream out;
  PerformanceScreenWriter writer(out);
  // The refusal does not depend on a begun document: writeCulvert is the first call on this
  // writer.
  EXPECT_THROW(writer.writeCulvert("1", computeTables(testing_support::kLevel)), std::logic_error);
}

}  // namespace
}  // namespace culverts
