#include "terminal/key_wait.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <csignal>

#include "screen/run_ended.h"

namespace culverts {

KeyWait waitForKeyboard(int keyboard, SignalPipe& signals) {
  pollfd watched[2] = {{keyboard, POLLIN, 0}, {signals.readEnd(), POLLIN, 0}};
  if (poll(watched, 2, -1) < 0) {
    if (errno == EINTR) {
      return KeyWait::Ready;  // a resize: curses has noted it and the next read reports it
    }
    throw RunEnded(1, 0, "culverts: cannot wait for the keyboard");
  }
  if (const int signal = signals.takeSignal(); signal == SIGCONT) {
    return KeyWait::Continued;
  } else if (signal != 0) {
    throw RunEnded(128 + signal, signal, "");
  }
  // Readable with nothing to read is the end of the keyboard.
  int pending = 0;
  const bool atEnd = (watched[0].revents & POLLIN) != 0 &&
                     ioctl(keyboard, FIONREAD, &pending) == 0 && pending == 0;
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || atEnd) {
    throw RunEnded(1, 0, "culverts: the terminal closed");
  }
  return KeyWait::Ready;
}

}  // namespace culverts
