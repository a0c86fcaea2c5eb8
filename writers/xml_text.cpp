#include "writers/xml_text.h"

#include <array>
#include <cstddef>

namespace culverts {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text (1 to 4 bytes), or 0 when it
// is not one: a stray continuation byte, a cut sequence, an overlong form, a surrogate, a code
// point beyond U+10FFFF, or U+FFFE and U+FFFF, which XML excludes too.
std::size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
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
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
    code = (code << 6) | (byte(i) & 0x3F);
  }
  constexpr std::array<char32_t, 5> kLeastOfLength = {0, 0, 0x80, 0x800, 0x10000};
  const bool allowed = code >= kLeastOfLength[length] && code <= 0x10FFFF &&
                       !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
  return allowed ? length : 0;
}

void writeByteEscape(std::ostream& out, unsigned char byte) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  out << "\\x" << kHex[byte >> 4] << kHex[byte & 0x0F];
}

// Writes one ASCII character; false when it is not printable.
bool writeAscii(std::ostream& out, char c) {
  switch (c) {
    case '&':
      out << "&amp;";
      return true;
    case '<':
      out << "&lt;";
      return true;
    case '>':
      out << "&gt;";
      return true;
    case '"':
      out << "&quot;";
      return true;
    case '\'':
      out << "&apos;";
      return true;
    default:
      if (c < 0x20 || c == 0x7F) {
        return false;
      }
      out << c;
      return true;
  }
}

}  // namespace

void writeXmlText(std::ostream& out, std::string_view text) {
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t taken = 1;
    if (lead < 0x80) {
      if (!writeAscii(out, text.front())) {
        writeByteEscape(out, lead);
      }
    } else if (const std::size_t length = utf8SequenceLength(text); length > 0) {
      out << text.substr(0, length);
      taken = length;
    } else {
      writeByteEscape(out, lead);
    }
    text.remove_prefix(taken);
  }
}

}  // namespace culverts
