/*
 * Turns typed bytes into key text: characterKeyText feeds the locale's decoder until it has a
 * whole character, which characterText then names, or falls back to escaped bytes.
 */
#include "terminal/character_keys.h"

#include <cstdio>
#include <cwchar>

#include "screen/console.h"
#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

std::string characterText(unsigned code) {
  if (code == '\r' || code == '\n') {
    return Console::charText(13);
  }
  if (code == 127 || code == 8) {
    return std::string(kBackspaceKey);
  }
  if (code >= 0x20 && code < 0x7f) {
    return std::string(1, static_cast<char>(code));
  }
  if (code < 0x20) {
    // Adding '@' (64) gives the caret letter: 1 becomes ^A, 27 becomes ^[.
    return std::string{'^', static_cast<char>(code + '@')};
  }
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", code);
  return text;
}

std::string characterKeyText(int first, const std::function<int()>& next,
                             const std::function<void(int)>& giveBack) {
  if (first < 0x80) {
    return characterText(static_cast<unsigned>(first));
  }
  std::mbstate_t state{};
  std::string bytes;
  for (int byte = first;;) {
    const char c = static_cast<char>(byte);
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, &c, 1, &state);
    // -2 means incomplete so far: state remembers the partial character, so only the next byte is
    // fed. If none waits, the bytes gathered are escaped below.
    if (used == static_cast<std::size_t>(-2)) {
      bytes += c;
      byte = next();
      if (byte >= 0) {
        continue;
      }
    } else if (used == static_cast<std::size_t>(-1)) {
      // With E2 then 41 in UTF-8, 41 is given back and only E2 is escaped.
      if (!bytes.empty()) {
        giveBack(byte);  // it may start a character of its own
      } else {
        bytes += c;
      }
    } else {
      return characterText(static_cast<unsigned>(wide));
    }
    return printableText(bytes);
  }
}

}  // namespace culverts
