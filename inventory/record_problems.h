#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "inventory/csv_record_stream.h"
#include "inventory/inventory_item.h"

namespace culverts {

// The messages of an inventory's records that are not rows of cells, the same whatever columns
// the inventory names: its header, a quote that breaks the rules, a cell too long, a failed read.

// "a, b and c", for a message that lists columns.
std::string columnList(const std::vector<std::string_view>& names);

// The header's record as the stream ended it, when it is no record of names: the file is empty
// (its first line would name `requiredColumns`), the header's quotes break the rules, a cell is
// too long, or the read failed. Nothing for a header read.
std::optional<InventoryError> headerStepError(const CsvStep& step, std::string_view fileName,
                                              std::string_view requiredColumns);

// A record after the header that the stream ended without its cells: a row skipped for its
// quotes or a cell too long (its id when `id` came before the fault, the cells handed over
// before a cell too long), or the error of a failed read. `step` is none of CsvRecordRead and
// CsvEnded.
std::variant<SkippedRow, InventoryError> brokenRecord(const CsvStep& step,
                                                      std::string_view fileName,
                                                      std::string_view id, std::size_t cellsBefore);

// A row with more cells than the header, which an unquoted comma moves every later cell of.
SkippedRow tooManyCells(long line, std::string_view id, std::size_t cells, std::size_t headerCells);
// A row that ended before the cell of `column`.
SkippedRow missingCell(long line, std::string_view id, std::string_view column, std::size_t cells,
                       std::size_t headerCells);

}  // namespace culverts
