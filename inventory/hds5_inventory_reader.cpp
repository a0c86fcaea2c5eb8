/*
 * Turns the records of a CSV file into culverts rated by the published method. Opening the reader
 * takes the first record as the header, applies the column maps to it, and settles which places of
 * the file are read and which are kept as text. After that, each call of next() fills two sets of
 * cells from one record; readRow parses the read ones, then runs the checks that span cells.
 * Places, factors and cells share one index, so the three have to be built from the same list.
 */
#include "inventory/hds5_inventory_reader.h"

#include <array>
#include <utility>
#include <vector>

#include "inventory/hds5_cells.h"
#include "inventory/hds5_columns.h"
#include "inventory/hds5_row_checks.h"
#include "inventory/header_plan.h"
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

// The published method's columns, for the column maps.
const MethodColumns& hds5Columns() {
  // MethodColumns views these names and kUnscaled through spans, so both are static and outlive
  // the call. The names stand in enum order, entry i being the column of value i.
  static const std::array<std::string_view, kHds5Columns> names = [] {
    std::array<std::string_view, kHds5Columns> all{};
    for (std::size_t i = 0; i < kHds5Columns; ++i) {
      all[i] = hds5ColumnName(static_cast<Hds5Column>(i));
    }
    return all;
  }();
  static constexpr std::string_view kUnscaled[] = {"id", "inlet_type", "barrels"};
  static const MethodColumns columns{"the published method (hds5)", names, kUnscaled};
  return columns;
}

// `where`: "culverts: FILE line N".
std::optional<InventoryError> headerError(const Hds5HeaderColumns& header,
                                          const std::string& where) {
  const std::vector<Hds5Column> missing = header.missingRequired();
  if (!missing.empty()) {
    return InventoryError{InventoryError::Kind::MissingColumn,
                          where + ": no column " + listOf(missing) +
                              " in the header; an inventory rated by hds5 names " +
                              requiredHds5Columns() +
                              ", in any order, and diameter_in for a pipe or span_ft and rise_ft "
                              "for a box"};
  }
  // The names come after the column maps: a file's own column that a map replaces has been blanked
  // and is no duplicate, while two maps giving one name to two headers end up here.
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
  // Both sets of cells start without places; open replaces them once the header is known.
  State(int fd, std::string name, std::size_t blockBytes)
      : fileName(std::move(name)), stream(fd, blockBytes), cells({}), kept({}) {}

  Hds5Item readRow(long line) const;
  // The skipped row with its kept cells, its cells being told apart.
  SkippedRow withKept(SkippedRow row) const {
    // Not used for a row with too many cells: there the kept texts may belong to other columns.
    row.keptCells = kept.texts();
    return row;
  }
  const std::string& label(Hds5Column column) const {
    return labels[static_cast<std::size_t>(column)];
  }
  // The id cell of the row being read, empty when it has none (yet).
  std::string_view id() const;

  std::string fileName;
  CsvRecordStream stream;
  std::size_t headerCount = 0;
  // By column, set even for design flows that the options leave unread, which `places` then lacks.
  Hds5HeaderNames inHeader{};
  std::vector<Hds5ColumnPlace> places;
  std::vector<std::optional<double>> factors;  // by place: the column maps' factors
  // By column: its name, or a mapped column as its cells' messages name it.
  std::array<std::string, kHds5Columns> labels;
  KeptCells cells;
  std::vector<KeptColumn> keptColumns;
  KeptCells kept;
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
  // Goes from left to right in the file, so a row with several bad cells is told by the first.
  // Kept columns are not in `places`, so a row that ends before one of those is not refused here.
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string& column = label(places[i].column);
    const std::optional<std::string_view> cell = cells.cell(i);
    if (!cell) {
      return withKept(missingCell(line, id(), column, cells.count(), headerCount));
    }
    if (std::optional<CellProblem> problem =
            readHds5Cell(places[i].column, *cell, factors[i], reading)) {
      return withKept(SkippedRow{
          line, std::string(id()), column, std::string(*cell), std::move(problem->text), {}});
    }
  }
  // Runs once all the read cells have been parsed, since it compares them with one another. It
  // also writes the entrance loss into reading.row, so the row must not be returned before it.
  if (std::optional<Hds5RowFault> fault = checkHds5Row(reading, inHeader)) {
    return withKept(SkippedRow{line,
                               std::string(id()),
                               label(fault->column),
                               std::move(fault->cell),
                               std::move(fault->problem),
                               {}});
  }
  reading.row.keptCells = kept.texts();
  // A member is not moved from implicitly on return, so without std::move the row's strings and
  // vectors would be copied.
  return std::move(reading.row);
}

