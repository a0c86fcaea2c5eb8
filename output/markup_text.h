#pragma once

#include <ostream>
#include <string_view>

namespace culverts {

// Writes text from the user (an id, a message) as XML or HTML character data or an attribute
// value: &, <, >, " and ' as references (`apostrophe` is the one for '). Neither can hold control
// characters or bytes that are not UTF-8, even as references, so each of those bytes is written
// as the text \xNN, the way messages show them; so are the bytes of a direction control
// (U+200E, U+200F, U+061C, U+202A to U+202E, U+2066 to U+2069), which would otherwise turn the
// program's own text around it right to left.
void writeMarkupText(std::ostream& out, std::string_view text, std::string_view apostrophe);

// The text as XML (an SVG document): ' as &apos;.
void writeXmlText(std::ostream& out, std::string_view text);

}  // namespace culverts
