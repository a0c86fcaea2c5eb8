#include "output/screen_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "stream_run.h"
#include "writer_cases.h"

namespace culverts {
namespace {

using testing_support::DesignedCulvert;

std::string screens(const std::vector<DesignedCulvert>& culverts, bool withDesign) {
  std::ostringstream out;
  ScreenWriter writer(out);
  return testing_support::written(writer, out, culverts, withDesign);
}

// What the program writes out where there is no terminal, for entry lines on its input.
std::string programOutput(const std::string& lines) {
  const testing_support::StreamRun run = testing_support::runWith(lines);
  EXPECT_EQ(run.outcome.status, 0) << run.outcome.message;
  return run.output;
}

struct TypedCulvert {
  std::string entries;  // the nine values, in their shortest form, one a line
  CulvertInput input;
};

// Culverts typed at the form and the same culverts drawn by the writer give the same screens,
// character for character: a step of 0 is shown as the 1 used, as the form corrects it.
TEST(ScreenWriter, ProgramsOwnScreens) {
  const std::vector<TypedCulvert> typed{
      {"36\n100\n0.012\n1\n0.6\n100\n100\n100\n1\n", testing_support::kLevel},
      {"24\n80\n0.013\n0.9\n0.62\n96.5\n98.2\n97\n0.5\n", testing_support::kSloped},
      {"48\n120\n0.024\n1.5\n0.6\n50\n51\n55\n0.25\n",
       {48, 120, 0.024, 1.5, 0.6, 50, 51, 55, 0.25}},
      {"18\n40\n0.024\n1.5\n0.6\n7.25\n7.5\n8\n0\n", {18, 40, 0.024, 1.5, 0.6, 7.25, 7.5, 8, 0}},
  };
  std::string lines;
  std::vector<DesignedCulvert> culverts;
  for (const TypedCulvert& culvert : typed) {
    // An empty line at the key wait rates the next culvert.
    lines += (lines.empty() ? "" : "\n") + culvert.entries;
    culverts.push_back({std::to_string(culverts.size() + 1), culvert.input});
  }
  EXPECT_EQ(screens(culverts, false), programOutput(lines));
}

// A fault keeps the rows before it and puts its report on row 25 in place of the footer: the
// whole report, or the brief one where the whole does not fit. Values with no short text are cut
// as an entry is, -0 keeps its sign.
TEST(ScreenWriter, FaultsOnRow25) {
  const CulvertInput awkwardValues{0, 0.1 + 0.2, 0.012, 1, 0.6, -0.0, 1e16, 100, 0};
  EXPECT_EQ(screens({{"1", testing_support::kFaultsDownward}, {"2", awkwardValues}}, false),
            R"out(                                  CULVERTS
                                                         RESULTS
DIAMETER (IN)            ? 24                HEADWATER (FT)    FLOWRATE (CFS)
LENGTH (FT)              ? 100               ================================
                                                 103.00     IC     15.13
FRICTION COEFF (FT^1/6)  ? 0.012                 102.88     IC     14.15
ENT+EXIT COEFF           ? 1                     102.75     IC     13.10
INLET CONTROL COEFF      ? 0.6                   102.63     IC     11.96
                                                 102.50     IC     10.70
INV ELEV OUT (FT)        ? 100                   102.38     IC      9.26
INV ELEV IN (FT)         ? 101                   102.25     IC      7.56
TAILWATER ELEV (FT)      ? 0                     102.13     IC      5.35
ELEV INCREMENT (FT)      ? -0.125                102.00     IC      0.00











arithmetic fault: headwater 101.875 is below the centre of the inlet end 102

                                  CULVERTS
                                                         RESULTS
DIAMETER (IN)            ? 0                 HEADWATER (FT)    FLOWRATE (CFS)
LENGTH (FT)              ? 0.3000000000000000================================

FRICTION COEFF (FT^1/6)  ? 0.012
ENT+EXIT COEFF           ? 1
INLET CONTROL COEFF      ? 0.6

INV ELEV OUT (FT)        ? -0
INV ELEV IN (FT)         ? 1e+16
TAILWATER ELEV (FT)      ? 100
ELEV INCREMENT (FT)      ? 1











arithmetic fault: diameter 0 gives no pipe section (division by zero)

)out");
}

// The design table as plain text.
TEST(ScreenWriter, DesignTable) {
  EXPECT_EQ(screens(testing_support::kDesignCases, true), R"out(CULVERT 1    NO ROAD ELEV
     FLOW   INLET HW  OUTLET HW  CONTROL  HEADWATER    HW/D  FREEBOARD  NOTE
    (CFS)       (FT)       (FT)                (FT)               (FT)
============================================================================
    50.00     103.66     104.26  OC          104.26    1.42
   100.00     110.13     108.02  IC          110.13    3.38
   150.00     120.92     114.30  IC          120.92    6.97

CULVERT C-2    ROAD ELEV (FT) 100.13
     FLOW   INLET HW  OUTLET HW  CONTROL  HEADWATER    HW/D  FREEBOARD  NOTE
    (CFS)       (FT)       (FT)                (FT)               (FT)
============================================================================
     5.00      99.30      98.57  IC           99.30    0.55       0.82  inlet-unsubmerged
    20.00     100.84      99.69  IC          100.84    1.32      -0.71  overtops
    40.00     105.75     103.27  IC          105.75    3.77      -5.62  overtops
WARNING: suspect: entrance plus exit loss coefficient 0.9 is below 1

CULVERT C "7", east\x09    ROAD ELEV (FT) 103.40
     FLOW   INLET HW  OUTLET HW  CONTROL  HEADWATER    HW/D  FREEBOARD  NOTE
    (CFS)       (FT)       (FT)                (FT)               (FT)
============================================================================
    20.00     101.85     103.20  OC          103.20    1.07       0.20  inlet-unsubmerged
    30.00     102.28     103.45  OC          103.45    1.15      -0.05  overtops;inlet-unsubmerged
FAULT AT FLOW (CFS) 1e+200: arithmetic fault: the inlet-control headwater is too large (result too large for a double)

CULVERT 4    ROAD ELEV (FT) 104.00
     FLOW   INLET HW  OUTLET HW  CONTROL  HEADWATER    HW/D  FREEBOARD  NOTE
    (CFS)       (FT)       (FT)                (FT)               (FT)
============================================================================
FAULT: arithmetic fault: diameter 0 gives no pipe section (division by zero)

)out");
}

}  // namespace
}  // namespace culverts
