#pragma once

#include "cli/command_line.h"

namespace culverts {

// Does what the command line asks: a refusal, the help, the version, or a run on the terminal
// or on the entries. Returns the exit status, or does not return when the run ends by a signal.
int launch(const ParsedCommandLine& parsed);

}  // namespace culverts
