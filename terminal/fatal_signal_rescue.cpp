#include "terminal/fatal_signal_rescue.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <stdexcept>

namespace culverts {

namespace {

// Every signal whose default ends the program, but those the signal pipe turns into an ordinary
// ending and SIGXFSZ, which the program ignores.
constexpr std::array kFatalSignals{SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL, SIGPIPE,
                                   SIGTRAP, SIGSYS,  SIGXCPU, SIGVTALRM, SIGPROF};

// The handler can only reach what it needs through globals, prepared before it is installed.
struct Rescue {
  char text[256];
  std::size_t length;
  termios modes;
  std::array<struct sigaction, kFatalSignals.size()> found;
  std::array<bool, kFatalSignals.size()> installed;
};
Rescue gRescue{};
volatile sig_atomic_t gArmed = 0;

// A stack of its own, so that the terminal is given back after a stack overflow too.
alignas(16) char gHandlerStack[64 * 1024];

extern "C" void onFatalSignal(int signal) {
  const int savedErrno = errno;
  if (gArmed != 0) {
    gArmed = 0;
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, gRescue.text, gRescue.length);
    tcsetattr(STDOUT_FILENO, TCSANOW, &gRescue.modes);
  }
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] == signal) {
      sigaction(signal, &gRescue.found[i], nullptr);
    }
  }
  // Held back until this handler returns; a fault raised by an instruction also comes again as
  // that instruction runs again.
  raise(signal);
  errno = savedErrno;
}

// Uses the stack above unless one is set already (a sanitizer sets its own).
void provideHandlerStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t own{};
    own.ss_sp = gHandlerStack;
    own.ss_size = sizeof gHandlerStack;
    sigaltstack(&own, nullptr);
  }
}

}  // namespace

FatalSignalRescue::FatalSignalRescue(std::string_view restoreText, const termios& shellModes) {
  if (restoreText.size() > sizeof gRescue.text) {
    throw std::runtime_error(
        "culverts: the terminal's strings to leave full-screen mode are too long");
  }
  restoreText.copy(gRescue.text, restoreText.size());
  gRescue.length = restoreText.size();
  gRescue.modes = shellModes;
  provideHandlerStack();
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    gRescue.installed[i] = sigaction(kFatalSignals[i], nullptr, &gRescue.found[i]) == 0 &&
                           gRescue.found[i].sa_handler != SIG_IGN;
    if (gRescue.installed[i]) {
      sigaction(kFatalSignals[i], &action, nullptr);
    }
  }
}

FatalSignalRescue::~FatalSignalRescue() {
  gArmed = 0;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (gRescue.installed[i]) {
      sigaction(kFatalSignals[i], &gRescue.found[i], nullptr);
    }
  }
}

void FatalSignalRescue::arm() {
  gArmed = 1;
}

void FatalSignalRescue::disarm() {
  gArmed = 0;
}

}  // namespace culverts
