#include "terminal/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace culverts {

namespace {

constexpr std::array kPipedSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                   SIGUSR1, SIGUSR2, SIGALRM, SIGCONT};

// Only one console runs in a process, so the handlers can reach the pipe through a global.
int gPipe[2] = {-1, -1};
std::array<struct sigaction, kPipedSignals.size()> gFound{};
std::array<bool, kPipedSignals.size()> gInstalled{};

extern "C" void onPipedSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
  errno = savedErrno;
}

// Installs the handler unless the signal is ignored; true when it was installed.
bool installHandler(int signal, struct sigaction& found) {
  if (sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) {
    return false;
  }
  struct sigaction action {};
  action.sa_handler = onPipedSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll must wake up
  return sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

SignalPipe::SignalPipe() {
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("culverts: cannot create a pipe for signals");
  }
  for (std::size_t i = 0; i < kPipedSignals.size(); ++i) {
    gInstalled[i] = installHandler(kPipedSignals[i], gFound[i]);
  }
}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < kPipedSignals.size(); ++i) {
    if (gInstalled[i]) {
      sigaction(kPipedSignals[i], &gFound[i], nullptr);
    }
  }
  close(gPipe[0]);
  close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

int SignalPipe::readEnd() const {
  return gPipe[0];
}

int SignalPipe::takeSignal() {
  unsigned char byte = 0;
  return read(gPipe[0], &byte, 1) == 1 ? byte : 0;
}

}  // namespace culverts
