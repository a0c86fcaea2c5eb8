/*
 * Prepares values for HTML: text is escaped byte by byte as it is streamed, and numbers get two
 * decimals unless that makes them too long.
 */
#include "writers/html_text.h"

#include "console/picture.h"
#include "writers/number_text.h"

namespace culverts {

namespace {

// Beyond this the fixed form grows with the magnitude (a double may have 309 digits).
constexpr std::size_t kLongestFixed = 16;

void writeControlCharacter(std::ostream& out, unsigned char c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  out << "\\x" << kHex[c >> 4] << kHex[c & 0xF];
}

}  // namespace

void writeHtmlText(std::ostream& out, std::string_view text) {
  for (const char c : text) {
    // Unsigned, so that the bytes of UTF-8 text, 0x80 and up, are not taken for negative values
    // below 0x20 and written as \x codes.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out << "&amp;";
        break;
      case '<':
        out << "&lt;";
        break;
      case '>':
        out << "&gt;";
        break;
      case '"':
        out << "&quot;";
        break;
      case '\'':
        out << "&#39;";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          writeControlCharacter(out, byte);
        } else {
          out << c;
        }
    }
  }
}

std::string twoDecimals(double value) {
  std::string text = formatFixed(value, 2);
  // 9999999999999.99 has 16 characters and stays; 1e15 would take 19 and becomes 1e+15.
  if (text.size() > kLongestFixed) {
    text = std::string(NumberText(value).view());
  }
  return text;
}

}  // namespace culverts
