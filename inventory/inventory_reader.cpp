#include "inventory/inventory_reader.h"

#include <array>
#include <utility>

#include "hydraulics/input_fields.h"
#include "hydraulics/unphysical_inputs.h"
#include "inventory/cell_values.h"
#include "inventory/header_plan.h"
#include "inventory/inventory_columns.h"
#include "inventory/record_problems.h"
#include "inventory/row_cells.h"
#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

std::string listOf(const std::vector<InventoryColumn>& columns) {
  std::vector<std::string_view> names;
  for (const InventoryColumn column : columns) {
    names.push_back(columnName(column));
  }
  return columnList(names);
}

std::vector<InventoryColumn> requiredColumns() {
  std::vector<InventoryColumn> columns;
  for (std::size_t i = 0; i < kRequiredInventoryColumns; ++i) {
    columns.push_back(static_cast<InventoryColumn>(i));
  }
  return columns;
}

// The header's names as HeaderColumns reads them, and whether one of them is the published
// method's inlet_type: an inventory for --method=hds5 rated without it is told so.
class OrificeHeader : public CsvFieldSink {
 public:
  void field(std::string_view name) override {
    columns.field(name);
    namesInletType = namesInletType || namesColumn(name, "inlet_type");
  }

  HeaderColumns columns;
  bool namesInletType = false;
};

// The orifice method's columns, for the column maps.
const MethodColumns& orificeColumns() {
  static const std::array<std::string_view, kInventoryColumns> names = [] {
    std::array<std::string_view, kInventoryColumns> all{};
    for (std::size_t i = 0; i < kInventoryColumns; ++i) {
      all[i] = columnName(static_cast<InventoryColumn>(i));
    }
    return all;
  }();
  static constexpr std::string_view kUnscaled[] = {"id"};
  static const MethodColumns columns{"the orifice method", names, kUnscaled};
  return columns;
}

// `where`: "culverts: FILE line N".
std::optional<InventoryError> headerError(const OrificeHeader& read, const std::string& where) {
  const HeaderColumns& header = read.columns;
  const std::vector<InventoryColumn> missing = header.missingRequired();
  if (!missing.empty()) {
    return InventoryError{InventoryError::Kind::MissingColumn,
                          where + ": no column " + listOf(missing) +
                              " in the header; an inventory names " + listOf(requiredColumns()) +
                              ", in any order" +
                              (read.namesInletType ? "; its inlet_type column is the published "
                                                     "method's: rate it with --method=hds5"
                                                   : "")};
  }
  if (const std::optional<InventoryColumn> duplicate = header.duplicate()) {
    return InventoryError{
        InventoryError::Kind::DuplicateColumn,
        where + ": two columns are named " + std::string(columnName(*duplicate)) + "; keep one"};
  }
  return std::nullopt;
}

// A number that reads but that --strict does not rate, in the words after the column's name.
std::optional<CellProblem> suspectCell(const InputField& field, std::string_view cell,
                                       double value) {
  const std::optional<SuspectInput> suspect = judgeInput(field, value);
  if (!suspect) {
    return std::nullopt;
  }
  return CellProblem{"\"" + printableExcerpt(cell) + "\" " + std::string(suspect->rule) +
                     ": suspect, so --strict skips the row"};
}

// Reads one cell into the row; the problem if it cannot be read (or, for `suspectRows` Skip, if
// its number is suspect).
std::optional<CellProblem> readCell(InventoryColumn column, std::string_view cell,
                                    std::optional<double> factor, SuspectRows suspectRows,
                                    InventoryRow& row) {
  switch (column) {
    case InventoryColumn::Id:
      if (cell.empty()) {
        return CellProblem{"is empty"};
      }
      row.id.assign(cell);
      return std::nullopt;
    case InventoryColumn::DesignFlows: {
      auto flows = readFlowListCell(cell);
      if (auto* problem = std::get_if<CellProblem>(&flows)) {
        return std::move(*problem);
      }
      row.designFlows = std::move(std::get<std::vector<double>>(flows));
      return scaleCell(cell, factor, row.designFlows);
    }
    case InventoryColumn::RoadElev: {
      auto road = readOptionalNumberCell(cell);
      if (auto* problem = std::get_if<CellProblem>(&road)) {
        return std::move(*problem);
      }
      row.roadElev = std::get<std::optional<double>>(road);
      return row.roadElev ? scaleCell(cell, factor, *row.roadElev) : std::nullopt;
    }
    default: {
      auto number = readNumberCell(cell);
      if (auto* problem = std::get_if<CellProblem>(&number)) {
        return std::move(*problem);
      }
      double value = std::get<double>(number);
      if (std::optional<CellProblem> problem = scaleCell(cell, factor, value)) {
        return problem;
      }
      // The nine inputs' columns follow the id in the order of kInputFields.
      const InputField& field = kInputFields[static_cast<std::size_t>(column) - 1];
      row.input.*field.field = value;
      if (suspectRows == SuspectRows::Skip) {
        return suspectCell(field, cell, value);
      }
      return std::nullopt;
    }
  }
}

}  // namespace

struct InventoryReader::State {
  State(int fd, std::string name, std::size_t blockBytes)
      : fileName(std::move(name)), stream(fd, blockBytes), cells({}), kept({}) {}

