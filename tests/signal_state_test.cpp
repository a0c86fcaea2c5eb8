#include "terminal/signal_state.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace culverts {
namespace {

volatile sig_atomic_t gArrived = 0;

extern "C" void noteArrival(int /*signal*/) {
  gArrived = 1;
}

void setDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void (*dispositionOf(int signal))(int) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST(SignalState, PutsBackWhatWasFound) {
  setDisposition(SIGUSR1, SIG_IGN);
  setDisposition(SIGUSR2, SIG_DFL);
  const SignalState found = SignalState::current();

  setDisposition(SIGUSR1, noteArrival);
  setDisposition(SIGUSR2, SIG_IGN);
  found.restoreDispositions();
  EXPECT_EQ(dispositionOf(SIGUSR1), SIG_IGN);
  EXPECT_EQ(dispositionOf(SIGUSR2), SIG_DFL);
}

TEST(SignalsHeldBack, KeepsSignalsPending) {
  setDisposition(SIGUSR1, noteArrival);
  const SignalState found = SignalState::current();
  gArrived = 0;
  {
    const SignalsHeldBack heldBack;
    raise(SIGUSR1);
    EXPECT_EQ(gArrived, 0);
    found.restoreMask();  // the mask found before the hold lets it through at once
    EXPECT_EQ(gArrived, 1);
    gArrived = 0;
  }
  {
    const SignalsHeldBack heldBack;
    raise(SIGUSR1);
    EXPECT_EQ(gArrived, 0);
  }
  EXPECT_EQ(gArrived, 1);
  setDisposition(SIGUSR1, SIG_DFL);
}

}  // namespace
}  // namespace culverts
