#include "inventory/record_problems.h"

#include <cstring>

#include "text/escaped_text.h"

namespace culverts {

namespace {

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

}  // namespace

std::string columnList(const std::vector<std::string_view>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    list += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

std::optional<InventoryError> headerStepError(const CsvStep& step, std::string_view fileName,
                                              std::string_view requiredColumns) {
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
                              std::string(requiredColumns)};
  }
  if (!std::holds_alternative<CsvRecordRead>(step)) {
    return streamError(step, fileName);
  }
  return std::nullopt;
}

std::variant<SkippedRow, InventoryError> brokenRecord(const CsvStep& step,
                                                      std::string_view fileName,
                                                      std::string_view id,
                                                      std::size_t cellsBefore) {
  const auto broken = [&](long line, std::string problem) {
    return SkippedRow{line, std::string(id),    std::string(kWholeRowColumn),
                      "",   std::move(problem), {}};
  };
  if (const auto* quote = std::get_if<CsvTextAfterQuote>(&step)) {
    return broken(quote->line, textAfterQuoteProblem(*quote));
  }
  if (const auto* quote = std::get_if<CsvQuoteNotClosed>(&step)) {
    return broken(quote->line, quoteNotClosedProblem());
  }
  if (const auto* tooLong = std::get_if<CsvFieldTooLong>(&step)) {
    return broken(tooLong->line, cellTooLongProblem(cellsBefore + 1));
  }
  return streamError(step, fileName);
}

SkippedRow tooManyCells(long line, std::string_view id, std::size_t cells,
                        std::size_t headerCells) {
  return SkippedRow{line,
                    std::string(id),
                    std::string(kWholeRowColumn),
                    "",
                    "has " + std::to_string(cells) + " cells, the header " +
                        std::to_string(headerCells) + ": quote a value that holds a comma",
                    {}};
}

SkippedRow missingCell(long line, std::string_view id, std::string_view column, std::size_t cells,
                       std::size_t headerCells) {
  return SkippedRow{line,
                    std::string(id),
                    std::string(column),
                    "",
                    "is missing: the row has " + std::to_string(cells) + " cells, the header " +
                        std::to_string(headerCells),
                    {}};
}

}  // namespace culverts
