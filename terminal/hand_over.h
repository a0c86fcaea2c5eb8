#pragma once

#include <functional>
#include <string>

#include "terminal/signal_pipe.h"
#include "terminal/signal_state.h"

namespace culverts {

// Starts the named program, found on the PATH, in this one's place, with the signal dispositions
// and mask found at start and the caller's SIGXFSZ; `leave` gives the terminal back first. Signals
// are held back from before `leave` until just before the start, so that one arriving meanwhile,
// or caught before and still in the pipe, acts as it would have on the program started. Returns
// only if it could not be started: the errno of the failed start, with this program's
// dispositions back.
int startInPlace(const std::string& program, const SignalState& atStart, SignalPipe& signals,
                 const std::function<void()>& leave);

// Why a program could not be started by its name, for row 25: "cannot start ZORVAN: not found on
// the PATH", "... permission denied" or "... is a directory". `error` is the errno of the failed
// start and `searchPath` the PATH it searched (nullptr when it was not set).
std::string handOverFailure(const std::string& program, int error, const char* searchPath);

}  // namespace culverts
