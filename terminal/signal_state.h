#pragma once

#include <signal.h>

#include <array>

namespace culverts {

// What a process does with each signal and which signals it holds back: taken at start, so that
// every way out (and the hand-over to another program) can put back exactly what was found.
class SignalState {
 public:
  // The dispositions and the mask in force now.
  static SignalState current();

  // Puts every disposition back; async-signal-safe.
  void restoreDispositions() const;
  // Sets the mask back; signals pending and no longer held back arrive at once.
  void restoreMask() const;

 private:
  // Indexed by signal number; a number sigaction refuses (glibc's own) is left alone.
  std::array<struct sigaction, NSIG> actions_{};
  std::array<bool, NSIG> held_{};
  sigset_t mask_{};
};

// Holds back every signal while it lives, then puts the mask back as it was. Signals that arrive
// meanwhile stay pending instead of being lost or arriving half-way through a change.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace culverts
