// The program used from a script: entries as lines of standard input, the screen written to
// standard output at the key wait; and a terminal on standard input with standard output elsewhere.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    result.push_back(line);
  }
  return result;
}

class FromAFile : public ::testing::Test {
 protected:
  ProcessResult run(const std::string& input) {
    const std::filesystem::path file = dir.path() / "input.txt";
    writeFile(file, input);
    ProcessOptions options;
    options.input = file;
    return runProcess({programPath().string()}, options);
  }

  TempDir dir;
};

// The level culvert writes the rated screen and ends with status 0 at the end of input.
TEST_F(FromAFile, LevelCulvert) {
  const ProcessResult result = run(entryLines(levelCulvertEntries()));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, writtenScreen(levelCulvertScreen()));
  EXPECT_EQ(result.err, "");
}

// An empty line rates again, and a refused key line is reported once.
TEST_F(FromAFile, EmptyLineRatesAgain) {
  std::vector<std::string> input = levelCulvertEntries();
  input.push_back("x");
  input.push_back("");
  input.insert(input.end(), levelCulvertEntries().begin(), levelCulvertEntries().end());
  const ProcessResult result = run(entryLines(input));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, writtenScreen(levelCulvertScreen()) + writtenScreen(levelCulvertScreen()));
  const std::vector<std::string> errors = linesOf(result.err);
  ASSERT_EQ(errors.size(), 1u) << result.err;
  EXPECT_EQ(errors[0].rfind("culverts: line 10: \"x\"", 0), 0u) << errors[0];
}

struct RefusedLine {
  const char* name;
  int line;  // the line it stands on, among the two culverts' entries and the key line between
  std::string text;
  std::string label;
};

void PrintTo(const RefusedLine& line, std::ostream* out) {
  *out << line.name;
}

class BadLine : public FromAFile, public ::testing::WithParamInterface<RefusedLine> {};

// Taking the next line for the same prompt would move every later value one prompt up: the run
// ends at the refused line, naming the line, its text and the label, and only a culvert whose
// values all came before it is rated.
TEST_P(BadLine, Ends) {
  const RefusedLine& refused = GetParam();
  std::vector<std::string> input = levelCulvertEntries();
  input.push_back("");
  input.insert(input.end(), levelCulvertEntries().begin(), levelCulvertEntries().end());
  input.insert(input.begin() + refused.line - 1, refused.text);
  const ProcessResult result = run(entryLines(input));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, refused.line > 10 ? writtenScreen(levelCulvertScreen()) : "");
  const std::vector<std::string> errors = linesOf(result.err);
  ASSERT_EQ(errors.size(), 1u) << result.err;
  const std::string start =
      "culverts: line " + std::to_string(refused.line) + ": \"" + refused.text + "\" ";
  const std::string end = " for " + refused.label + "; enter a number, for example 36 or 0.012";
  EXPECT_EQ(errors[0].rfind(start, 0), 0u) << errors[0];
  ASSERT_GE(errors[0].size(), end.size());
  EXPECT_EQ(errors[0].substr(errors[0].size() - end.size()), end) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadLine,
    ::testing::Values(RefusedLine{"Letters", 1, "abc", "DIAMETER (IN)"},
                      RefusedLine{"DecimalComma", 3, "0,012", "FRICTION COEFF (FT^1/6)"},
                      RefusedLine{"TooLarge", 6, "1e400", "INV ELEV OUT (FT)"},
                      RefusedLine{"TooLong", 9, "1234567890123456789", "ELEV INCREMENT (FT)"},
                      RefusedLine{"SecondCulvert", 13, "0,012", "FRICTION COEFF (FT^1/6)"}),
    [](const ::testing::TestParamInfo<RefusedLine>& info) { return info.param.name; });

// A decimal comma is reported in these words.
TEST_F(FromAFile, DecimalCommaWords) {
  std::vector<std::string> input = levelCulvertEntries();
  input.insert(input.begin() + 2, "0,012");
  const ProcessResult result = run(entryLines(input));
  EXPECT_EQ(result.err,
            "culverts: line 3: \"0,012\" is not a number for FRICTION COEFF (FT^1/6); enter a "
            "number, for example 36 or 0.012\n");
}

