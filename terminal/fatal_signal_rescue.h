#pragma once

#include <termios.h>

#include <string_view>

namespace culverts {

// Gives the terminal back when a signal ends the program without passing through its own ending:
// SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE, SIGTRAP, SIGSYS, SIGXCPU, SIGVTALRM and
// SIGPROF. The handler uses async-signal-safe calls only: it writes the prepared terminal strings,
// sets the saved modes back, puts back the disposition found at start and raises the signal again,
// so the program ends by it (status 128 + its number) as it would have without the handler. A
// signal found ignored stays ignored. Only one rescue may exist at a time.
class FatalSignalRescue {
 public:
  // `restoreText`: the bytes that take the terminal out of full-screen mode; `shellModes`: the
  // terminal modes to put back. Both are written to standard output's terminal.
  FatalSignalRescue(std::string_view restoreText, const termios& shellModes);
  // Puts back the dispositions found at start.
  ~FatalSignalRescue();
  FatalSignalRescue(const FatalSignalRescue&) = delete;
  FatalSignalRescue& operator=(const FatalSignalRescue&) = delete;

  // Whether the terminal is in full-screen mode and needs the rescue when a signal comes.
  void arm();
  void disarm();
};

}  // namespace culverts
