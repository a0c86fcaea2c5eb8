#include "inventory/cell_values.h"

#include "console/number_entry.h"

namespace culverts {

namespace {

constexpr std::string_view kEmpty = "is empty";

std::string quoted(std::string_view text) {
  return "\"" + printableExcerpt(text) + "\"";
}

bool isBlank(std::string_view cell) {
  return cell.find_first_not_of(" \t") == cell.npos;
}

// Why one flow of a list is not a flow, or nothing when it is one.
std::optional<std::string> flowProblem(std::string_view item, const ParsedEntry& parsed) {
  if (parsed.problem == EntryProblem::Empty) {
    return "one of them is empty";
  }
  if (parsed.problem != EntryProblem::None) {
    return describeRefusal(item, parsed.problem);
  }
  if (!(parsed.value > 0)) {
    return quoted(item) + " is not above 0";
  }
  return std::nullopt;
}

}  // namespace

std::variant<double, CellProblem> readNumberCell(std::string_view cell) {
  const ParsedEntry parsed = parseEntry(cell);
  switch (parsed.problem) {
    case EntryProblem::None:
      return parsed.value;
    case EntryProblem::Empty:
      return CellProblem{std::string(kEmpty)};
    default:
      return CellProblem{describeRefusal(cell, parsed.problem)};
  }
}

std::variant<std::optional<double>, CellProblem> readOptionalNumberCell(std::string_view cell) {
  if (isBlank(cell)) {
    return std::optional<double>();
  }
  const std::variant<double, CellProblem> number = readNumberCell(cell);
  if (const auto* problem = std::get_if<CellProblem>(&number)) {
    return *problem;
  }
  return std::optional<double>(std::get<double>(number));
}

std::variant<std::vector<double>, CellProblem> readFlowListCell(std::string_view cell) {
  if (isBlank(cell)) {
    return CellProblem{"is empty: give one flow in cfs, or several separated by \";\""};
  }
  std::vector<double> flows;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(cell.find(';', start), cell.size());
    const std::string_view item = cell.substr(start, end - start);
    const ParsedEntry parsed = parseEntry(item);
    if (const std::optional<std::string> problem = flowProblem(item, parsed)) {
      return CellProblem{quoted(cell) +
                         " is not a list of flows above 0 separated by \";\": " + *problem};
    }
    flows.push_back(parsed.value);
    if (end == cell.size()) {
      return flows;
    }
    start = end + 1;
  }
}

}  // namespace culverts
