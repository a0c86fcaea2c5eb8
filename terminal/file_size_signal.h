#pragma once

#include <signal.h>

namespace culverts {

// A write past the file-size limit (`ulimit -f`) raises SIGXFSZ, whose default ends the program
// on the spot: the terminal left in full-screen mode, the record cut mid-row and nothing said.
// Ignored, the write fails with EFBIG instead and is named and ended like any failed write.

// Ignores SIGXFSZ from here on, keeping the disposition the caller set; before anything is
// written.
void ignoreFileSizeSignal();

// While it lives, SIGXFSZ has the caller's disposition, for the program started in this one's
// place; then this program's own again. Async-signal-safe.
class CallersFileSizeSignal {
 public:
  CallersFileSizeSignal();
  ~CallersFileSizeSignal();
  CallersFileSizeSignal(const CallersFileSizeSignal&) = delete;
  CallersFileSizeSignal& operator=(const CallersFileSizeSignal&) = delete;

 private:
  struct sigaction own_ {};
};

}  // namespace culverts
