#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace culverts {

// Text as HTML content or an attribute value, as writeMarkupText writes it (' as &#39;): control
// characters, direction controls and bytes that are not UTF-8 as \xNN.
void writeHtmlText(std::ostream& out, std::string_view text);

// A number as the screen shows it in its ######.## fields: two decimals, halves away from zero by
// the double's exact value. A number too long for that (beyond 16 characters) is written as the
// shortest text that reads back as the same double, so the page shows it whole.
std::string twoDecimals(double value);

}  // namespace culverts
