/*
 * Turns the text of an inventory cell into a number, an optional number or a list of flows, and
 * applies an optional factor to what was read. The readers return a value or a CellProblem;
 * scaleCell changes its last argument in place and returns a problem or nothing, taking the cell's
 * text only to quote it.
 */
#include "inventory/cell_values.h"

#include <cmath>

#include "text/escaped_text.h"
#include "text/flow_list.h"
#include "text/number_entry.h"
#include "text/number_text.h"

namespace culverts {

namespace {

constexpr std::string_view kEmpty = "is empty";

std::string quoted(std::string_view text) {
  return "\"" + printableExcerpt(text) + "\"";
}

bool isBlank(std::string_view cell) {
  return cell.find_first_not_of(" \t") == cell.npos;
}

}  // namespace

std::variant<double, CellProblem> readNumberCell(std::string_view cell) {
  const ParsedEntry parsed = parseNumber(cell);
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
  // Tested before readNumberCell, which reports an empty entry as a problem; here a blank cell is
  // a valid absence.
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
  auto flows = parseFlowList(cell, ';', FlowLength::Any);
  if (auto* problem = std::get_if<std::string>(&flows)) {
    return CellProblem{quoted(cell) +
                       " is not a list of flows above 0 separated by \";\": " + *problem};
  }
  return std::get<std::vector<double>>(std::move(flows));
}

std::optional<CellProblem> scaleCell(std::string_view cell, std::optional<double> factor,
                                     double& value) {
  if (!factor) {
    return std::nullopt;
  }
  const double scaled = value * *factor;
  if (!std::isfinite(scaled)) {
    return CellProblem{quoted(cell) + " times " + numberText(*factor) + " is too large a number"};
  }
  // Written only once the product is known to be finite, so a refused cell leaves the value as it
  // was read.
  value = scaled;
  return std::nullopt;
}

std::optional<CellProblem> scaleCell(std::string_view cell, std::optional<double> factor,
                                     std::vector<double>& flows) {
  // Stops at the first problem, with the flows before it already scaled: 2 and 1e308 times 10
  // leave 20 and 1e308 behind, so a list that gave a problem holds mixed units.
  for (double& flow : flows) {
    if (std::optional<CellProblem> problem = scaleCell(cell, factor, flow)) {
      return problem;
    }
    // A flow so small that its product is 0 is no flow above 0.
    if (!(flow > 0)) {
      return CellProblem{quoted(cell) + " times " + numberText(*factor) + " is not above 0"};
    }
  }
  return std::nullopt;
}

}  // namespace culverts
