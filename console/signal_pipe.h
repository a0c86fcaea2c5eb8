#pragma once

namespace culverts {

// Turns the signals that end a run (interrupt, terminate, hang-up, quit) into bytes on a pipe,
// so that the key wait can block on the keyboard and the pipe together and end the run in
// ordinary code, where the terminal can be restored safely. The handlers only write one byte.
class SignalPipe {
 public:
  SignalPipe();   // installs the handlers; throws std::runtime_error if the pipe cannot be made
  ~SignalPipe();  // puts the default handlers back
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // The end to poll for reading.
  int readEnd() const;
  // The first signal that arrived and was not yet taken, or 0.
  int takeSignal();
};

}  // namespace culverts
