#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace culverts {

// A coordinate in a picture, written with two decimals. A value that is not finite (which a
// correct picture never holds) is written as 0, so the document stays valid SVG.
struct SvgUnits {
  double value;
};
std::ostream& operator<<(std::ostream& out, SvgUnits units);

// An elevation or flow as a label shows it: two decimals, as the results panel shows them, or six
// significant digits for values too large for that to be read.
std::string labelNumber(double value);

// The text cut at spaces into lines of at most `columns` characters (a longer word is cut where
// the line ends), and at most `lines` of them: the last ends in "..." when text is left over.
std::vector<std::string> wrapText(std::string_view text, std::size_t columns, std::size_t lines);

}  // namespace culverts
