#include "io/removal_on_signal.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace culverts {

namespace {

// Every signal whose default ends the program and that comes from outside it, not from a fault
// of its own.
constexpr std::array kEndingSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2,
                                    SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF};
constexpr std::array<const char*, kEndingSignals.size()> kSignalNames{
    "SIGINT",  "SIGTERM", "SIGHUP",  "SIGQUIT",   "SIGUSR1", "SIGUSR2",
    "SIGALRM", "SIGPIPE", "SIGXCPU", "SIGVTALRM", "SIGPROF"};

// The handler can only reach what it needs through globals, written while the signals are held
// back.
struct Removal {
  std::string path;
  std::array<std::string, kEndingSignals.size()> notices;  // a whole line for each signal
  std::array<struct sigaction, kEndingSignals.size()> found;
  std::array<bool, kEndingSignals.size()> installed;
};
Removal gRemoval{};
volatile sig_atomic_t gArmed = 0;

extern "C" void onEndingSignal(int signal) {
  const int savedErrno = errno;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (kEndingSignals[i] != signal) {
      continue;
    }
    if (gArmed != 0) {
      gArmed = 0;
      unlink(gRemoval.path.c_str());
      const std::string& notice = gRemoval.notices[i];
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, notice.data(), notice.size());
    }
    sigaction(signal, &gRemoval.found[i], nullptr);
  }
  // Held back until this handler returns; then it ends the program as it would have.
  raise(signal);
  errno = savedErrno;
}

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) {
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

RemovalOnSignal::RemovalOnSignal() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigfillset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction& found = gRemoval.found[i];
    gRemoval.installed[i] = sigaction(kEndingSignals[i], nullptr, &found) == 0 &&
                            (found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_DFL &&
                            sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

RemovalOnSignal::~RemovalOnSignal() {
  disarm();
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (gRemoval.installed[i]) {
      sigaction(kEndingSignals[i], &gRemoval.found[i], nullptr);
    }
  }
}

void RemovalOnSignal::arm(const std::string& path, const std::string& notice) {
  const RemovalSignalsHeld held;
  gRemoval.path = path;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    gRemoval.notices[i] =
        "culverts: the run ended on " + std::string(kSignalNames[i]) + ", so " + notice + "\n";
  }
  gArmed = 1;
}

void RemovalOnSignal::disarm() {
  gArmed = 0;
}

RemovalSignalsHeld::RemovalSignalsHeld() {
  const sigset_t ending = endingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

RemovalSignalsHeld::~RemovalSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace culverts
