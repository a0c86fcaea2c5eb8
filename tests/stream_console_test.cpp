#include "console/stream_console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/program.h"

namespace culverts {
namespace {

const std::string kLevelCulvertLines = "36\n100\n0.012\n1.0\n0.6\n100\n100\n100\n1\n";

// The level culvert's screen as written out: trailing blanks removed, then one empty line.
const std::string kLevelCulvertOutput =
    "                                  CULVERTS\n"
    "                                                         RESULTS\n"
    "DIAMETER (IN)            ? 36                HEADWATER (FT)    FLOWRATE (CFS)\n"
    "LENGTH (FT)              ? 100               ================================\n"
    "                                                 103.00     OC      0.00\n"
    "FRICTION COEFF (FT^1/6)  ? 0.012                 104.00     OC     44.62\n"
    "ENT+EXIT COEFF           ? 1.0                   105.00     OC     63.10\n"
    "INLET CONTROL COEFF      ? 0.6                   106.00     IC     72.20\n"
    "                                                 107.00     IC     79.82\n"
    "INV ELEV OUT (FT)        ? 100                   108.00     IC     86.77\n"
    "INV ELEV IN (FT)         ? 100                   109.00     IC     93.21\n"
    "TAILWATER ELEV (FT)      ? 100                   110.00     IC     99.23\n"
    "ELEV INCREMENT (FT)      ? 1                     111.00     IC    104.90\n"
    "                                                 112.00     IC    110.29\n"
    "                                                 113.00     IC    115.42\n"
    "                                                 114.00     IC    120.33\n"
    "                                                 115.00     IC    125.05\n"
    "                                                 116.00     IC    129.60\n"
    "                                                 117.00     IC    134.00\n"
    "                                                 118.00     IC    138.25\n"
    "\n"
    "\n"
    "<Shift> <Prt Sc> print         <Return> repeat         <Space Bar> back to menu\n"
    "-------------------------------------------------------------------------------\n"
    "\n"
    "\n";

struct StreamRun {
  RunOutcome outcome;
  std::string output;
  std::string errors;
};

StreamRun runWith(const std::string& lines) {
  std::istringstream input(lines);
  std::ostringstream output;
  std::ostringstream errors;
  StreamConsole console(input, output, errors);
  StreamRun run;
  run.outcome = runProgram(console);
  run.output = output.str();
  run.errors = errors.str();
  return run;
}

// Writes the screen at the key wait and ends with status 0 at the end of input.
TEST(Stream, ScreenAtKeyWaitThen0) {
  const StreamRun run = runWith(kLevelCulvertLines);
  EXPECT_EQ(run.output, kLevelCulvertOutput);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.outcome.message, "");
}

// An empty line rates another culvert.
TEST(Stream, EmptyLineRatesAgain) {
  const StreamRun run = runWith(kLevelCulvertLines + "\n" + kLevelCulvertLines);
  EXPECT_EQ(run.output, kLevelCulvertOutput + kLevelCulvertOutput);
  EXPECT_EQ(run.outcome.status, 0);
}

// Lines with carriage returns and blanks are taken.
TEST(Stream, CarriageReturnsTaken) {
  const StreamRun run = runWith("36\r\n 100 \n0.012\n1.0\n0.6\n100\n100\n100\n1\r\n\r\n");
  EXPECT_EQ(run.output.substr(0, kLevelCulvertOutput.size()), kLevelCulvertOutput);
  EXPECT_EQ(run.errors, "");
}

// A refused line is named on standard error and the next line is taken.
TEST(Stream, RefusedLineNamed) {
  const StreamRun run =
      runWith("36\n100\n0,012\n\n\x1b[2J\n1e400\n0.012\n1.0\n0.6\n100\n100\n100\n1\n");
  EXPECT_EQ(run.errors,
            "culverts: line 3: \"0,012\" is not a number for FRICTION COEFF (FT^1/6)\n"
            "culverts: line 4: an empty entry is not a number for FRICTION COEFF (FT^1/6)\n"
            "culverts: line 5: \"\\x1B[2J\" is not a number for FRICTION COEFF (FT^1/6)\n"
            "culverts: line 6: \"1e400\" is out of the range of numbers for FRICTION COEFF "
            "(FT^1/6)\n");
  EXPECT_EQ(run.output, kLevelCulvertOutput);
  EXPECT_EQ(run.outcome.status, 0);
}

// A huge line is refused in one short message.
TEST(Stream, HugeLineShortMessage) {
  const StreamRun run = runWith(std::string(1'000'000, '7') + "\n" + kLevelCulvertLines);
  EXPECT_EQ(run.errors, "culverts: line 1: \"" + std::string(40, '7') +
                            "...\" is longer than 18 characters for DIAMETER (IN)\n");
  EXPECT_EQ(run.output, kLevelCulvertOutput);
}

// A last line without a line end is taken.
TEST(Stream, LastLineWithoutEnd) {
  std::string lines = kLevelCulvertLines;
  lines.pop_back();
  const StreamRun run = runWith(lines);
  EXPECT_EQ(run.output, kLevelCulvertOutput);
  EXPECT_EQ(run.outcome.status, 0);
}

// A refused key line is named and the screen is not written again.
TEST(Stream, RefusedKeyNoRewrite) {
  const StreamRun run = runWith(kLevelCulvertLines + "x\n  \n");
  EXPECT_EQ(run.output, kLevelCulvertOutput);
  EXPECT_EQ(run.errors,
            "culverts: line 10: \"x\" is not a key here: an empty line rates another culvert, a "
            "line with one space hands over to the menu\n"
            "culverts: line 11: \"  \" is not a key here: an empty line rates another culvert, a "
            "line with one space hands over to the menu\n");
}

// Input ending before the ninth value ends with status one.
TEST(Stream, EndBeforeNinthIs1) {
  const StreamRun run = runWith("36\n100\n0.012\n");
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.outcome.message,
            "culverts: input ended before a value for ENT+EXIT COEFF (line 4)");
}

// A fault writes the screen so far and ends with status one.
TEST(Stream, FaultWritesScreen) {
  const StreamRun run = runWith("0\n100\n0.012\n1.0\n0.6\n100\n100\n100\n1\n");
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.outcome.message,
            "culverts: arithmetic fault: diameter 0 gives no pipe section (division by zero)");
  EXPECT_EQ(run.output.substr(0, 43), "                                  CULVERTS\n");
  EXPECT_NE(run.output.find("HEADWATER (FT)    FLOWRATE (CFS)"), std::string::npos);
  EXPECT_EQ(run.output.find("<Return>"), std::string::npos);
}

}  // namespace
}  // namespace culverts
