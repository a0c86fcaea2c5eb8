#include "terminal/stream_console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "descriptor_files.h"
#include "session/program.h"
#include "stream_run.h"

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

using testing_support::runWith;
using testing_support::StreamRun;
using testing_support::TempFile;

// The same, with standard output on a full disk.
RunOutcome runOntoAFullDisk(const std::string& lines) {
  const TempFile inputFile(lines);
  InputLines input(inputFile.fd(), "standard input");
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  OutputFile output(full, "standard output");
  std::ostringstream errors;
  StreamConsole console(input, output, errors);
  const RunOutcome outcome = runProgram(console);
  close(full);
  return outcome;
}

// Writes the screen at the key wait, and ends with status 0 at the end of the input.
TEST(Stream, ScreenAtKeyWaitThenZero) {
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

// Blanks around an entry do not count towards its 18 characters; the file ends in one blank line.
// Lines with carriage returns and blanks are taken.
TEST(Stream, CrAndBlanksTaken) {
  const StreamRun run = runWith("36\r\n  100" + std::string(14, ' ') +
                                "\t\n0.012\n1.0\n0.6\n100\n" + "100\n100\n1\r\n\r\n");
  EXPECT_EQ(run.output, kLevelCulvertOutput);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.outcome.status, 0);
}

struct RefusedLineCase {
  const char* name;
  std::string text;
  std::string message;
};

void PrintTo(const RefusedLineCase& line, std::ostream* out) {
  *out << line.name;
}

class RefusedLine : public testing::TestWithParam<RefusedLineCase> {};

// The next line would be taken for the same prompt, and every later value would land one prompt
// early: the run ends at the refused line instead, before anything is rated.
TEST_P(RefusedLine, EndsRun) {
  const StreamRun run =
      runWith("36\n100\n" + GetParam().text + "\n0.012\n1.0\n0.6\n100\n100\n100\n1\n");
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.outcome.message, "culverts: line 3: " + GetParam().message +
                                     " for FRICTION COEFF (FT^1/6); enter a number, for example "
                                     "36 or 0.012");
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedLine,
    testing::Values(RefusedLineCase{"DecimalComma", "0,012", "\"0,012\" is not a number"},
                    RefusedLineCase{"Empty", "", "an empty entry is not a number"},
                    RefusedLineCase{"Escape", "\x1b[2J", "\"\\x1B[2J\" is not a number"},
                    RefusedLineCase{"BeyondADouble", "1e400",
                                    "\"1e400\" is out of the range of numbers"}));

struct SuspectLineCase {
  const char* name;
  int line;  // of the first culvert's nine, from 1
  std::string text;
  std::string warning;  // on the error stream, and on row 25
  std::string refusal;  // with --strict, after "culverts: line N: "
};

void PrintTo(const SuspectLineCase& line, std::ostream* out) {
  *out << line.name;
}

class Suspect : public testing::TestWithParam<SuspectLineCase> {
 protected:
  // The level culvert with the line in its place, then a second culvert after an empty line.
  static std::string lines() {
    std::vector<std::string> lines;
    std::istringstream level(kLevelCulvertLines);
    for (std::string line; std::getline(level, line);) {
      lines.push_back(line);
    }
    lines[static_cast<std::size_t>(GetParam().line - 1)] = GetParam().text;
    std::string text;
    for (const std::string& line : lines) {
      text += line + "\n";
    }
    return text + "\n" + kLevelCulvertLines;
  }
};

// Rated as given: a line on the error stream names the culvert and its lines, and row 25 of its
// screen the reason; the culvert after it has none.
TEST_P(Suspect, Warned) {
  const StreamRun run = runWith(lines());
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.errors, "culverts: lines 1 to 9 (culvert 1): " + GetParam().warning + "\n");
  const std::size_t screen = kLevelCulvertOutput.size();
  ASSERT_GT(run.output.size(), screen);
  const std::string first = run.output.substr(0, run.output.size() - screen);
  EXPECT_NE(first.find("\n" + GetParam().warning + "\n\n"), std::string::npos) << first;
  EXPECT_EQ(run.output.substr(first.size()), kLevelCulvertOutput);
}

// With --strict the line is refused as one that is not a number is: the run ends there.
TEST_P(Suspect, Strict) {
  const StreamRun run = runWith(lines(), true);
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.outcome.message,
            "culverts: line " + std::to_string(GetParam().line) + ": " + GetParam().refusal);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Suspect,
    testing::Values(
        SuspectLineCase{"Length", 2, " 0 ", "suspect: length 0 is not above 0",
                        "\"0\" is not above 0 for LENGTH (FT): suspect, so --strict refuses it; "
                        "enter a value above 0"},
        SuspectLineCase{"ManningsN", 3, "-.012", "suspect: Manning's n -0.012 is not above 0",
                        "\"-.012\" is not above 0 for FRICTION COEFF (FT^1/6): suspect, so "
                        "--strict refuses it; enter a value above 0"},
        SuspectLineCase{"EntExit", 4, "0.5",
                        "suspect: entrance plus exit loss coefficient 0.5 is below 1",
                        "\"0.5\" is below 1 for ENT+EXIT COEFF: suspect, so --strict refuses it; "
                        "enter 1 or more"},
        SuspectLineCase{"InletZero", 5, "0e0",
                        "suspect: inlet control coefficient 0 is not above 0",
                        "\"0e0\" is not above 0 for INLET CONTROL COEFF: suspect, so --strict "
                        "refuses it; enter a value above 0 and at most 1"},
        SuspectLineCase{"InletAboveOne", 5, "1.5",
                        "suspect: inlet control coefficient 1.5 is above 1",
                        "\"1.5\" is above 1 for INLET CONTROL COEFF: suspect, so --strict refuses "
                        "it; enter a value above 0 and at most 1"}));