// Input ended before the ninth value ends with status 1 and one line.
TEST_F(FromAFile, EndBeforeNinth) {
  const std::vector<std::string>& entries = levelCulvertEntries();
  const ProcessResult result = run(entryLines({entries.begin(), entries.end() - 1}));
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> errors = linesOf(result.err);
  ASSERT_EQ(errors.size(), 1u) << result.err;
  EXPECT_NE(errors[0].find("ELEV INCREMENT (FT)"), std::string::npos) << errors[0];
}

// Empty input ends with status 1.
TEST_F(FromAFile, EmptyInput) {
  const ProcessResult result = run("");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(linesOf(result.err).size(), 1u) << result.err;
}

// A fault writes the screen so far, then the report, and ends with status 1.
TEST_F(FromAFile, FaultThenStatus1) {
  std::vector<std::string> entries = levelCulvertEntries();
  entries.front() = "0";
  const ProcessResult result = run(entryLines(entries));
  EXPECT_EQ(result.status, 1);
  const Picture expected = zeroDiameterScreen();
  EXPECT_EQ(result.out, writtenScreen(expected));
  EXPECT_EQ(result.err,
            "culverts: arithmetic fault: diameter 0 gives no pipe section (division by zero)\n");
}

// Full-screen mode refused before it begins: standard output not a terminal, no terminal type, or
// one that is unknown or cannot place the cursor.
struct RefusedTerminal {
  const char* name;
  Launch launch;
  const char* error;  // the one line on standard error
};

void PrintTo(const RefusedTerminal& refused, std::ostream* out) {
  *out << refused.name;
}

class TermRefused : public ::testing::TestWithParam<RefusedTerminal> {};

// A refused terminal ends with status 2 and one line, leaving the terminal as it was.
TEST_P(TermRefused, Is2) {
  TmuxSession session;
  session.startProgram(GetParam().launch);
  ASSERT_TRUE(session.waitForProgramEnd());
  ASSERT_TRUE(session.waitForExitStatus(2));
  const std::vector<std::string> errors = linesOf(readFile(session.dir() / "errors.txt"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], GetParam().error);
  EXPECT_TRUE(showsLineModeAndEcho(session.modesAfterExit())) << session.modesAfterExit();
  const Picture shell = session.screen();
  EXPECT_EQ(shell[0].rfind("$ ./launch", 0), 0u) << describe(shell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TermRefused,
    ::testing::Values(
        RefusedTerminal{"OutputFile",
                        {"", "> screen.txt 2> errors.txt"},
                        "culverts: standard output is not a terminal (from a file: culverts FILE)"},
        RefusedTerminal{"Unset", {"env -u TERM", "2> errors.txt"}, "culverts: TERM is not set"},
        // The screen shows the rating: design tables need the -o file.
        RefusedTerminal{"FlowAlone",
                        {"", "--flow 50 2> errors.txt"},
                        "culverts: at the keyboard, the design tables of --flow are written to "
                        "the -o file only: add -o FILE, such as -o design.csv"},
        // The published method has no form: it rates an inventory.
        RefusedTerminal{"Hds5",
                        {"", "--method=hds5 --flow 50 2> errors.txt"},
                        "culverts: --method=hds5 has no form at the keyboard: it rates an "
                        "inventory, given with --inventory FILE"},
        RefusedTerminal{"Empty", {"env TERM=", "2> errors.txt"}, "culverts: TERM is not set"},
        RefusedTerminal{"Unknown",
                        {"env TERM=no-such-terminal", "2> errors.txt"},
                        "culverts: unknown terminal type \"no-such-terminal\"; try "
                        "TERM=xterm-256color"},
        RefusedTerminal{"NoCursor",
                        {"env TERM=dumb", "2> errors.txt"},
                        "culverts: terminal \"dumb\" cannot place the cursor; try "
                        "TERM=xterm-256color"}),
    [](const ::testing::TestParamInfo<RefusedTerminal>& info) { return info.param.name; });

// Writes nothing to the redirected output.
TEST(OutputNotATerminal, WritesNothing) {
  TmuxSession session;
  session.startProgram({"", "> screen.txt 2> errors.txt"});
  ASSERT_TRUE(session.waitForExitStatus(2));
  EXPECT_EQ(readFile(session.dir() / "screen.txt"), "");
}

}  // namespace
}  // namespace culverts::e2e
