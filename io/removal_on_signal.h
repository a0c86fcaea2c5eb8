#pragma once

#include <signal.h>

#include <string>

namespace culverts {

// While armed, a signal that ends the program (interrupt, terminate, hang-up, quit, the user
// signals, the alarms, a pipe without reader, the processor time limit) removes the named file
// (the temporary file of an output not yet whole) and writes a notice on standard error; the
// program then ends by the signal, as it would have. The handler uses async-signal-safe calls
// only, and a signal found ignored, or caught by another, is left as it was. One at a time.
class RemovalOnSignal {
 public:
  RemovalOnSignal();   // installs the handlers, disarmed
  ~RemovalOnSignal();  // puts back the dispositions found
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

  // From now on a signal removes `path` and writes "culverts: the run ended on SIGTERM, so "
  // `notice`, and a line end, on standard error.
  void arm(const std::string& path, const std::string& notice);
  void disarm();
};

// Holds back the signals above while it lives, so that what they find (a file put in place, the
// removal disarmed) is whole when they act; then the mask is as it was.
class RemovalSignalsHeld {
 public:
  RemovalSignalsHeld();
  ~RemovalSignalsHeld();
  RemovalSignalsHeld(const RemovalSignalsHeld&) = delete;
  RemovalSignalsHeld& operator=(const RemovalSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace culverts
