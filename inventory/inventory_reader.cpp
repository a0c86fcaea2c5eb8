#include "inventory/inventory_reader.h"

#include <array>
#include <cstring>
#include <utility>

#include "hydraulics/input_fields.h"
#include "hydraulics/unphysical_inputs.h"
#include "inventory/cell_values.h"
#include "inventory/inventory_columns.h"
#include "inventory/row_cells.h"
#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

std::string columnList(const std::vector<InventoryColumn>& columns) {
  std::string list;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    list += i == 0 ? "" : i + 1 == columns.size() ? " and " : ", ";
    list += columnName(columns[i]);
  }
  return list;
}

std::vector<InventoryColumn> requiredColumns() {
  std::vector<InventoryColumn> columns;
  for (std::size_t i = 0; i < kRequiredInventoryColumns; ++i) {
    columns.push_back(static_cast<InventoryColumn>(i));
  }
  return columns;
}

InventoryError streamError(const CsvStep& step, std::string_view fileName) {
  const std::string name = printableText(fileName);
  if (const auto* failed = std::get_if<CsvReadFailed>(&step)) {
    return {InventoryError::Kind::ReadFailed,
            "culverts: cannot read " + name + ": " + std::strerror(failed->error)};
  }
  const long line = std::get<CsvFieldTooLong>(step).line;
  return {InventoryError::Kind::FieldTooLong,
          "culverts: " + name + " line " + std::to_string(line) +
              ": the header has a cell longer than " + std::to_string(kMaxCsvFieldBytes) +
              " bytes, the most a cell may hold: shorten it"};
}

// A cell too long to keep, the row's `number`th (counting from 1), in any column.
std::string cellTooLongProblem(std::size_t number) {
  return "has a cell longer than " + std::to_string(kMaxCsvFieldBytes) + " bytes (cell " +
         std::to_string(number) + "), the most a cell may hold: shorten it";
}

// What to do about a quote that breaks the rules, for the row's or the header's message.
constexpr std::string_view kQuoteAdvice =
    "quote the whole cell and double each quote inside it (\"24\"\" pipe\" for 24\" pipe)";

std::string textAfterQuoteProblem(const CsvTextAfterQuote& quote) {
  std::string problem = "has a quoted cell with text after its closing quote";
  if (quote.quoteLine != quote.line) {
    problem += " (the quote closes on line " + std::to_string(quote.quoteLine) + ", so lines " +
               std::to_string(quote.line) + " to " + std::to_string(quote.quoteLine) +
               " were read as this one row)";
  }
  return problem + ": " + std::string(kQuoteAdvice);
}

std::string quoteNotClosedProblem() {
  return "has a quote that is never closed, so the rest of the file was read as one cell: close "
         "the quote, or " +
         std::string(kQuoteAdvice);
}

std::optional<InventoryError> headerError(const CsvStep& step, const HeaderColumns& header,
                                          std::string_view fileName) {
  const std::string name = printableText(fileName);
  const auto malformed = [&](long line, const std::string& problem) {
    return InventoryError{
        InventoryError::Kind::MalformedHeader,
        "culverts: " + name + " line " + std::to_string(line) + ": the header " + problem};
  };
  if (const auto* quote = std::get_if<CsvTextAfterQuote>(&step)) {
    return malformed(quote->line, textAfterQuoteProblem(*quote));
  }
  if (const auto* quote = std::get_if<CsvQuoteNotClosed>(&step)) {
    return malformed(quote->line, quoteNotClosedProblem());
  }
  if (std::holds_alternative<CsvEnded>(step)) {
    return InventoryError{InventoryError::Kind::MissingColumn,
                          "culverts: " + name + " is empty: its first line names the columns " +
                              columnList(requiredColumns())};
  }
  if (!std::holds_alternative<CsvRecordRead>(step)) {
    return streamError(step, fileName);
  }
  const std::string where =
      "culverts: " + name + " line " + std::to_string(std::get<CsvRecordRead>(step).line);
  const std::vector<InventoryColumn> missing = header.missingRequired();
  if (!missing.empty()) {
    return InventoryError{InventoryError::Kind::MissingColumn,
                          where + ": no column " + columnList(missing) +
                              " in the header; an inventory names " +
                              columnList(requiredColumns()) + ", in any order"};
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
                                    SuspectRows suspectRows, InventoryRow& row) {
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
      return std::nullopt;
    }
    case InventoryColumn::RoadElev: {
      auto road = readOptionalNumberCell(cell);
      if (auto* problem = std::get_if<CellProblem>(&road)) {
        return std::move(*problem);
      }
      row.roadElev = std::get<std::optional<double>>(road);
      return std::nullopt;
    }
    default: {
      auto number = readNumberCell(cell);
      if (auto* problem = std::get_if<CellProblem>(&number)) {
        return std::move(*problem);
      }
      // The nine inputs' columns follow the id in the order of kInputFields.
      const InputField& field = kInputFields[static_cast<std::size_t>(column) - 1];
      row.input.*field.field = std::get<double>(number);
      if (suspectRows == SuspectRows::Skip) {
        return suspectCell(field, cell, std::get<double>(number));
      }
      return std::nullopt;
    }
  }
}

}  // namespace