// Each culvert's line names its own lines and number; one with several suspect inputs has them
// all on one line.
TEST(Stream, SuspectLinesPerCulvert) {
  const StreamRun run =
      runWith(kLevelCulvertLines + "\n" + "36\n0\n0\n1.0\n0.6\n100\n100\n100\n1\n");
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.errors,
            "culverts: lines 11 to 19 (culvert 2): suspect: length 0 is not above 0; suspect: "
            "Manning's n 0 is not above 0\n");
}

// A huge line is refused at its 19th character, which is as far as it is read: one short message.
TEST(Stream, HugeLineShortRefusal) {
  const StreamRun run = runWith(std::string(1'000'000, '7') + "\n" + kLevelCulvertLines);
  EXPECT_EQ(run.outcome.message, "culverts: line 1: \"" + std::string(19, '7') +
                                     "\" is longer than 18 characters for DIAMETER (IN); "
                                     "enter a number, for example 36 or 0.012");
}

// A last line without a line end is taken.
TEST(Stream, LastLineWithoutEnd) {
  std::string lines = kLevelCulvertLines;
  lines.pop_back();
  const StreamRun run = runWith(lines);
  EXPECT_EQ(run.output, kLevelCulvertOutput);
  EXPECT_EQ(run.outcome.status, 0);
}

// A refused key line is named, and the screen is not written again.
TEST(Stream, RefusedKeyNamedOnce) {
  const StreamRun run = runWith(kLevelCulvertLines + "x\n  \n");
  EXPECT_EQ(run.output, kLevelCulvertOutput);
  EXPECT_EQ(run.errors,
            "culverts: line 10: \"x\" is not a key here: an empty line rates another culvert, a "
            "line with one space hands over to the menu\n"
            "culverts: line 11: \"  \" is not a key here: an empty line rates another culvert, a "
            "line with one space hands over to the menu\n");
}

struct EndOfInputCase {
  const char* name;
  std::string lines;
  int status;
  std::string message;
};

void PrintTo(const EndOfInputCase& end, std::ostream* out) {
  *out << end.name;
}

class EndOfInput : public testing::TestWithParam<EndOfInputCase> {};

// At the key wait, or after one blank line there, the input may end; inside a culvert's nine
// values it may not.
TEST_P(EndOfInput, AsPlaceSays) {
  const StreamRun run = runWith(GetParam().lines);
  EXPECT_EQ(run.outcome.status, GetParam().status);
  EXPECT_EQ(run.outcome.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Places, EndOfInput,
    testing::Values(
        EndOfInputCase{"AtTheKeyWait", kLevelCulvertLines, 0, ""},
        EndOfInputCase{"AfterOneBlankLine", kLevelCulvertLines + "\n", 0, ""},
        EndOfInputCase{"AtOnce", "", 1,
                       "culverts: input ended before a value for DIAMETER (IN) (line 1)"},
        EndOfInputCase{"InsideTheValues", "36\n100\n0.012\n", 1,
                       "culverts: input ended before a value for ENT+EXIT COEFF (line 4)"},
        EndOfInputCase{"InsideTheSecondCulvert", kLevelCulvertLines + "\n36\n", 1,
                       "culverts: input ended before a value for LENGTH (FT) (line 12)"},
        EndOfInputCase{"AfterTwoBlankLines", kLevelCulvertLines + "\n\n", 1,
                       "culverts: line 11: an empty entry is not a number for DIAMETER (IN); "
                       "enter a number, for example 36 or 0.012"}));

// A failed write ends the run with status 1.
TEST(Stream, FailedWriteIsOne) {
  const RunOutcome outcome = runOntoAFullDisk(kLevelCulvertLines + "\n" + kLevelCulvertLines);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.message, "culverts: cannot write standard output: No space left on device");
}

// A fault whose screen cannot be written tells both.
TEST(Stream, UnwritableFaultTellsBoth) {
  const RunOutcome outcome = runOntoAFullDisk("0\n100\n0.012\n1.0\n0.6\n100\n100\n100\n1\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.message,
            "culverts: arithmetic fault: diameter 0 gives no pipe section (division by zero)\n"
            "culverts: cannot write standard output: No space left on device");
}

// A fault writes the screen so far and ends with status 1.
TEST(Stream, FaultWritesScreenSoFar) {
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
