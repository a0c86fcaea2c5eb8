/*
 * Counts the known inventory columns a line names, splitting it at separators without regard to
 * CSV quoting.
 */
#include "inventory/header_line.h"

#include <algorithm>
#include <cstddef>

#include "inventory/inventory_columns.h"

namespace culverts {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSeparators = ",;\t";

std::string_view withoutBlanksAndQuotes(std::string_view field) {
  const std::size_t first = field.find_first_not_of(" \"");
  if (first == field.npos) {
    return {};
  }
  return field.substr(first, field.find_last_not_of(" \"") - first + 1);
}

}  // namespace

bool namesInventoryColumns(std::string_view line) {
  if (line.starts_with(kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
  }
  HeaderColumns header;
  // With <=, the empty field after a trailing separator is passed on too; the loop ends when start
  // is one past the size.
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = std::min(line.find_first_of(kSeparators, start), line.size());
    header.field(withoutBlanksAndQuotes(line.substr(start, end - start)));
    start = end + 1;
  }
  int named = 0;
  // Counts columns, not fields, so one name given twice still falls short of two.
  for (std::size_t i = 0; i < kInventoryColumns; ++i) {
    named += header.has(static_cast<InventoryColumn>(i)) ? 1 : 0;
  }
  return named >= 2;
}

}  // namespace culverts
