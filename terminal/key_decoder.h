#pragma once

#include <functional>
#include <string>

namespace culverts {

// The key texts of what curses reads from the keyboard, worked out without curses: curses gives a
// code for each read, either a key it decoded from its sequence (a code above 0xff) or a byte it
// passed on as it came.

// The codes curses has already read from the keyboard, taken without waiting.
struct WaitingCodes {
  // The next code: a byte, a decoded key's code (above 0xff), or -1 when none waits.
  std::function<int()> next;
  // Puts a code back, to be taken first.
  std::function<void(int)> giveBack;
};

// The key text of a key curses decoded: `name` is the name curses gives `code` (KEY_LEFT,
// KEY_F(5)), or null when it has none. Keypad Enter is Return; the keypad's Home and End, and the
// Find and Select that some terminal types name them, are Home and End.
std::string decodedKeyText(int code, const char* name);

// The key text of a key whose first byte curses passed on: a character (see characterKeyText), or
// Escape alone, before a key held with Alt, or starting a sequence curses does not know. Such a
// sequence is one key: an editing key as some terminals send it, keypad Enter, or else its start
// as text. The rest of the key is taken from `waiting`, and whatever follows it is left there.
std::string byteKeyText(int first, const WaitingCodes& waiting);

}  // namespace culverts
