#pragma once

#include <ostream>
#include <string_view>

namespace culverts {

// Writes text from the user (an id, a message) as XML or HTML character data or an attribute
// value: &, <, >, " and ' as references (`apostrophe` is the one for '). Neither can hold control
// characters or bytes that are not UTF-8, even as references: those are written as the text
// \xNN, as appendDocumentText writes them.
void writeMarkupText(std::ostream& out, std::string_view text, std::string_view apostrophe);

// The text as XML (an SVG document): ' as &apos;.
void writeXmlText(std::ostream& out, std::string_view text);

}  // namespace culverts
