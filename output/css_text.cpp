#include "output/css_text.h"

#include <string>

#include "text/escaped_text.h"

namespace culverts {

namespace {

bool plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c >= 0x80;
}

}  // namespace

void writeCssString(std::ostream& out, std::string_view text) {
  // Bytes from 0x80 up are whole UTF-8 characters here: appendDocumentText lets no other through.
  std::string shown;
  appendDocumentText(shown, text);
  constexpr std::string_view kHex = "0123456789abcdef";
  out << '"';
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (plain(byte)) {
      out << c;
    } else {
      // The space ends the escape, so that a hex digit after it is read as itself.
      out << '\\' << kHex[byte >> 4] << kHex[byte & 0xF] << ' ';
    }
  }
  out << '"';
}

}  // namespace culverts