struct InventoryReader::State {
  State(int fd, std::string name, std::size_t blockBytes)
      : fileName(std::move(name)), stream(fd, blockBytes), cells({}) {}

  InventoryItem readRow(long line) const;
  SkippedRow malformedRow(long line, std::string problem) const;

  std::string fileName;
  CsvRecordStream stream;
  std::size_t headerCount = 0;
  bool hasDesignFlowColumn = false;
  SuspectRows suspectRows = SuspectRows::Rate;
  RowCells cells;
};

// A row the quotes broke: the id is known when its cell came before the broken one.
SkippedRow InventoryReader::State::malformedRow(long line, std::string problem) const {
  return SkippedRow{line, std::string(cells.cell(InventoryColumn::Id).value_or("")),
                    std::string(kWholeRowColumn), "", std::move(problem)};
}

InventoryItem InventoryReader::State::readRow(long line) const {
  InventoryRow row;
  row.line = line;
  // Only a skipped row names its id, so it is copied only then.
  const auto id = [this] { return std::string(cells.cell(InventoryColumn::Id).value_or("")); };
  // More cells than the header names: an unquoted comma (a decimal comma, a comma in a name) has
  // moved every cell after it, and the known columns would be read from the wrong cells.
  if (cells.count() > headerCount) {
    return SkippedRow{line, id(), std::string(kWholeRowColumn), "",
                      "has " + std::to_string(cells.count()) + " cells, the header " +
                          std::to_string(headerCount) + ": quote a value that holds a comma"};
  }
  for (std::size_t i = 0; i < cells.places().size(); ++i) {
    const InventoryColumn column = cells.places()[i].column;
    const std::optional<std::string_view> cell = cells.cell(i);
    if (!cell) {
      return SkippedRow{line, id(), std::string(columnName(column)), "",
                        "is missing: the row has " + std::to_string(cells.count()) +
                            " cells, the header " + std::to_string(headerCount)};
    }
    if (std::optional<CellProblem> problem = readCell(column, *cell, suspectRows, row)) {
      return SkippedRow{line, id(), std::string(columnName(column)), std::string(*cell),
                        std::move(problem->text)};
    }
  }
  return row;
}

std::variant<InventoryReader, InventoryError> InventoryReader::open(int fd, std::string fileName,
                                                                    InventoryOptions options) {
  auto state = std::make_unique<State>(fd, std::move(fileName), options.readBlockBytes);
  HeaderColumns header;
  const CsvStep step = state->stream.next(header);
  if (std::optional<InventoryError> error = headerError(step, header, state->fileName)) {
    return *std::move(error);
  }
  state->headerCount = header.count();
  state->hasDesignFlowColumn = header.has(InventoryColumn::DesignFlows);
  state->suspectRows = options.suspectRows;
  state->cells = RowCells(header.places(options.designFlows == DesignFlowColumn::Read,
                                        options.roads == RoadColumn::Read));
  return InventoryReader(std::move(state));
}

InventoryReader::InventoryReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
InventoryReader::InventoryReader(InventoryReader&&) noexcept = default;
InventoryReader& InventoryReader::operator=(InventoryReader&&) noexcept = default;
InventoryReader::~InventoryReader() = default;

std::optional<InventoryItem> InventoryReader::next() {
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
  if (const auto* quote = std::get_if<CsvTextAfterQuote>(&step)) {
    return state_->malformedRow(quote->line, textAfterQuoteProblem(*quote));
  }
  if (const auto* quote = std::get_if<CsvQuoteNotClosed>(&step)) {
    return state_->malformedRow(quote->line, quoteNotClosedProblem());
  }
  if (const auto* tooLong = std::get_if<CsvFieldTooLong>(&step)) {
    // The cells before it were handed over; the row's id is known if it was among them.
    return state_->malformedRow(tooLong->line, cellTooLongProblem(state_->cells.count() + 1));
  }
  return streamError(step, state_->fileName);
}

bool InventoryReader::hasDesignFlowColumn() const {
  return state_->hasDesignFlowColumn;
}

const std::string& InventoryReader::fileName() const {
  return state_->fileName;
}

}  // namespace culverts
