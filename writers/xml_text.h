#pragma once

#include <ostream>
#include <string_view>

namespace culverts {

// Writes text from the user (an id) as XML character data or an attribute value: &, <, >, " and '
// as entities. XML cannot hold control characters or bytes that are not UTF-8, even as
// references, so each of those is written as the text \xNN, the way messages show them.
void writeXmlText(std::ostream& out, std::string_view text);

}  // namespace culverts
