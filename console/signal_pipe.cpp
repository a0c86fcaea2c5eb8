#include "console/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace culverts {

namespace {

constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Only one console runs in a process, so the handlers can reach the pipe through a global.
int gPipe[2] = {-1, -1};

extern "C" void onEndingSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
  errno = savedErrno;
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll must wake up
  sigaction(signal, &action, nullptr);
}

}  // namespace

SignalPipe::SignalPipe() {
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("culverts: cannot create a pipe for signals");
  }
  for (const int signal : kEndingSignals) {
    setHandler(signal, onEndingSignal);
  }
}

SignalPipe::~SignalPipe() {
  for (const int signal : kEndingSignals) {
    setHandler(signal, SIG_DFL);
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
