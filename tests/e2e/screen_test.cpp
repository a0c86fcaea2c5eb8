// The screens of a pass on a real terminal: the first screen, the form as it fills, the rated
// culvert with its footer, the zero-step rule and the fault report, which leaves the screen as it
// stood on the shell's screen.

#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

constexpr Cursor kAtFirstEntry{3, 28, true};
constexpr Cursor kAfterFooter{24, 80, false};
// The row of each prompt, in the order of asking.
constexpr int kPromptRows[] = {3, 4, 6, 7, 8, 10, 11, 12, 13};

// Shows the title and asks the diameter with the cursor at the entry.
TEST(FirstScreen, AsksTheDiameter) {
  TmuxSession session;
  session.startProgram();
  // The title in columns 35 to 42 of row 1, the prompt on row 3 and nothing else.
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
}

// Each prompt is asked at its place and the rated screen follows.
TEST(LevelCulvert, PromptsThenTable) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  const std::vector<std::string>& entries = levelCulvertEntries();
  for (int i = 0; i < 8; ++i) {
    session.enter(entries[static_cast<std::size_t>(i)]);
    const Cursor atNextEntry{kPromptRows[i + 1], 28, true};
    ASSERT_TRUE(session.waitForScreen(levelCulvertForm(i + 1), atNextEntry))
        << "after entry " << i + 1 << " (" << entries[static_cast<std::size_t>(i)] << ")";
  }
  session.enter(entries.back());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  EXPECT_EQ(session.bells(), 0);
}

// Entries of the step whose value is exactly zero: the step becomes 1, and the screen shows the
// single character "1" at column 28 with nothing of the entry left beside it.
struct ZeroEntry {
  const char* name;
  const char* text;
};

void PrintTo(const ZeroEntry& entry, std::ostream* out) {
  *out << entry.text;
}

class ZeroStep : public ::testing::TestWithParam<ZeroEntry> {};

// A zero step shows 1 and sweeps by 1.
TEST_P(ZeroStep, IsOne) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  std::vector<std::string> entries = levelCulvertEntries();
  entries.back() = GetParam().text;
  session.enterAll(entries);
  // The level culvert typed with step 1 gives this very screen: headwaters 103 to 118.
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
}

INSTANTIATE_TEST_SUITE_P(Steps, ZeroStep,
                         ::testing::Values(ZeroEntry{"Zero", "0"}, ZeroEntry{"TwoZeros", "00"},
                                           ZeroEntry{"Exponent", "0e5"},
                                           ZeroEntry{"MinusZero", "-0"},
                                           ZeroEntry{"Decimals", "0.000"}),
                         [](const ::testing::TestParamInfo<ZeroEntry>& info) {
                           return info.param.name;
                         });

