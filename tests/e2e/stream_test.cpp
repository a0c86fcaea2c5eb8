// The program used from a script: entries as lines of standard input, the screen written to
// standard output at the key wait; and a terminal on standard input with standard output elsewhere.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

std::string lines(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    text += entry + "\n";
  }
  return text;
}

// The screen as the program writes it out: each row without its trailing blanks, then one empty
// line.
std::string written(const Picture& picture) {
  std::string text;
  for (const std::string& row : picture) {
    text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
  }
  return text + "\n";
}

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

TEST_F(FromAFile, LevelCulvertWritesTheRatedScreenAndEndsWithStatus0AtTheEndOfInput) {
  const ProcessResult result = run(lines(levelCulvertEntries()));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, written(levelCulvertScreen()));
  EXPECT_EQ(result.err, "");
}

TEST_F(FromAFile, EmptyLineRatesAgainAndARefusedKeyLineIsReportedOnce) {
  std::vector<std::string> input = levelCulvertEntries();
  input.push_back("x");
  input.push_back("");
  input.insert(input.end(), levelCulvertEntries().begin(), levelCulvertEntries().end());
  const ProcessResult result = run(lines(input));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, written(levelCulvertScreen()) + written(levelCulvertScreen()));
  const std::vector<std::string> errors = linesOf(result.err);
  ASSERT_EQ(errors.size(), 1u) << result.err;
  EXPECT_EQ(errors[0].rfind("culverts: line 10: \"x\"", 0), 0u) << errors[0];
}

struct RefusedLine {
  const char* name;
  int prompt;  // the entry it stands for, 0 for the first
  std::string text;
  std::string label;
};

void PrintTo(const RefusedLine& line, std::ostream* out) {
  *out << line.name;
}

class RefusedLineOnStandardInput : public FromAFile,
                                   public ::testing::WithParamInterface<RefusedLine> {};

TEST_P(RefusedLineOnStandardInput, IsReportedWithLineTextAndLabelAndTheNextLineIsTaken) {
  const RefusedLine& refused = GetParam();
  std::vector<std::string> input = levelCulvertEntries();
  input.insert(input.begin() + refused.prompt, refused.text);
  const ProcessResult result = run(lines(input));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, written(levelCulvertScreen()));
  const std::vector<std::string> errors = linesOf(result.err);
  ASSERT_EQ(errors.size(), 1u) << result.err;
  const std::string start =
      "culverts: line " + std::to_string(refused.prompt + 1) + ": \"" + refused.text + "\" ";
  const std::string end = " for " + refused.label;
  EXPECT_EQ(errors[0].rfind(start, 0), 0u) << errors[0];
  ASSERT_GE(errors[0].size(), end.size());
  EXPECT_EQ(errors[0].substr(errors[0].size() - end.size()), end) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedLineOnStandardInput,
    ::testing::Values(RefusedLine{"Letters", 0, "abc", "DIAMETER (IN)"},
                      RefusedLine{"DecimalComma", 2, "0,012", "FRICTION COEFF (FT^1/6)"},
                      RefusedLine{"BeyondADouble", 5, "1e400", "INV ELEV OUT (FT)"},
                      RefusedLine{"NineteenCharacters", 8, "1234567890123456789",
                                  "ELEV INCREMENT (FT)"}),
    [](const ::testing::TestParamInfo<RefusedLine>& info) { return info.param.name; });

TEST_F(FromAFile, DecimalCommaIsReportedInTheseWords) {
  std::vector<std::string> input = levelCulvertEntries();
  input.insert(input.begin() + 2, "0,012");
  const ProcessResult result = run(lines(input));
  EXPECT_EQ(result.err,
            "culverts: line 3: \"0,012\" is not a number for FRICTION COEFF (FT^1/6)\n");
}

TEST_F(FromAFile, InputEndedBeforeTheNinthValueEndsWithStatus1AndOneLine) {
  const std::vector<std::string>& entries = levelCulvertEntries();
  const ProcessResult result = run(lines({entries.begin(), entries.end() - 1}));
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> errors = linesOf(result.err);
  ASSERT_EQ(errors.size(), 1u) << result.err;
  EXPECT_NE(errors[0].find("ELEV INCREMENT (FT)"), std::string::npos) << errors[0];
}

TEST_F(FromAFile, EmptyInputEndsWithStatus1) {
  const ProcessResult result = run("");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(linesOf(result.err).size(), 1u) << result.err;
}

TEST_F(FromAFile, FaultWritesTheScreenSoFarThenTheReportAndEndsWithStatus1) {
  std::vector<std::string> entries = levelCulvertEntries();
  entries.front() = "0";
  const ProcessResult result = run(lines(entries));
  EXPECT_EQ(result.status, 1);
  const Picture expected = zeroDiameterScreen();
  EXPECT_EQ(result.out, written(expected));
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

class TerminalRefused : public ::testing::TestWithParam<RefusedTerminal> {};

TEST_P(TerminalRefused, EndsWithStatus2AndOneLineLeavingTheTerminalAsItWas) {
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
    Cases, TerminalRefused,
    ::testing::Values(
        RefusedTerminal{
            "OutputNotATerminal",
            {"", "> screen.txt 2> errors.txt"},
            "culverts: standard output is not a terminal (from a file: culverts < file)"},
        RefusedTerminal{
            "TermNotSet", {"env -u TERM", "2> errors.txt"}, "culverts: TERM is not set"},
        RefusedTerminal{"TermEmpty", {"env TERM=", "2> errors.txt"}, "culverts: TERM is not set"},
        RefusedTerminal{"UnknownTerminalType",
                        {"env TERM=no-such-terminal", "2> errors.txt"},
                        "culverts: unknown terminal type \"no-such-terminal\"; try "
                        "TERM=xterm-256color"},
        RefusedTerminal{"TerminalWithoutCursorPlacing",
                        {"env TERM=dumb", "2> errors.txt"},
                        "culverts: terminal \"dumb\" cannot place the cursor; try "
                        "TERM=xterm-256color"}),
    [](const ::testing::TestParamInfo<RefusedTerminal>& info) { return info.param.name; });

TEST(OutputNotATerminal, WritesNothingToTheRedirectedOutput) {
  TmuxSession session;
  session.startProgram({"", "> screen.txt 2> errors.txt"});
  ASSERT_TRUE(session.waitForExitStatus(2));
  EXPECT_EQ(readFile(session.dir() / "screen.txt"), "");
}

}  // namespace
}  // namespace culverts::e2e
