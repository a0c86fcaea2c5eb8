/*
 * Reads signal dispositions and the calling thread's signal mask, and puts them back; a
 * disposition that could not be read is not written back.
 */
#include "terminal/signal_state.h"

namespace culverts {

SignalState SignalState::current() {
  SignalState state;
  for (int signal = 1; signal < NSIG; ++signal) {
    state.held_[signal] = sigaction(signal, nullptr, &state.actions_[signal]) == 0;
  }
  // With a null new set the call changes nothing and only reads the mask.
  pthread_sigmask(SIG_SETMASK, nullptr, &state.mask_);
  return state;
}

void SignalState::restoreDispositions() const {
  for (int signal = 1; signal < NSIG; ++signal) {
    // Reading SIGKILL and SIGSTOP succeeds, but setting them is refused.
    if (held_[signal] && signal != SIGKILL && signal != SIGSTOP) {
      sigaction(signal, &actions_[signal], nullptr);
    }
  }
}

void SignalState::restoreMask() const {
  pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
}

SignalsHeldBack::SignalsHeldBack() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before_);
}

SignalsHeldBack::~SignalsHeldBack() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace culverts