// A diameter of 0 keeps the headings, reports on row 25 and ends with status 1 after a key.
TEST(FaultReport, Row25ThenStatus1) {
  TmuxSession session;
  session.startProgram({"", "2> fault-report"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  std::vector<std::string> entries = levelCulvertEntries();
  entries.front() = "0";
  session.enterAll(entries);
  Picture expected = zeroDiameterScreen();
  expected =
      withRow(expected, 25, "arithmetic fault: diameter 0 gives no pipe section - press any key");
  ASSERT_TRUE(session.waitForScreen(expected));
  // The report waits for the user.
  ASSERT_FALSE(processEnded(session.programPid()));

  session.press("x");
  ASSERT_TRUE(session.waitForProgramEnd(std::chrono::seconds(1)));
  ASSERT_TRUE(session.waitForExitStatus(1));
  EXPECT_TRUE(showsLineModeAndEcho(session.modesAfterExit())) << session.modesAfterExit();
  EXPECT_EQ(readFile(session.dir() / "fault-report"),
            "culverts: arithmetic fault: diameter 0 gives no pipe section (division by zero)\n");
  EXPECT_TRUE(session.waitFor([](const Snapshot& now) { return now.cursor.shown; },
                              "the cursor to be shown in the shell"));
}

// The rows stay on the shell's screen.
TEST(FaultReport, RowsStayOnShell) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  // Stepping down, the second headwater is below the outlet crown: one row is rated.
  std::vector<std::string> entries = levelCulvertEntries();
  entries.back() = "-1";
  session.enterAll(entries);
  const Picture faulted = pictureOf({
      "                                  CULVERTS",
      "                                                         RESULTS",
      "DIAMETER (IN)            ? 36                HEADWATER (FT)    FLOWRATE (CFS)",
      "LENGTH (FT)              ? 100               ================================",
      "                                                 103.00     OC      0.00",
      "FRICTION COEFF (FT^1/6)  ? 0.012",
      "ENT+EXIT COEFF           ? 1.0",
      "INLET CONTROL COEFF      ? 0.6",
      "",
      "INV ELEV OUT (FT)        ? 100",
      "INV ELEV IN (FT)         ? 100",
      "TAILWATER ELEV (FT)      ? 100",
      "ELEV INCREMENT (FT)      ? -1",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "arithmetic fault: headwater 102 is below the outlet crown 103 - press any key",
  });
  ASSERT_TRUE(session.waitForScreen(faulted));

  session.press("x");
  ASSERT_TRUE(session.waitForExitStatus(1));
  // The program's command, the screen as it stood, the report line, the shell's next prompt.
  std::vector<std::string> expected{"$ ./launch"};
  for (const std::string& line : linesOf(faulted)) {
    expected.push_back(line);
  }
  expected.push_back(
      "culverts: arithmetic fault: headwater 102 is below the outlet crown 103 (square root of a "
      "negative number)");
  expected.push_back("$");
  EXPECT_TRUE(session.waitFor(
      [&](const Snapshot&) {
        std::vector<std::string> shown = session.history();
        while (!shown.empty() && shown.back().empty()) {
          shown.pop_back();
        }
        return shown == expected;
      },
      "the shell's screen to hold the faulted screen and the report"))
      << ::testing::PrintToString(session.history());
}

// A culvert whose report is longer than row 25, its screen at the key wait and the whole report
// that goes to standard error after the key.
struct LongReport {
  const char* name;
  std::vector<std::string> entries;
  Picture screen;
  const char* report;
};

void PrintTo(const LongReport& longReport, std::ostream* out) {
  *out << longReport.name;
}

class LongFault : public ::testing::TestWithParam<LongReport> {};

// The level culvert with a step of -1.2345678901e307: the headings, no row, and the report.
Picture hugeStepScreen() {
  Picture screen = zeroDiameterScreen();
  screen = withRow(screen, 3, levelCulvertScreen()[2]);
  screen = withRow(screen, 13, "ELEV INCREMENT (FT)      ? -1.2345678901e307");
  return withRow(screen, 25,
                 "increment -1.23457e+307 takes HW beyond any elevation - press any key");
}

// The report is whole on row 25, in a short form, and whole on standard error.
TEST_P(LongFault, Whole) {
  TmuxSession session;
  session.startProgram({"", "2> fault-report"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  session.enterAll(GetParam().entries);
  ASSERT_TRUE(session.waitForScreen(GetParam().screen));
  session.press("x");
  ASSERT_TRUE(session.waitForExitStatus(1));
  EXPECT_EQ(readFile(session.dir() / "fault-report"), std::string(GetParam().report) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Typed, LongFault,
    ::testing::Values(
        LongReport{
            "BelowInlet",
            {"36.123456789012", "100", "0.012", "1", "0.6", "100.12345678901", "104.98765432109",
             "99.123456789012", "-0.12345678901234"},
            pictureOf({
                "                                  CULVERTS",
                "                                                         RESULTS",
                "DIAMETER (IN)            ? 36.123456789012   HEADWATER (FT)    FLOWRATE (CFS)",
                "LENGTH (FT)              ? 100               ================================",
                "                                                 108.00     IC     42.04",
                "FRICTION COEFF (FT^1/6)  ? 0.012                 107.87     IC     40.28",
                "ENT+EXIT COEFF           ? 1                     107.75     IC     38.44",
                "INLET CONTROL COEFF      ? 0.6                   107.63     IC     36.51",
                "                                                 107.50     IC     34.46",
                "INV ELEV OUT (FT)        ? 100.12345678901       107.38     IC     32.29",
                "INV ELEV IN (FT)         ? 104.98765432109       107.26     IC     29.96",
                "TAILWATER ELEV (FT)      ? 99.123456789012       107.13     IC     27.44",
                "ELEV INCREMENT (FT)      ? -0.12345678901234     107.01     IC     24.65",
                "                                                 106.89     IC     21.51",
                "                                                 106.76     IC     17.83",
                "                                                 106.64     IC     13.14",
                "                                                 106.52     IC      5.27",
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                "arithmetic fault: HW 106.393 below inlet centre 106.493 - press any key",
            }),
            "culverts: arithmetic fault: headwater 106.39300412968062 is below the centre of the "
            "inlet end 106.49279835396551 (square root of a negative number)"},
        // So long a step that even the fewer words have no room for the category.
        LongReport{"HugeStep",
                   {"36", "100", "0.012", "1.0", "0.6", "100", "100", "100", "-1.2345678901e307"},
                   hugeStepScreen(),
                   "culverts: arithmetic fault: elevation increment -1.2345678901e+307 takes the "
                   "headwater range beyond any elevation (result too large for a double)"}),
    [](const ::testing::TestParamInfo<LongReport>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts::e2e
