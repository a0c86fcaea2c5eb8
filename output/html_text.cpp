#include "output/html_text.h"

#include "output/markup_text.h"
#include "text/number_text.h"
#include "text/picture.h"

namespace culverts {

namespace {

// Beyond this the fixed form grows with the magnitude (a double may have 309 digits).
constexpr std::size_t kLongestFixed = 16;

}  // namespace

void writeHtmlText(std::ostream& out, std::string_view text) {
  writeMarkupText(out, text, "&#39;");
}

std::string twoDecimals(double value) {
  std::string text = formatFixed(value, 2);
  if (text.size() > kLongestFixed) {
    text = std::string(NumberText(value).view());
  }
  return text;
}

}  // namespace culverts
