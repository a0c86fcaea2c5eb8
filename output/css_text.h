#pragma once

#include <ostream>
#include <string_view>

namespace culverts {

// Text from the user as a quoted CSS string, for a style sheet held in an HTML <style> element
// (a printed page's margin boxes): what appendDocumentText lets through, each ASCII character
// other than a letter, a digit or a space written as a hex escape, so that no quote, backslash or
// "</style" in the text can end the string or the element.
void writeCssString(std::ostream& out, std::string_view text);

}  // namespace culverts
