/*
 * Blocks in poll without a time limit, waiting again whenever a signal interrupts it.
 */
#include "io/ready_wait.h"

#include <poll.h>

#include <cerrno>

namespace culverts {

int waitUntilReady(int fd, short events) {
  pollfd watched = {fd, events, 0};
  while (poll(&watched, 1, -1) < 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace culverts
