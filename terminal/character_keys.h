#pragma once

#include <functional>
#include <string>

namespace culverts {

// The key text of one character typed on a byte keyboard, decoded in the locale's character
// encoding (LC_CTYPE): Return and Backspace as their key texts, printable ASCII as itself, a
// control character as ^ and a letter, any other character as U+XXXX. Bytes that are not a
// character in the locale (a non-ASCII byte in the C locale, a broken UTF-8 sequence) are one key
// of their own, written \xNN for each byte, so that nothing typed is dropped unnoticed.
//
// `first` is the byte read; `next` gives the next byte that is already waiting, or -1 when none
// is; `giveBack` returns a byte that turned out to start the next key.
std::string characterKeyText(int first, const std::function<int()>& next,
                             const std::function<void(int)>& giveBack);

// The key text of one decoded character, as above.
std::string characterText(unsigned code);

}  // namespace culverts
