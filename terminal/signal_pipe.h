#pragma once

namespace culverts {

// Turns the signals that end a run (interrupt, terminate, hang-up, quit, the user signals and the
// alarm) and the continue after an outside stop into bytes on a pipe, so that the key wait can
// block on the keyboard and the pipe together and act in ordinary code, where the terminal can be
// handled safely. The handlers only write one byte. A signal found ignored is left ignored.
class SignalPipe {
 public:
  SignalPipe();   // installs the handlers; throws std::runtime_error if the pipe cannot be made
  ~SignalPipe();  // puts back the dispositions found
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // The end to poll for reading.
  int readEnd() const;
  // The first signal that arrived and was not yet taken, or 0.
  int takeSignal();
};

}  // namespace culverts