  InventoryItem readRow(long line) const;
  // The skipped row with its kept cells, its cells being told apart.
  SkippedRow withKept(SkippedRow row) const {
    row.keptCells = kept.texts();
    return row;
  }

  std::string fileName;
  CsvRecordStream stream;
  std::size_t headerCount = 0;
  bool hasDesignFlowColumn = false;
  SuspectRows suspectRows = SuspectRows::Rate;
  RowCells cells;
  // By place of `cells`: the column maps' factors, and the columns as messages name them.
  std::vector<std::optional<double>> factors;
  std::vector<std::string> labels;
  std::vector<KeptColumn> keptColumns;
  KeptCells kept;
};

InventoryItem InventoryReader::State::readRow(long line) const {
  InventoryRow row;
  row.line = line;
  // Only a skipped row names its id, so it is copied only then.
  const auto id = [this] { return std::string(cells.cell(InventoryColumn::Id).value_or("")); };
  // More cells than the header names: an unquoted comma (a decimal comma, a comma in a name) has
  // moved every cell after it, and the known columns would be read from the wrong cells.
  if (cells.count() > headerCount) {
    return tooManyCells(line, id(), cells.count(), headerCount);
  }
  for (std::size_t i = 0; i < cells.places().size(); ++i) {
    const InventoryColumn column = cells.places()[i].column;
    const std::optional<std::string_view> cell = cells.cell(i);
    if (!cell) {
      return withKept(missingCell(line, id(), labels[i], cells.count(), headerCount));
    }
    if (std::optional<CellProblem> problem =
            readCell(column, *cell, factors[i], suspectRows, row)) {
      return withKept(
          SkippedRow{line, id(), labels[i], std::string(*cell), std::move(problem->text), {}});
    }
  }
  row.keptCells = kept.texts();
  return row;
}

std::variant<InventoryReader, InventoryError> InventoryReader::open(int fd, std::string fileName,
                                                                    InventoryOptions options) {
  auto state = std::make_unique<State>(fd, std::move(fileName), options.readBlockBytes);
  HeaderCells header;
  const CsvStep step = state->stream.next(header);
  if (std::optional<InventoryError> error =
          headerStepError(step, state->fileName, listOf(requiredColumns()))) {
    return *std::move(error);
  }
  const std::string where = "culverts: " + printableText(state->fileName) + " line " +
                            std::to_string(std::get<CsvRecordRead>(step).line);
  auto planned = planHeaderOrRefuse(header.cells, options.columnMaps, orificeColumns(), where);
  if (auto* refused = std::get_if<InventoryError>(&planned)) {
    return std::move(*refused);
  }
  const HeaderPlan& plan = std::get<HeaderPlan>(planned);
  OrificeHeader read;
  for (const std::string& name : plan.names) {
    read.field(name);
  }
  if (std::optional<InventoryError> error = headerError(read, where)) {
    return *std::move(error);
  }
  state->headerCount = read.columns.count();
  state->hasDesignFlowColumn = read.columns.has(InventoryColumn::DesignFlows);
  state->suspectRows = options.suspectRows;
  std::vector<ColumnPlace> places = read.columns.places(
      options.designFlows == DesignFlowColumn::Read, options.roads == RoadColumn::Read);
  std::vector<std::size_t> indices;
  for (const ColumnPlace& place : places) {
    indices.push_back(place.index);
    state->factors.push_back(plan.factors[place.index]);
    state->labels.push_back(plan.mapped[place.index] ? plan.labels[place.index]
                                                     : std::string(columnName(place.column)));
  }
  KeptPlaces kept = keptPlaces(header.cells, plan, indices);
  state->keptColumns = std::move(kept.columns);
  state->kept = KeptCells(std::move(kept.indices));
  state->cells = RowCells(std::move(places));
  return InventoryReader(std::move(state));
}

InventoryReader::InventoryReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
InventoryReader::InventoryReader(InventoryReader&&) noexcept = default;
InventoryReader& InventoryReader::operator=(InventoryReader&&) noexcept = default;
InventoryReader::~InventoryReader() = default;

std::optional<InventoryItem> InventoryReader::next() {
  const CsvStep step =
      nextFilledRecord(state_->stream, state_->cells, state_->kept, !state_->keptColumns.empty());
  if (const auto* record = std::get_if<CsvRecordRead>(&step)) {
    return state_->readRow(record->line);
  }
  if (std::holds_alternative<CsvEnded>(step)) {
    return std::nullopt;
  }
  // The cells before a fault were handed over; the row's id is known if it was among them.
  auto broken =
      brokenRecord(step, state_->fileName, state_->cells.cell(InventoryColumn::Id).value_or(""),
                   state_->cells.count());
  return std::visit([](auto& item) { return InventoryItem(std::move(item)); }, broken);
}

bool InventoryReader::hasDesignFlowColumn() const {
  return state_->hasDesignFlowColumn;
}

const std::string& InventoryReader::fileName() const {
  return state_->fileName;
}

const std::vector<KeptColumn>& InventoryReader::keptColumns() const {
  return state_->keptColumns;
}

std::int64_t InventoryReader::bytesRead() const {
  return state_->stream.bytesRead();
}

}  // namespace culverts
