#include "session/program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "screen/run_ended.h"
#include "tests/support/level_culvert.h"
#include "tests/support/scripted_console.h"

namespace culverts {
namespace {

const std::vector<std::string> kZeroDiameter = {"0",   "100", "0.012", "1.0", "0.6",
                                                "100", "100", "100",   "1"};
const char* const kZeroDiameterReport =
    "culverts: arithmetic fault: diameter 0 gives no pipe section (division by zero)";

// A fault is reported on the console and ends the run with status one: before the first row, at
// a headwater too far above the inlet invert for a double, and at a step too small to move the
// headwater on from the first row (which stays on the screen).
TEST(Program, FaultEndsWithStatus1) {
  const struct {
    std::vector<std::string> entries;
    const char* report;
    const char* row5;
  } cases[] = {
      {kZeroDiameter, kZeroDiameterReport, ""},
      {{"24", "100", "0.012", "1.5", "0.6", "-1e308", "-1e308", "1e308", "1"},
       "culverts: arithmetic fault: the headwater above the inlet invert is too large (result too "
       "large for a double)",
       ""},
      {{"24", "100", "0.012", "1.5", "0.6", "100", "101", "0", "1e-15"},
       "culverts: arithmetic fault: elevation increment 1e-15 is too small to move the headwater "
       "103 (addition lost in rounding)",
       "103.00     IC     15.13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    ScriptedConsole console;
    console.typeEntries(c.entries);
    const RunOutcome outcome = runProgram(console);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.message, c.report);
    EXPECT_EQ(console.screen().row(5).substr(49, 23),
              c.row5 + std::string(23 - strlen(c.row5), ' '));
    EXPECT_EQ(console.screen().row(25).substr(0, 17), "arithmetic fault:");
  }
}

// A console whose fault report is cut short, as by Ctrl+C while it waits for a key.
class InterruptedReportConsole : public ScriptedConsole {
 public:
  void reportFault(const Fault& /*fault*/) override { throw RunEnded(130, SIGINT, ""); }
};

// A signal while the report waits ends the run by that signal and keeps the report.
TEST(Program, SignalDuringReport) {
  InterruptedReportConsole console;
  console.typeEntries(kZeroDiameter);
  const RunOutcome outcome = runProgram(console);
  EXPECT_EQ(outcome.status, 130);
  EXPECT_EQ(outcome.signal, SIGINT);
  EXPECT_EQ(outcome.message, kZeroDiameterReport);
}

// The end of the console's input ends the run as the console says.
TEST(Program, InputEndEndsTheRun) {
  struct ClosingConsole : ScriptedConsole {
    std::string pollKey() override { throw RunEnded(0, 0, "done"); }
  } console;
  console.typeEntries(testing_support::kLevelCulvertEntries);
  const RunOutcome outcome = runProgram(console);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.message, "done");
}

}  // namespace
}  // namespace culverts
