#pragma once

#include "terminal/signal_pipe.h"

namespace culverts {

// How a wait for the keyboard ended.
enum class KeyWait {
  Ready,      // input waits, or a resize cut the wait short (curses reports it on its next read)
  Continued,  // the program was continued after an outside stop
};

// Blocks until the keyboard (a descriptor) has input or a signal comes through the pipe. Throws
// RunEnded on a signal that ends the run, with status 128 + the signal, and with status 1 when the
// keyboard closes or cannot be waited for.
KeyWait waitForKeyboard(int keyboard, SignalPipe& signals);

}  // namespace culverts
