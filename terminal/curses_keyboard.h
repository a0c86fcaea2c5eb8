#pragma once

#include "terminal/key_decoder.h"

namespace culverts {

// The keyboard as curses reads it, without waiting: what comes, code by code, for the key decoder.
class CursesKeyboard {
 public:
  // The first code of the next key: a byte, a code curses gives for a key it decoded (or for a
  // resize), or -1 when none waits.
  int read();
  // The codes that follow the first, for the rest of a key.
  static WaitingCodes waiting();

 private:
  void countPlainByte(int code);

  int plainBytesWaiting_ = 0;  // bytes known to wait on the keyboard, see read
};

}  // namespace culverts