std::variant<Hds5InventoryReader, InventoryError> Hds5InventoryReader::open(
    int fd, std::string fileName, Hds5InventoryOptions options) {
  auto state = std::make_unique<State>(fd, std::move(fileName), options.readBlockBytes);
  HeaderCells cells;
  const CsvStep step = state->stream.next(cells);
  // Has to give an error for any step but a record read, as std::get<CsvRecordRead> below would
  // throw on another.
  if (std::optional<InventoryError> error =
          headerStepError(step, state->fileName, requiredHds5Columns())) {
    return *std::move(error);
  }
  const std::string where = "culverts: " + printableText(state->fileName) + " line " +
                            std::to_string(std::get<CsvRecordRead>(step).line);
  auto planned = planHeaderOrRefuse(cells.cells, options.columnMaps, hds5Columns(), where);
  if (auto* refused = std::get_if<InventoryError>(&planned)) {
    return std::move(*refused);
  }
  const HeaderPlan& plan = std::get<HeaderPlan>(planned);
  Hds5HeaderColumns header;
  // Blanked names are passed on too, as empty text, so that a column's index in `header` is its
  // place in the file and fits plan.factors, plan.mapped and plan.labels.
  for (const std::string& name : plan.names) {
    header.field(name);
  }
  if (std::optional<InventoryError> error = headerError(header, where)) {
    return *std::move(error);
  }
  state->headerCount = header.count();
  state->inHeader = namesOf(header);
  // Design flows left unread are not among the places, and so fall to the kept columns below.
  state->places = header.places(options.designFlows == DesignFlowColumn::Read);
  for (std::size_t i = 0; i < kHds5Columns; ++i) {
    // All columns first get their plain names; the mapped ones among the places are then
    // relabelled, so that a message shows the header the user knows.
    state->labels[i] = hds5ColumnName(static_cast<Hds5Column>(i));
  }
  for (const Hds5ColumnPlace& place : state->places) {
    state->factors.push_back(plan.factors[place.index]);
    if (plan.mapped[place.index]) {
      state->labels[static_cast<std::size_t>(place.column)] = plan.labels[place.index];
    }
  }
  const std::vector<std::size_t> indices = indicesOf(state->places);
  KeptPlaces kept = keptPlaces(cells.cells, plan, indices);
  state->keptColumns = std::move(kept.columns);
  state->kept = KeptCells(std::move(kept.indices));
  state->cells = KeptCells(indices);
  return Hds5InventoryReader(std::move(state));
}

Hds5InventoryReader::Hds5InventoryReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here and not in the header, because destroying a unique_ptr<State> needs the complete
// State. A reader moved from holds no state: it may be destroyed or assigned to, but its other
// methods dereference the pointer.
Hds5InventoryReader::Hds5InventoryReader(Hds5InventoryReader&&) noexcept = default;
Hds5InventoryReader& Hds5InventoryReader::operator=(Hds5InventoryReader&&) noexcept = default;
Hds5InventoryReader::~Hds5InventoryReader() = default;

std::optional<Hds5Item> Hds5InventoryReader::next() {
  const CsvStep step =
      nextFilledRecord(state_->stream, state_->cells, state_->kept, !state_->keptColumns.empty());
  if (const auto* record = std::get_if<CsvRecordRead>(&step)) {
    return state_->readRow(record->line);
  }
  if (std::holds_alternative<CsvEnded>(step)) {
    return std::nullopt;
  }
  // Neither a record read nor the end, so the record broke off; the id and count come from the
  // cells filled so far. The result is a variant of its own, and the visit converts whichever
  // alternative it holds to an Hds5Item.
  auto broken = brokenRecord(step, state_->fileName, state_->id(), state_->cells.count());
  return std::visit([](auto& item) { return Hds5Item(std::move(item)); }, broken);
}

bool Hds5InventoryReader::hasDesignFlowColumn() const {
  return state_->inHeader[static_cast<std::size_t>(Hds5Column::DesignFlows)];
}

const std::string& Hds5InventoryReader::fileName() const {
  return state_->fileName;
}

const std::vector<KeptColumn>& Hds5InventoryReader::keptColumns() const {
  return state_->keptColumns;
}

std::int64_t Hds5InventoryReader::bytesRead() const {
  return state_->stream.bytesRead();
}

}  // namespace culverts
