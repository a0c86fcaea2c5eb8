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
// character for character, each under a line with its id: a step of 0 is shown as the 1 used, as
// the form corrects it.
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
    culverts.push_back({"C-" + std::to_string(culverts.size() + 1), culvert.input});
  }
  // The program's screens, each of as many lines (their lengths differ: a suspect input's warning
  // on row 25), each under its culvert's line.
  std::vector<std::string> programLines;
  std::istringstream program(programOutput(lines));
  for (std::string line; std::getline(program, line);) {
    programLines.push_back(line);
  }
  const std::size_t screenLines = programLines.size() / culverts.size();
  ASSERT_EQ(programLines.size(), screenLines * culverts.size()) << "screens of one height";
  std::string expected;
  for (std::size_t i = 0; i < programLines.size(); ++i) {
    if (i % screenLines == 0) {
      expected += "CULVERT " + culverts[i / screenLines].id + '\n';
    }
    expected += programLines[i] + '\n';
  }
  EXPECT_EQ(screens(culverts, false), expected);
}

// A fault keeps the rows before it and puts its report on row 25 in place of the footer: the
// whole report, or the brief one where the whole does not fit. Values with no short text are cut
// as an entry is, -0 keeps its sign.
TEST(ScreenWriter, FaultsOnRow25) {
  const CulvertInput awkwardValues{0, 0.1 + 0.2, 0.012, 1, 0.6, -0.0, 1e16, 100, 0};
  EXPECT_EQ(screens({{"1", testing_support::kFaultsDownward}, {"2", awkwardValues}}, false),
            R"out(CULVERT 1
                                  CULVERTS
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

CULVERT 2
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
     5.00      99.30      98.57  IC           99.30    0.55       0.82
                                                               inlet-unsubmerged
    20.00     100.84      99.69  IC          100.84    1.32      -0.71  overtops
    40.00     105.75     103.27  IC          105.75    3.77      -5.62  overtops
WARNING: suspect: entrance plus exit loss coefficient 0.9 is below 1

CULVERT C "7", east\x09    ROAD ELEV (FT) 103.40
     FLOW   INLET HW  OUTLET HW  CONTROL  HEADWATER    HW/D  FREEBOARD  NOTE
    (CFS)       (FT)       (FT)                (FT)               (FT)
============================================================================
    20.00     101.85     103.20  OC          103.20    1.07       0.20
                                                               inlet-unsubmerged
    30.00     102.28     103.45  OC          103.45    1.15      -0.05
                                                      overtops;inlet-unsubmerged
FAULT AT FLOW (CFS) 1e+200: arithmetic fault: the inlet-control headwater is
  too large (result too large for a double)

CULVERT 4    ROAD ELEV (FT) 104.00
     FLOW   INLET HW  OUTLET HW  CONTROL  HEADWATER    HW/D  FREEBOARD  NOTE
    (CFS)       (FT)       (FT)                (FT)               (FT)
============================================================================
FAULT: arithmetic fault: diameter 0 gives no pipe section (division by zero)

)out");
}

// A fault's report is wrapped to fit an 80-column terminal, at spaces, the lines after the first
// indented; joined again, they give the whole report.
TEST(ScreenWriter, DesignFaultWrapped) {
  const CulvertInput noInletFlow{36, 100, 0.012, 1, 0, 100, 100, 100, 1};
  const CulvertInput negativeLoss{36, 100, 0.012, -1.23456789012e300, 0.6, 100, 100, 100, 1};
  const std::vector<DesignedCulvert> culverts{
      testing_support::kFaultsPartWay,
      {"2", noInletFlow, {1.234567890123e300}, 106},
      {"3", negativeLoss, {1.2345678901e-300}, std::nullopt},
      testing_support::kNoSectionDesign};
  for (const DesignedCulvert& culvert : culverts) {
    SCOPED_TRACE(culvert.id);
    const CulvertDesign design = testing_support::designOf(culvert);
    ASSERT_TRUE(design.fault);
    const std::string block = screens({culvert}, true);
    std::istringstream lines(block.substr(block.find("\nFAULT") + 1));
    std::string line;
    std::string report;
    // The report ends at the block's end, or where the culvert's warnings start.
    while (std::getline(lines, line) && !line.empty() && !line.starts_with("WARNING: ")) {
      EXPECT_LE(line.size(), 80u) << line;
      report += report.empty() ? line : " " + line.substr(line.find_first_not_of(' '));
    }
    EXPECT_TRUE(report.ends_with(": " + std::string(design.fault->fault.what()))) << report;
  }
}

// Every line of a design block fits a terminal: notes that do not fit after a row's numbers end
// the next line in column 80, and a long id wraps.
TEST(ScreenWriter, DesignLinesFit80) {
  const std::vector<DesignedCulvert> culverts{
      {"1", testing_support::kLevelCulvert, {10, 100}, 103},
      {std::string(100, 'W') + " north", testing_support::kLevelCulvert, {10}, 103}};
  const std::string block = screens(culverts, true);
  std::istringstream lines(block);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  EXPECT_NE(block.find("    10.00     101.59     103.05  OC          103.05    1.02      -0.05\n" +
                       std::string(54, ' ') + "overtops;inlet-unsubmerged\n"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find("  -7.13  overtops\n"), std::string::npos) << block;
  EXPECT_NE(block.find("\n  WWWW"), std::string::npos) << block;
}

}  // namespace
}  // namespace culverts
