#include "terminal/key_decoder.h"

#include <string_view>
#include <utility>

#include "screen/console.h"
#include "terminal/character_keys.h"

namespace culverts {

namespace {

constexpr int kEscape = 27;

// The one-character control sequence introducer of 8-bit terminals.
constexpr unsigned kControlIntroducer = 0x9b;

// How much of a long escape sequence its key text keeps.
constexpr std::size_t kMaxSequenceKept = 32;

// Decoded keys whose key text is not their curses name.
constexpr std::pair<std::string_view, std::string_view> kRenamed[] = {
    {"KEY_FIND", kHomeKey}, {"KEY_A1", kHomeKey}, {"KEY_SELECT", kEndKey}, {"KEY_C1", kEndKey}};

// Editing keys as some terminals send them where the terminal type names another sequence (or
// none): curses passes those on undecoded.
std::string_view alternativeKey(std::string_view sequence) {
  static constexpr std::pair<std::string_view, std::string_view> kAlternatives[] = {
      {"^[[D", kLeftKey},   {"^[[C", kRightKey}, {"^[[A", kUpKey},    {"^[[B", kDownKey},
      {"^[[H", kHomeKey},   {"^[OH", kHomeKey},  {"^[[1~", kHomeKey}, {"^[[7~", kHomeKey},
      {"^[[F", kEndKey},    {"^[OF", kEndKey},   {"^[[4~", kEndKey},  {"^[[8~", kEndKey},
      {"^[[3~", kDeleteKey}};
  for (const auto& [sent, key] : kAlternatives) {
    if (sent == sequence) {
      return key;
    }
  }
  return sequence;
}

enum class SequenceKind { Control, String };

// The rest of a control sequence (parameters and intermediates up to one final byte from @ to ~)
// or of a control string (up to BEL or Escape \). Everything is consumed, but only the start is
// kept in the key text.
std::string sequenceRest(SequenceKind kind, const WaitingCodes& waiting) {
  std::string rest;
  for (int code = waiting.next(); code >= 0; code = waiting.next()) {
    if (kind == SequenceKind::Control && !(code >= 0x20 && code <= 0x7e)) {
      waiting.giveBack(code);  // not part of the sequence: a key of its own
      break;
    }
    if (kind == SequenceKind::String && code == kEscape) {
      waiting.next();  // the \ of the string terminator
      break;
    }
    if (kind == SequenceKind::String && code == 7) {
      break;
    }
    if (rest.size() < kMaxSequenceKept) {
      rest += characterText(static_cast<unsigned>(code));
    }
    if (kind == SequenceKind::Control && code >= 0x40) {
      break;
    }
  }
  return rest;
}

// Escape arrives alone, as the start of a sequence curses does not know (pasted, or from a key
// this terminal type does not describe), or before a key held with Alt. Each is one key press,
// so it is one key text; only the codes already waiting belong to it.
std::string escapeKeyText(const WaitingCodes& waiting) {
  std::string text = "^[";
  int code = waiting.next();
  if (code < 0) {
    return text;
  }
  text += characterText(static_cast<unsigned>(code));
  switch (code) {
    case '[':
      return text + sequenceRest(SequenceKind::Control, waiting);
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
      return text + sequenceRest(SequenceKind::String, waiting);
    case 'O':
      // Keypad Enter in application mode; some terminal types do not list it, so curses passes it
      // on undecoded.
      code = waiting.next();
      if (code < 0) {
        return text;
      }
      return code == 'M' ? Console::charText(13)
                         : text + characterText(static_cast<unsigned>(code));
    default:
      return text;
  }
}

}  // namespace

std::string decodedKeyText(int code, const char* name) {
  if (name == nullptr) {
    return "KEY_" + std::to_string(code);
  }
  if (std::string_view(name) == "KEY_ENTER") {
    return Console::charText(13);
  }
  for (const auto& [cursesName, key] : kRenamed) {
    if (cursesName == name) {
      return std::string(key);
    }
  }
  return name;
}

std::string byteKeyText(int first, const WaitingCodes& waiting) {
  if (first == kEscape) {
    return std::string(alternativeKey(escapeKeyText(waiting)));
  }
  // A decoded key cannot continue a character: it is a key of its own.
  const auto waitingByte = [&waiting] {
    const int code = waiting.next();
    if (code > 0xff) {
      waiting.giveBack(code);
      return -1;
    }
    return code;
  };
  std::string text = characterKeyText(first, waitingByte, waiting.giveBack);
  if (text == characterText(kControlIntroducer)) {
    text += sequenceRest(SequenceKind::Control, waiting);
  }
  return text;
}

}  // namespace culverts
