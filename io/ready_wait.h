#pragma once

namespace culverts {

// Blocks until the descriptor is ready for `events` (POLLIN or POLLOUT), for a descriptor that
// another program has left non-blocking. Returns 0, or the errno value of a failed wait.
int waitUntilReady(int fd, short events);

}  // namespace culverts
