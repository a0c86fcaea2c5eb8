#pragma once

#include <optional>
#include <string>

#include "hydraulics/culvert_tables.h"
#include "screen/console.h"
#include "session/table_output.h"

namespace culverts {

// How a run ended, for the program entry to act on once the console is released.
struct RunOutcome {
  int status = 0;
  int signal = 0;       // a signal to end by, 0 for none
  std::string message;  // lines for standard error (no line end after the last), or empty
};

// Runs the main cycle on the console until it ends. A culvert whose tables have a fault that
// counts (countedFault) ends the run with status 1: it is reported on the console, then goes to
// standard error; so does a fault of the console itself. A failed read or write
// (IoError) ends it with status 1 too; the end of the console's input ends it as the console says.
// Each culvert's tables go to the output as well (with the design table `design` asks for); a
// failed write there ends the run as one on the screen.
RunOutcome runProgram(Console& console, TableOutput& output = noTableOutput(),
                      const std::optional<DesignRequest>& design = std::nullopt);

}  // namespace culverts
