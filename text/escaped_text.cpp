#include "text/escaped_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace culverts {

namespace {

// A well-formed UTF-8 sequence at the start of a text: its length (1 to 4 bytes) and its code
// point; a length of 0 when there is none there.
struct Utf8Character {
  std::size_t length = 0;
  char32_t code = 0;
};

// The UTF-8 sequence at the start of a text that is not empty, if it is a well-formed one (an
// ASCII byte is one): not a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a code point beyond U+10FFFF.
Utf8Character leadingCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    return {1, lead};
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return {};
  }
  if (text.size() < length) {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return {};
    }
    code = (code << 6) | (byte(i) & 0x3F);
  }
  constexpr std::array<char32_t, 5> kLeastOfLength = {0, 0, 0x80, 0x800, 0x10000};
  const bool wellFormed =
      code >= kLeastOfLength[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
  return wellFormed ? Utf8Character{length, code} : Utf8Character{};
}

bool isPrintableAscii(char32_t code) {
  return code >= 0x20 && code < 0x7F;
}

// Whether a document that holds UTF-8 gets a character as its bytes.
bool shownAsBytes(char32_t code) {
  const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
  const bool noncharacter = code == 0xFFFE || code == 0xFFFF;
  const bool direction = code == 0x200E || code == 0x200F || code == 0x061C ||
                         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
  return control || noncharacter || direction;
}

// Appends the text: each well-formed UTF-8 character as it is unless `asBytes` takes it, every
// byte of one it takes and every byte outside one as \xNN. A backslash that begins "\x" is
// written \x5C, so that no text reads as the escapes of another.
template <typename AsBytes>
void appendEscaped(std::string& out, std::string_view text, AsBytes asBytes) {
  while (!text.empty()) {
    // Printable ASCII passes in every form, and most text is nothing else: a run of it is
    // copied whole, so that a csv fault report costs what it did before it was escaped.
    const auto plain = std::find_if_not(text.begin(), text.end(), [](char c) {
      return isPrintableAscii(static_cast<unsigned char>(c)) && c != '\\';
    });
    out.append(text.begin(), plain);
    text.remove_prefix(static_cast<std::size_t>(plain - text.begin()));
    if (text.empty()) {
      break;
    }
    if (text.starts_with("\\x")) {
      appendByteEscape(out, '\\');
      text.remove_prefix(1);
      continue;
    }
    const Utf8Character character = leadingCharacter(text);
    const std::size_t taken = std::max<std::size_t>(character.length, 1);
    if (character.length > 0 && !asBytes(character.code)) {
      out += text.substr(0, taken);
    } else {
      for (const char byte : text.substr(0, taken)) {
        appendByteEscape(out, static_cast<unsigned char>(byte));
      }
    }
    text.remove_prefix(taken);
  }
}

}  // namespace

void appendByteEscape(std::string& out, unsigned char byte) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

std::string printableText(std::string_view text) {
  std::string out;
  appendEscaped(out, text, [](char32_t code) { return !isPrintableAscii(code); });
  return out;
}

std::string printableExcerpt(std::string_view text) {
  // Quoting a long line whole would bury the message; its start says enough.
  constexpr std::size_t kMaxQuoted = 40;
  return text.size() > kMaxQuoted ? printableText(text.substr(0, kMaxQuoted)) + "..."
                                  : printableText(text);
}

void appendDocumentText(std::string& out, std::string_view text) {
  appendEscaped(out, text, shownAsBytes);
}

void appendUtf8Text(std::string& out, std::string_view text) {
  appendEscaped(out, text, [](char32_t) { return false; });
}

}  // namespace culverts
