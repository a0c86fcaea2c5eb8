#pragma once

#include <memory>

#include "terminal/progress_line.h"

namespace culverts {

// The terminal of standard error as the screen of a progress line, or none: none when standard
// error is not a terminal, when its type (TERM) cannot erase to the end of a line, or when the
// run's output (`outputFd`, -1 for a file) goes to a terminal too, where the line would be drawn
// among the output's own lines. While it lives, a signal that ends the program takes the line
// away first, then ends it as it would have (through the handler found, if any). One at a time.
std::unique_ptr<ProgressScreen> progressTerminal(int outputFd);

}  // namespace culverts
