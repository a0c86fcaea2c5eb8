// A signal that ends the program without its own ending (one it has no use for, an assertion, a
// fault, a limit reached) still gives the terminal back: line mode and echo, the shell's screen,
// the keypad local and the cursor shown; and the program ends by that signal, as the shell
// expects. SIGQUIT and the user signals and the alarm, which the program ends by itself, stand
// beside them.

#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

struct FatalCase {
  const char* name;
  int signal;
  // The sanitizers catch these themselves: after the terminal is given back, their report ends
  // the run with their own status, 1.
  bool sanitizerOwns;
};

void PrintTo(const FatalCase& fatalCase, std::ostream* out) {
  *out << fatalCase.name;
}

class FatalSignal : public ::testing::TestWithParam<FatalCase> {};

// Gives the terminal back.
TEST_P(FatalSignal, GivesBack) {
  const FatalCase& fatalCase = GetParam();
  TmuxSession session;
  session.startProgram({"", "2> errors"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.enter("36");
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(1), Cursor{4, 28, true}));

  kill(session.programPid(), fatalCase.signal);
  ASSERT_TRUE(session.waitForProgramEnd());
  const bool sanitized = CULVERTS_SANITIZED && fatalCase.sanitizerOwns;
  EXPECT_TRUE(session.waitForExitStatus(sanitized ? 1 : 128 + fatalCase.signal));
  EXPECT_TRUE(showsLineModeAndEcho(session.modesAfterExit())) << session.modesAfterExit();
  EXPECT_TRUE(session.waitFor(
      [](const Snapshot& now) {
        return now.screen[0].rfind("$ ./launch", 0) == 0 && now.cursor.shown;
      },
      "the shell's screen and cursor"));
  EXPECT_EQ(session.paneFormat("#{alternate_on} #{keypad_flag} #{keypad_cursor_flag}"), "0 0 0");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalSignal,
    ::testing::Values(FatalCase{"USR1", SIGUSR1, false}, FatalCase{"USR2", SIGUSR2, false},
                      FatalCase{"ALRM", SIGALRM, false}, FatalCase{"ABRT", SIGABRT, false},
                      FatalCase{"SEGV", SIGSEGV, true}, FatalCase{"BUS", SIGBUS, true},
                      FatalCase{"FPE", SIGFPE, true}, FatalCase{"ILL", SIGILL, false},
                      FatalCase{"PIPE", SIGPIPE, false}, FatalCase{"TRAP", SIGTRAP, false},
                      FatalCase{"SYS", SIGSYS, false}, FatalCase{"XCPU", SIGXCPU, false},
                      FatalCase{"VTAL", SIGVTALRM, false}, FatalCase{"PROF", SIGPROF, false},
                      FatalCase{"QUIT", SIGQUIT, false}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts::e2e
