#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace culverts {

// Why a cell cannot be read: the words that follow the column's name in a message, such as
// "\"0,013\" is not a number" or "is empty". Text from the cell is printable (\xNN).
struct CellProblem {
  std::string text;
};

// A number, by the rules of an entry at the keyboard but of any length: the 18 characters are
// the entry field's, and a spreadsheet writes more (0.012000000000000001).
std::variant<double, CellProblem> readNumberCell(std::string_view cell);

// A number, or nothing for an empty cell: a value the row may leave out.
std::variant<std::optional<double>, CellProblem> readOptionalNumberCell(std::string_view cell);

// One flow or several separated by ";", each a number above 0, of any length.
std::variant<std::vector<double>, CellProblem> readFlowListCell(std::string_view cell);

// Scales a cell's number (each of its flows) by a column map's factor (ColumnMap::factor), as one
// multiplication; nothing for none. A product too large for a double is the cell's problem.
std::optional<CellProblem> scaleCell(std::string_view cell, std::optional<double> factor,
                                     double& value);
std::optional<CellProblem> scaleCell(std::string_view cell, std::optional<double> factor,
                                     std::vector<double>& flows);

}  // namespace culverts
