#include "terminal/curses_keyboard.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace culverts {

// A byte that is a key by itself (printable ASCII) is read by curses without looking ahead, so it
// takes exactly one byte from the terminal. While such bytes are known to wait there, curses may
// read without first checking for input: a long paste then costs one read per byte, not two calls.
int CursesKeyboard::read() {
  int code = ERR;
  if (plainBytesWaiting_ <= 0) {
    code = getch();
  } else {
    nodelay(stdscr, FALSE);
    code = getch();
    nodelay(stdscr, TRUE);
  }
  countPlainByte(code);
  return code == ERR ? -1 : code;
}

void CursesKeyboard::countPlainByte(int code) {
  if (code < 0x20 || code >= 0x7f) {
    plainBytesWaiting_ = 0;
  } else if (--plainBytesWaiting_ <= 0) {
    int pending = 0;
    plainBytesWaiting_ = ioctl(STDIN_FILENO, FIONREAD, &pending) == 0 ? pending : 0;
  }
}

WaitingCodes CursesKeyboard::waiting() {
  return {[] {
            const int code = getch();
            return code == ERR ? -1 : code;
          },
          [](int code) { ungetch(code); }};
}

}  // namespace culverts
