// Every way a run ends on a real terminal besides the hand-over: Ctrl+C, SIGTERM and SIGHUP end
// it at once with the status of the signal and the terminal's modes given back; a terminal that
// closes ends it instead of leaving it spinning; and a program waiting for the user uses no CPU.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

constexpr std::chrono::seconds kPromptly{1};

enum class Phase { Form, KeyWait };

void PrintTo(Phase phase, std::ostream* out) {
  *out << (phase == Phase::Form ? "form" : "key wait");
}

// Brings the program to the phase: at the form with an entry half typed, or at the key wait.
::testing::AssertionResult bringTo(TmuxSession& session, Phase phase) {
  if (::testing::AssertionResult first = session.waitForScreen(firstScreen(), Cursor{3, 28, true});
      !first) {
    return first;
  }
  if (phase == Phase::Form) {
    session.enter("36");
    session.type("10");
    return session.waitForScreen(withRow(levelCulvertForm(1), 4, "LENGTH (FT)              ? 10"),
                                 Cursor{4, 30, true});
  }
  session.enterAll(levelCulvertEntries());
  return session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false});
}

enum class Interrupt { CtrlC, Terminate, HangUp };

struct SignalCase {
  const char* name;
  Phase phase;
  Interrupt interrupt;
  int status;
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) {
  *out << signalCase.name;
}

class Signal : public ::testing::TestWithParam<SignalCase> {};

