#pragma once

#include <string>

#include "screen/console.h"
#include "session/table_output.h"

namespace culverts {

// How a run ended, for the program entry to act on once the console is released.
struct RunOutcome {
  int status = 0;
  int signal = 0;       // a signal to end by, 0 for none
  std::string message;  // lines for standard error (no line end after the last), or empty
};

// Runs the main cycle on the console until it ends: a fault is reported on the console and ends
// the run with status 1, and so does a failed read or write (IoError); the end of the console's
// input ends it as the console says.
// Each table goes to the output as well; a failed write there ends the run as one on the screen.
RunOutcome runProgram(Console& console, TableOutput& output = noTableOutput());

}  // namespace culverts
