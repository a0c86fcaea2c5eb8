#include "app/program.h"

#include <gtest/gtest.h>

#include <csignal>

#include "console/run_ended.h"
#include "console/scripted_console.h"

namespace culverts {
namespace {

const std::vector<std::string> kZeroDiameter = {"0",   "100", "0.012", "1.0", "0.6",
                                                "100", "100", "100",   "1"};
const char* const kZeroDiameterReport =
    "culverts: arithmetic fault: diameter 0 gives no pipe section (division by zero)";

TEST(ProgramTest, AFaultIsReportedOnTheConsoleAndEndsTheRunWithStatusOne) {
  ScriptedConsole console;
  console.typeEntries(kZeroDiameter);
  const RunOutcome outcome = runProgram(console);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.message, kZeroDiameterReport);
  EXPECT_EQ(console.screen().row(25).substr(0, 17), "arithmetic fault:");
}

// A console whose fault report is cut short, as by Ctrl+C while it waits for a key.
class InterruptedReportConsole : public ScriptedConsole {
 public:
  void reportFault(const Fault& /*fault*/) override { throw RunEnded(130, SIGINT, ""); }
};

TEST(ProgramTest, ASignalWhileTheReportWaitsEndsTheRunByThatSignalAndKeepsTheReport) {
  InterruptedReportConsole console;
  console.typeEntries(kZeroDiameter);
  const RunOutcome outcome = runProgram(console);
  EXPECT_EQ(outcome.status, 130);
  EXPECT_EQ(outcome.signal, SIGINT);
  EXPECT_EQ(outcome.message, kZeroDiameterReport);
}

TEST(ProgramTest, TheEndOfTheConsolesInputEndsTheRunAsTheConsoleSays) {
  struct ClosingConsole : ScriptedConsole {
    std::string pollKey() override { throw RunEnded(0, 0, "done"); }
  } console;
  console.typeEntries({"36", "100", "0.012", "1.0", "0.6", "100", "100", "100", "1"});
  const RunOutcome outcome = runProgram(console);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.message, "done");
}

}  // namespace
}  // namespace culverts