// A signal ends the run at once with its status and gives the terminal back.
TEST_P(Signal, Ends) {
  const SignalCase& signalCase = GetParam();
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(bringTo(session, signalCase.phase));

  switch (signalCase.interrupt) {
    case Interrupt::CtrlC:
      session.press("C-c");
      break;
    case Interrupt::Terminate:
      kill(session.programPid(), SIGTERM);
      break;
    case Interrupt::HangUp:
      kill(session.programPid(), SIGHUP);
      break;
  }
  ASSERT_TRUE(session.waitForProgramEnd(kPromptly));
  ASSERT_TRUE(session.waitForExitStatus(signalCase.status));
  // Right after the program, before any shell could mend them: line mode and echo are back.
  EXPECT_TRUE(showsLineModeAndEcho(session.modesAfterExit())) << session.modesAfterExit();
  // The shell's own screen is back, with its cursor.
  EXPECT_TRUE(session.waitFor(
      [](const Snapshot& now) {
        return now.screen[0].rfind("$ ./launch", 0) == 0 && now.cursor.shown;
      },
      "the shell's screen and cursor"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Signal,
    ::testing::Values(SignalCase{"CtrlCInForm", Phase::Form, Interrupt::CtrlC, 130},
                      SignalCase{"CtrlCAtWait", Phase::KeyWait, Interrupt::CtrlC, 130},
                      SignalCase{"TermInForm", Phase::Form, Interrupt::Terminate, 143},
                      SignalCase{"TermAtWait", Phase::KeyWait, Interrupt::Terminate, 143},
                      SignalCase{"HangUpInForm", Phase::Form, Interrupt::HangUp, 129},
                      SignalCase{"HangUpAtWait", Phase::KeyWait, Interrupt::HangUp, 129}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

enum class Closing { KillPane, KillWindow, KillServer };

struct ClosedCase {
  const char* name;
  Phase phase;
  Closing closing;
  // Started in a session of its own, the program gets no hang-up signal when the terminal
  // closes: only its keyboard fails.
  bool ownSession;
};

void PrintTo(const ClosedCase& closedCase, std::ostream* out) {
  *out << closedCase.name;
}

class Closed : public ::testing::TestWithParam<ClosedCase> {};

// A closed terminal ends the run instead of spinning.
TEST_P(Closed, Ends) {
  const ClosedCase& closedCase = GetParam();
  TmuxSession session;
  session.startProgram({closedCase.ownSession ? "setsid -w" : "", ""});
  ASSERT_TRUE(bringTo(session, closedCase.phase));
  const pid_t program = session.programPid();

  switch (closedCase.closing) {
    case Closing::KillPane:
      session.tmux({"kill-pane", "-t", "e2e"});
      break;
    case Closing::KillWindow:
      session.tmux({"kill-window", "-t", "e2e"});
      break;
    case Closing::KillServer:
      session.tmux({"kill-server"});
      break;
  }
  EXPECT_TRUE(session.waitForProgramEnd(kPromptly));
  if (!processEnded(program)) {
    const std::optional<ProcessStat> before = processStat(program);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::optional<ProcessStat> after = processStat(program);
    if (before && after) {
      ADD_FAILURE() << "still running, " << after->cpuTicks - before->cpuTicks
                    << " clock ticks of CPU in half a second";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Closed,
    ::testing::Values(ClosedCase{"PaneInForm", Phase::Form, Closing::KillPane, false},
                      ClosedCase{"PaneAtWait", Phase::KeyWait, Closing::KillPane, false},
                      ClosedCase{"WindowInForm", Phase::Form, Closing::KillWindow, false},
                      ClosedCase{"ServerAtWait", Phase::KeyWait, Closing::KillServer, false},
                      ClosedCase{"KeysGoneInForm", Phase::Form, Closing::KillPane, true},
                      ClosedCase{"KeysGoneAtWait", Phase::KeyWait, Closing::KillPane, true}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return info.param.name; });

// Suspended, the program gives the shell its terminal and comes back as it was after fg.
TEST(Suspended, ComesBackAfterFg) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(bringTo(session, Phase::Form));
  const Snapshot before = session.snapshot();

  session.press("C-z");
  ASSERT_TRUE(session.waitFor(
      [](const Snapshot& now) {
        return now.screen[0].rfind("$ ./launch", 0) == 0 && now.cursor.shown;
      },
      "the shell's screen"));
  ASSERT_FALSE(processEnded(session.programPid()));

  // The shell reads its line in its own modes, so the line it takes shows that it has the
  // terminal.
  session.enter("fg");
  ASSERT_TRUE(session.waitForScreen(before.screen, before.cursor));
  session.enter("0");
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(2), Cursor{6, 28, true}));
  // Resumed, it still ends when its terminal closes.
  session.tmux({"kill-pane", "-t", "e2e"});
  EXPECT_TRUE(session.waitForProgramEnd(kPromptly));
}

// Waits until the program sleeps in the kernel and stays asleep: state S, and neither its time on
// a CPU nor its count of sleeps moves from one look to the next. A program that polled the
// keyboard, even with short sleeps between looks, never gets there.
::testing::AssertionResult waitUntilBlocked(pid_t pid) {
  constexpr milliseconds kBetweenLooks{100};
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  std::optional<ProcessActivity> last;
  for (;;) {
    const std::optional<ProcessStat> stat = processStat(pid);
    const std::optional<ProcessActivity> now = processActivity(pid);
    if (!stat || !now) {
      return ::testing::AssertionFailure() << "the program (pid " << pid << ") has gone";
    }
    if (stat->state == 'S' && last == now) {
      return ::testing::AssertionSuccess();
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::testing::AssertionResult failure = ::testing::AssertionFailure();
      failure << "the program did not stay blocked for " << kBetweenLooks.count() << " ms within "
              << kWait.count() << " ms: state " << stat->state;
      if (last) {
        failure << ", " << now->cpuNanoseconds - last->cpuNanoseconds << " ns of CPU and "
                << now->sleeps - last->sleeps << " sleeps in the last look";
      }
      return failure;
    }
    last = stat->state == 'S' ? now : std::nullopt;
    std::this_thread::sleep_for(kBetweenLooks);
  }
}

class Idle : public ::testing::TestWithParam<Phase> {};

// Waiting for the user, the program is blocked, and uses almost no CPU while it waits.
TEST_P(Idle, NoCpu) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(bringTo(session, GetParam()));
  const pid_t program = session.programPid();
  ASSERT_TRUE(waitUntilBlocked(program));
  constexpr milliseconds kWindow{500};
  const std::optional<ProcessStat> before = processStat(program);
  const std::optional<ProcessActivity> activityBefore = processActivity(program);
  std::this_thread::sleep_for(kWindow);
  const std::optional<ProcessStat> after = processStat(program);
  const std::optional<ProcessActivity> activityAfter = processActivity(program);
  ASSERT_TRUE(before && after && activityBefore && activityAfter);
  // The whole process's clock ticks, and its main thread's nanoseconds: a tenth of the window
  // either way, where a blocked program uses none.
  const double tickSeconds = static_cast<double>(after->cpuTicks - before->cpuTicks) /
                             static_cast<double>(clockTicksPerSecond());
  const double threadSeconds =
      static_cast<double>(activityAfter->cpuNanoseconds - activityBefore->cpuNanoseconds) / 1e9;
  const double bound = 0.1 * std::chrono::duration<double>(kWindow).count();
  EXPECT_LT(tickSeconds, bound);
  EXPECT_LT(threadSeconds, bound) << activityAfter->sleeps - activityBefore->sleeps
                                  << " sleeps in the window";
}

INSTANTIATE_TEST_SUITE_P(Phases, Idle, ::testing::Values(Phase::Form, Phase::KeyWait),
                         [](const ::testing::TestParamInfo<Phase>& info) {
                           return info.param == Phase::Form ? "InTheForm" : "AtTheKeyWait";
                         });

}  // namespace
}  // namespace culverts::e2e
