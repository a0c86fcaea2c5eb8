#include "output/markup_text.h"

#include <string>

#include "text/escaped_text.h"

namespace culverts {

void writeMarkupText(std::ostream& out, std::string_view text, std::string_view apostrophe) {
  // The \xNN forms hold none of the characters that markup writes as references.
  std::string shown;
  appendDocumentText(shown, text);
  for (const char c : shown) {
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
        out << apostrophe;
        break;
      default:
        out << c;
    }
  }
}

void writeXmlText(std::ostream& out, std::string_view text) {
  writeMarkupText(out, text, "&apos;");
}

}  // namespace culverts
