#include "terminal/fatal_signal_rescue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace culverts {
namespace {

struct RescueRun {
  std::string written;  // what reached standard output
  int status = 0;       // the exit status, or 128 + the signal that ended the child
};

enum class Armed { No, Yes };

// Sends the signal to a child that holds a rescue writing "terminal back" on its standard output
// (a pipe here, so setting the modes fails quietly). `ignored`: the signal is ignored at start.
RescueRun raiseUnderRescue(int signal, Armed armed, bool ignored) {
  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "cannot create a pipe";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    ::signal(signal, ignored ? SIG_IGN : SIG_DFL);
    termios modes{};
    FatalSignalRescue rescue("terminal back", modes);
    if (armed == Armed::Yes) {
      rescue.arm();
    }
    raise(signal);
    _exit(0);
  }
  close(out[1]);
  RescueRun run;
  char buffer[64];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
    run.written.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return run;
}

class Rescue : public ::testing::TestWithParam<int> {};

TEST_P(Rescue, EndsBySignal) {
  const RescueRun run = raiseUnderRescue(GetParam(), Armed::Yes, false);
  EXPECT_EQ(run.written, "terminal back");
  EXPECT_EQ(run.status, 128 + GetParam());
}

TEST_P(Rescue, NotArmed) {
  const RescueRun run = raiseUnderRescue(GetParam(), Armed::No, false);
  EXPECT_EQ(run.written, "");
  EXPECT_EQ(run.status, 128 + GetParam());
}

TEST_P(Rescue, IgnoredStays) {
  const RescueRun run = raiseUnderRescue(GetParam(), Armed::Yes, true);
  EXPECT_EQ(run.written, "");
  EXPECT_EQ(run.status, 0);
}

// The signals a sanitizer build catches itself (SIGSEGV, SIGBUS, SIGFPE) are left to the
// end-to-end tests, which know the build.
INSTANTIATE_TEST_SUITE_P(Signals, Rescue,
                         ::testing::Values(SIGABRT, SIGILL, SIGPIPE, SIGTRAP, SIGSYS, SIGXCPU,
                                           SIGVTALRM, SIGPROF),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace culverts
