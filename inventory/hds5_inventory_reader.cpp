#include "inventory/hds5_inventory_reader.h"

#include <utility>
#include <vector>

#include "inventory/hds5_cells.h"
#include "inventory/hds5_columns.h"
#include "inventory/hds5_row_checks.h"
#include "inventory/kept_cells.h"
#include "inventory/record_problems.h"
#include "text/escaped_text.h"

namespace culverts {

namespace {

std::string listOf(const std::vector<Hds5Column>& columns) {
  std::vector<std::string_view> names;
  for (const Hds5Column column : columns) {
    names.push_back(hds5ColumnName(column));
  }
  return columnList(names);
}

std::optional<InventoryError> headerError(const CsvStep& step, const Hds5HeaderColumns& header,
                                          std::string_view fileName) {
  if (std::optional<InventoryError> error =
          headerStepError(step, fileName, requiredHds5Columns())) {
    return error;
  }
  const std::string where = "culverts: " + printableText(fileName) + " line " +
                            std::to_string(std::get<CsvRecordRead>(step).line);
  const std::vector<Hds5Column> missing = header.missingRequired();
  if (!missing.empty()) {
    return InventoryError{InventoryError::Kind::MissingColumn,
                          where + ": no column " + listOf(missing) +
                              " in the header; an inventory rated by hds5 names " +
                              requiredHds5Columns() +
                              ", in any order, and diameter_in for a pipe or span_ft and rise_ft "
                              "for a box"};
  }
  if (const std::optional<Hds5Column> duplicate = header.duplicate()) {
    return InventoryError{InventoryError::Kind::DuplicateColumn,
                          where + ": two columns are named " +
                              std::string(hds5ColumnName(*duplicate)) + "; keep one"};
  }
  return std::nullopt;
}

std::vector<std::size_t> indicesOf(const std::vector<Hds5ColumnPlace>& places) {
  std::vector<std::size_t> indices;
  for (const Hds5ColumnPlace& place : places) {
    indices.push_back(place.index);
  }
  return indices;
}

Hds5HeaderNames namesOf(const Hds5HeaderColumns& header) {
  Hds5HeaderNames names{};
  for (std::size_t i = 0; i < kHds5Columns; ++i) {
    names[i] = header.has(static_cast<Hds5Column>(i));
  }
  return names;
}

}  // namespace

struct Hds5InventoryReader::State {
  State(int fd, std::string name, std::size_t blockBytes)
      : fileName(std::move(name)), stream(fd, blockBytes), cells({}) {}

  Hds5Item readRow(long line) const;
  // The id cell of the row being read, empty when it has none (yet).
  std::string_view id() const;

  std::string fileName;
  CsvRecordStream stream;
  std::size_t headerCount = 0;
  Hds5HeaderNames inHeader{};
  std::vector<Hds5ColumnPlace> places;
  KeptCells cells;
};

std::string_view Hds5InventoryReader::State::id() const {
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].column == Hds5Column::Id) {
      return cells.cell(i).value_or("");
    }
  }
  return "";
}

Hds5Item Hds5InventoryReader::State::readRow(long line) const {
  // More cells than the header names: an unquoted comma has moved every cell after it.
  if (cells.count() > headerCount) {
    return tooManyCells(line, id(), cells.count(), headerCount);
  }
  Hds5Reading reading;
  reading.row.line = line;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string_view column = hds5ColumnName(places[i].column);
    const std::optional<std::string_view> cell = cells.cell(i);
    if (!cell) {
      return missingCell(line, id(), column, cells.count(), headerCount);
    }
    if (std::optional<CellProblem> problem = readHds5Cell(places[i].column, *cell, reading)) {
      return SkippedRow{line,
                        std::string(id()),
                        std::string(column),
                        std::string(*cell),
                        std::move(problem->text),
                        {}};
    }
  }
  if (std::optional<Hds5RowFault> fault = checkHds5Row(reading, inHeader)) {
    return SkippedRow{line,
                      std::string(id()),
                      std::string(hds5ColumnName(fault->column)),
                      std::move(fault->cell),
                      std::move(fault->problem),
                      {}};
  }
  return std::move(reading.row);
}

std::variant<Hds5InventoryReader, InventoryError> Hds5InventoryReader::open(
    int fd, std::string fileName, Hds5InventoryOptions options) {
  auto state = std::make_unique<State>(fd, std::move(fileName), options.readBlockBytes);
  Hds5HeaderColumns header;
  const CsvStep step = state->stream.next(header);
  if (std::optional<InventoryError> error = headerError(step, header, state->fileName)) {
    return *std::move(error);
  }
  state->headerCount = header.count();
  state->inHeader = namesOf(header);
  state->places = header.places(options.designFlows == DesignFlowColumn::Read);
  state->cells = KeptCells(indicesOf(state->places));
  return Hds5InventoryReader(std::move(state));
}

Hds5InventoryReader::Hds5InventoryReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
Hds5InventoryReader::Hds5InventoryReader(Hds5InventoryReader&&) noexcept = default;
Hds5InventoryReader& Hds5InventoryReader::operator=(Hds5InventoryReader&&) noexcept = default;
Hds5InventoryReader::~Hds5InventoryReader() = default;

std::optional<Hds5Item> Hds5InventoryReader::next() {
  CsvStep step;
  // A row of empty cells is a blank line with its commas: neither a culvert nor a skipped row.
  do {
    state_->cells.clear();
    step = state_->stream.next(state_->cells);
  } while (std::holds_alternative<CsvRecordRead>(step) && state_->cells.allEmpty());
  if (const auto* record = std::get_if<CsvRecordRead>(&step)) {
    return state_->readRow(record->line);
  }
  if (std::holds_alternative<CsvEnded>(step)) {
    return std::nullopt;
  }
  auto broken = brokenRecord(step, state_->fileName, state_->id(), state_->cells.count());
  return std::visit([](auto& item) { return Hds5Item(std::move(item)); }, broken);
}

bool Hds5InventoryReader::hasDesignFlowColumn() const {
  return state_->inHeader[static_cast<std::size_t>(Hds5Column::DesignFlows)];
}

const std::string& Hds5InventoryReader::fileName() const {
  return state_->fileName;
}

std::int64_t Hds5InventoryReader::bytesRead() const {
  return state_->stream.bytesRead();
}

}  // namespace culverts
