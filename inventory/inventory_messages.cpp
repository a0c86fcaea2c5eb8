#include "inventory/inventory_messages.h"

#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

std::string inventoryRowPrefix(std::string_view fileName, long line, std::string_view id) {
  std::string prefix = "culverts: " + printableText(fileName) + " line " + std::to_string(line);
  if (!id.empty()) {
    prefix += " (id " + printableExcerpt(id) + ")";
  }
  return prefix;
}

std::string skippedRowMessage(std::string_view fileName, const SkippedRow& row) {
  return inventoryRowPrefix(fileName, row.line, row.id) + ": " + skippedRowReason(row);
}

std::string skippedRowReason(const SkippedRow& row) {
  return row.column + " " + row.problem;
}

std::string duplicateIdWarning(long firstLine, long line) {
  return "duplicate id: lines " + std::to_string(firstLine) + " and " + std::to_string(line) +
         " have the same id";
}

}  // namespace culverts
