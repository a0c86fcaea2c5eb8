/*
 * Settles how a CSV header is read when the user maps its columns onto a method's names. For each
 * map, planHeader first looks up the NAME among the method's columns, then the HEADER among the
 * file's cells, and records the result at that cell's place; the plan's vectors all run parallel
 * to the cells. The first map that fails ends the work with a message. keptPlaces comes later,
 * once the caller knows which places it reads, and names the rest.
 */
#include "inventory/header_plan.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "inventory/inventory_columns.h"
#include "inventory/record_problems.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

char lowerCase(char c) {
  // Folds ASCII letters alone, whatever the locale; other bytes must match as they are.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameInAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerCase(x) == lowerCase(y);
         });
}

std::string placeName(std::size_t index) {
  // Places count from 0 in the code and from 1 for the user: place 2 is column_3.
  return "column_" + std::to_string(index + 1);
}

// The place that "column_N" names, when it is that text and N is one of the file's columns.
std::optional<std::size_t> placeOf(std::string_view header, std::size_t count) {
  constexpr std::string_view kPrefix = "column_";
  if (!header.starts_with(kPrefix)) {
    return std::nullopt;
  }
  const std::string_view digits = header.substr(kPrefix.size());
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Takes just the text placeName writes: of 5 columns, column_3 gives place 2, while column_0,
  // column_03, column_3x and column_6 give nothing, as does a number too large for size_t.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0') ||
      n == 0 || n > count) {
    return std::nullopt;
  }
  return n - 1;
}

std::string optionText(const ColumnMap& map) {
  return "--column " + printableText(map.given);
}

// The place of the map's HEADER, or why there is none.
std::variant<std::size_t, std::string> headerPlace(const std::vector<std::string>& cells,
                                                   const ColumnMap& map) {
  // Gathers all matches before choosing, so that a header found twice can be refused with two
  // places to pick from.
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == map.header) {
      found.push_back(i);
    }
  }
  if (found.size() > 1) {
    return "two columns are headed " + printableText(map.header) + ", which " + optionText(map) +
           " reads: map one of them by its place, " + placeName(found[0]) + " or " +
           placeName(found[1]);
  }
  if (found.size() == 1) {
    return found.front();
  }
  // Tried after the exact match, so a column really headed column_2 wins over the second place.
  if (const std::optional<std::size_t> place = placeOf(map.header, cells.size())) {
    return *place;
  }
  return "no column " + printableText(map.header) + " in the header, which " + optionText(map) +
         " reads as " + printableText(map.name) + " (a header is matched exactly, case included)";
}

// The method's own spelling of the map's NAME, or why it reads none.
std::variant<std::string_view, std::string> methodName(const ColumnMap& map,
                                                       const MethodColumns& method) {
  const auto known =
      std::find_if(method.names.begin(), method.names.end(),
                   [&](std::string_view name) { return namesColumn(map.name, name); });
  if (known == method.names.end()) {
    return optionText(map) + ": " + std::string(method.method) + " reads no column " +
           printableText(map.name) + "; it reads " +
           columnList({method.names.begin(), method.names.end()});
  }
  // Text and counts cannot be scaled: for the hds5 method, barrels with a factor of 12 is refused
  // here.
  if (map.factor &&
      std::find(method.unscaled.begin(), method.unscaled.end(), *known) != method.unscaled.end()) {
    return optionText(map) + ": " + std::string(*known) +
           " is no measure and takes no factor: map it as " + std::string(*known) + "=" +
           printableText(map.header);
  }
  return *known;
}

std::string labelOf(const ColumnMap& map, std::string_view name) {
  return map.header + " (read as " + std::string(name) +
         (map.factor ? "*" + numberText(*map.factor) : "") + ")";
}

}  // namespace

std::variant<HeaderPlan, std::string> planHeader(const std::vector<std::string>& cells,
                                                 std::span<const ColumnMap> maps,
                                                 const MethodColumns& method) {
  HeaderPlan plan{cells, std::vector<std::optional<double>>(cells.size()),
                  std::vector<std::string>(cells.size()), std::vector<bool>(cells.size())};
  for (const ColumnMap& map : maps) {
    auto name = methodName(map, method);
    if (auto* refused = std::get_if<std::string>(&name)) {
      return *refused;
    }
    auto place = headerPlace(cells, map);
    if (auto* refused = std::get_if<std::string>(&place)) {
      return *refused;
    }
    const std::size_t at = std::get<std::size_t>(place);
    // The file's own column of that name, if it has one, is not read: the map's column is.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Places mapped earlier are left alone, as they already carry a map's name. The blanking has
      // to come before the name is set: mapping diameter_in to the file's own diameter_in column,
      // say to scale it, clears that very place and writes it back below.
      if (!plan.mapped[i] && namesColumn(cells[i], std::get<std::string_view>(name))) {
        plan.names[i].clear();
      }
    }
    plan.names[at] = std::get<std::string_view>(name);
    plan.factors[at] = map.factor;
    plan.labels[at] = labelOf(map, std::get<std::string_view>(name));
    plan.mapped[at] = true;
  }
  return plan;
}

KeptPlaces keptPlaces(const std::vector<std::string>& cells, const HeaderPlan& /*plan*/,
                      const std::vector<std::size_t>& read) {
  KeptPlaces kept;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (std::find(read.begin(), read.end(), i) == read.end()) {
      kept.indices.push_back(i);
    }
  }
  const auto shared = [&](std::size_t at, std::string_view name) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Looks at the columns that are read too, and at the other columns' place names: a third
      // column headed column_2 would pass for the second, so it is named column_3.
      if (i != at && (sameInAnyCase(cells[i], name) || sameInAnyCase(placeName(i), name))) {
        return true;
      }
    }
    return false;
  };
  for (const std::size_t i : kept.indices) {
    // Two kept columns headed Notes at places 4 and 7 become column_5 and column_8.
    const bool byPlace = cells[i].empty() || shared(i, cells[i]);
    kept.columns.push_back({cells[i], byPlace ? placeName(i) : cells[i]});
  }
  return kept;
}

std::variant<HeaderPlan, InventoryError> planHeaderOrRefuse(const std::vector<std::string>& cells,
                                                            std::span<const ColumnMap> maps,
                                                            const MethodColumns& method,
                                                            const std::string& where) {
  auto planned = planHeader(cells, maps, method);
  if (auto* refused = std::get_if<std::string>(&planned)) {
    // All refusals of a map get this kind, a factor on a column that takes none included.
    return InventoryError{InventoryError::Kind::MissingColumn, where + ": " + *refused};
  }
  return std::get<HeaderPlan>(std::move(planned));
}

}  // namespace culverts
