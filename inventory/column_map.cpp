/*
 * Splits each column option into a name, a header and a factor, then compares the finished maps
 * pairwise for a column or header given twice. A refusal comes back as text for a message, not as
 * an exception. Neither step checks that the name is a known column or that the header is in the
 * file.
 */
#include "inventory/column_map.h"

#include <cmath>

#include "inventory/inventory_columns.h"
#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

constexpr std::string_view kExample =
    "give NAME=HEADER or NAME=HEADER*FACTOR, such as diameter_in=Inlet_Width*12";

std::variant<double, std::string> readFactor(std::string_view text) {
  const ParsedEntry parsed = parseNumber(text);
  if (parsed.problem != EntryProblem::None) {
    return "the factor " + describeRefusal(text, parsed.problem) +
           " (a header with a \"*\" of its own is given with \"*1\" after it)";
  }
  // The negated comparison refuses a NaN too, so a factor that gets past here is finite and above
  // 0.
  if (!(parsed.value > 0) || !std::isfinite(parsed.value)) {
    return "the factor \"" + printableText(text) + "\" is not above 0";
  }
  return parsed.value;
}

bool sameName(std::string_view a, std::string_view b) {
  // namesColumn compares its first argument, in any case, with a name in lower case.
  std::string lower(b);
  for (char& c : lower) {
    // ASCII arithmetic keeps the locale out of it; other bytes pass unchanged.
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return namesColumn(a, lower);
}

}  // namespace

std::variant<ColumnMap, std::string> parseColumnMap(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == text.npos) {
    return "no \"=\": " + std::string(kExample);
  }
  ColumnMap map{std::string(text), std::string(text.substr(0, equals)), {}, std::nullopt};
  if (map.name.empty()) {
    return "no NAME before \"=\": " + std::string(kExample);
  }
  std::string_view header = text.substr(equals + 1);
  // "W*H*1" gives the header W*H and the factor 1, while "W*H" is refused because H is no number.
  if (const std::size_t star = header.rfind('*'); star != header.npos) {
    auto factor = readFactor(header.substr(star + 1));
    if (auto* problem = std::get_if<std::string>(&factor)) {
      return *problem;
    }
    map.factor = std::get<double>(factor);
    header = header.substr(0, star);
  }
  // Tested after the factor is cut off, so that "span_ft=*12" is refused like "span_ft=".
  if (header.empty()) {
    return "no HEADER after \"=\" (an empty header is mapped by its place, such as column_3): " +
           std::string(kExample);
  }
  map.header = std::string(header);
  return map;
}

std::string clashingColumnMaps(std::span<const ColumnMap> maps) {
  for (std::size_t i = 0; i < maps.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const bool sameColumn = sameName(maps[i].name, maps[j].name);
      // Headers must match byte for byte to clash: Width and WIDTH count as two.
      if (sameColumn || maps[i].header == maps[j].header) {
        return "options '--column " + printableText(maps[j].given) + "' and '--column " +
               printableText(maps[i].given) + "' map the same " +
               (sameColumn ? "column " + printableText(maps[i].name)
                           : "header " + printableText(maps[i].header)) +
               ": give one";
      }
    }
  }
  return "";
}

}  // namespace culverts
