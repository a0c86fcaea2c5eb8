/*
 * Reads a row's cells one at a time into an Hds5Reading, with the column deciding how the text is
 * parsed, whether it may be empty and what range its number must lie in. A measured number is
 * parsed, multiplied by the column map's factor and then checked against its bound, and the first
 * step to fail words the problem. Values are written as they are read, so after a problem the
 * reading may already hold the refused value. The cell's text is noted as given only once its
 * value has been accepted.
 */
#include "inventory/hds5_cells.h"

#include <cmath>
#include <string>
#include <utility>

#include "hds5/inlet_type.h"
#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

// The largest count of barrels a double holds exactly, and so the most a row may give.
constexpr double kMaxBarrels = 9007199254740992.0;  // 2^53

std::string quoted(std::string_view cell) {
  return "\"" + printableExcerpt(cell) + "\"";
}

std::string inletTypeAdvice() {
  return "give one of " + std::string(hds5::inletTypeNames());
}

std::optional<CellProblem> readInletType(std::string_view cell, Hds5Reading& reading) {
  const std::string_view name = trimEntry(cell);
  if (name.empty()) {
    return CellProblem{"is empty: " + inletTypeAdvice()};
  }
  // Stored before it is tested: an unknown name leaves the inlet null, and the returned problem is
  // what tells the caller.
  reading.row.culvert.inlet = hds5::findInletType(name);
  if (reading.row.culvert.inlet == nullptr) {
    return CellProblem{quoted(cell) + " is not an inlet type: " + inletTypeAdvice()};
  }
  return std::nullopt;
}

// A column map's factor for the cell's number; none: the number as read.
using Factor = std::optional<double>;

// What a number of a column must be, besides a number.
enum class Bound { None, AboveZero, NotBelowZero };

// The bound is tested on the scaled value, while the message quotes the cell as the file has it.
std::optional<CellProblem> outOfBound(std::string_view cell, double value, Bound bound) {
  if (bound == Bound::AboveZero && !(value > 0)) {
    return CellProblem{quoted(cell) + " is not above 0"};
  }
  if (bound == Bound::NotBelowZero && value < 0) {
    return CellProblem{quoted(cell) + " is below 0"};
  }
  return std::nullopt;
}

// A number the row must give, into `value`, times the column map's factor.
std::optional<CellProblem> readRequired(std::string_view cell, Bound bound, Factor factor,
                                        double& value) {
  auto number = readNumberCell(cell);
  if (auto* problem = std::get_if<CellProblem>(&number)) {
    return std::move(*problem);
  }
  // Overwritten before the factor and the bound are applied, so `value` means something only when
  // no problem is returned.
  value = std::get<double>(number);
  if (std::optional<CellProblem> problem = scaleCell(cell, factor, value)) {
    return problem;
  }
  return outOfBound(cell, value, bound);
}

// A number the row may leave out: `value` is left as it was for an empty cell.
template <typename Value>
std::optional<CellProblem> readOptional(std::string_view cell, Bound bound, Factor factor,
                                        Value& value) {
  auto number = readOptionalNumberCell(cell);
  if (auto* problem = std::get_if<CellProblem>(&number)) {
    return std::move(*problem);
  }
  std::optional<double> given = std::get<std::optional<double>>(number);
  // Leaving before the scaling and the bound keeps whatever default the caller put in `value`.
  if (!given) {
    return std::nullopt;
  }
  // With diameter_in=Inlet_Width*12, a cell of 2 becomes 24 here, and 24 is what the bound sees.
  if (std::optional<CellProblem> problem = scaleCell(cell, factor, *given)) {
    return problem;
  }
  // The target is a plain double for the barrel count and an optional for the entrance loss;
  // assigning a double suits both.
  value = *given;
  return outOfBound(cell, *given, bound);
}

// An empty cell means one barrel, because `count` starts at 1 and readOptional leaves it alone.
// Bound::None is passed so that 0, negative numbers and fractions all get the one message below.
std::optional<CellProblem> readBarrels(std::string_view cell, long& barrels) {
  double count = 1;
  if (std::optional<CellProblem> problem = readOptional(cell, Bound::None, std::nullopt, count)) {
    return problem;
  }
  // 2.5 fails because its floor is 2; 0 fails the first test, as a NaN would.
  if (!(count >= 1) || count != std::floor(count)) {
    return CellProblem{quoted(cell) + " is not a whole number of 1 or more"};
  }
  // Must come before the cast, since converting a double too large for a long is undefined. 2^53
  // itself is accepted.
  if (count > kMaxBarrels) {
    return CellProblem{quoted(cell) + " is more barrels than are counted exactly (at most " +
                       std::to_string(static_cast<long long>(kMaxBarrels)) + ")"};
  }
  barrels = static_cast<long>(count);
  return std::nullopt;
}

std::optional<CellProblem> readDesignFlows(std::string_view cell, Factor factor,
                                           Hds5Reading& reading) {
  auto flows = readFlowListCell(cell);
  if (auto* problem = std::get_if<CellProblem>(&flows)) {
    return std::move(*problem);
  }
  reading.row.designFlows = std::move(std::get<std::vector<double>>(flows));
  // Scales the stored flows in place. No bound follows, as readFlowListCell takes only flows above
  // 0.
  return scaleCell(cell, factor, reading.row.designFlows);
}

std::optional<CellProblem> readValue(Hds5Column column, std::string_view cell, Factor factor,
                                     Hds5Reading& reading) {
  hds5::BarrelCulvert& culvert = reading.row.culvert;
  switch (column) {
    case Hds5Column::Id:
      // The id is text and is kept as it stands, blanks included, whereas the inlet type is
      // trimmed before it is looked up.
      if (cell.empty()) {
        return CellProblem{"is empty"};
      }
      reading.row.id.assign(cell);
      return std::nullopt;
    case Hds5Column::InletType:
      return readInletType(cell, reading);
    case Hds5Column::Length:
      return readRequired(cell, Bound::AboveZero, factor, culvert.lengthFt);
    case Hds5Column::ManningN:
      return readRequired(cell, Bound::AboveZero, factor, culvert.manningN);
    // Inverts and tailwater may be 0 or negative, so they only have to be numbers.
    case Hds5Column::InvOut:
      return readRequired(cell, Bound::None, factor, culvert.invOutFt);
    case Hds5Column::InvIn:
      return readRequired(cell, Bound::None, factor, culvert.invInFt);
    case Hds5Column::Tailwater:
      return readRequired(cell, Bound::None, factor, culvert.tailwaterFt);
    case Hds5Column::Diameter:
      return readOptional(cell, Bound::AboveZero, factor, culvert.diameterIn);
    case Hds5Column::Span:
      return readOptional(cell, Bound::AboveZero, factor, culvert.spanFt);
    case Hds5Column::Rise:
      return readOptional(cell, Bound::AboveZero, factor, culvert.riseFt);
    case Hds5Column::Barrels:
      return readBarrels(cell, culvert.barrels);
    // Goes into an optional beside the culvert, so that a loss of 0, which is allowed, can be told
    // from an empty cell.
    case Hds5Column::EntranceLoss:
      return readOptional(cell, Bound::NotBelowZero, factor, reading.entranceLoss);
    case Hds5Column::RoadElev:
      return readOptional(cell, Bound::None, factor, culvert.roadElevFt);
    case Hds5Column::RoadLength:
      return readOptional(cell, Bound::AboveZero, factor, culvert.roadLengthFt);
    case Hds5Column::WeirCoeff:
      return readOptional(cell, Bound::AboveZero, factor, culvert.weirCoeff);
    case Hds5Column::DesignFlows:
      return readDesignFlows(cell, factor, reading);
  }
  return std::nullopt;
}

}  // namespace

std::optional<CellProblem> readHds5Cell(Hds5Column column, std::string_view cell,
                                        std::optional<double> factor, Hds5Reading& reading) {
  if (std::optional<CellProblem> problem = readValue(column, cell, factor, reading)) {
    return problem;
  }
  // A cell of blanks alone is not noted. What is noted is the raw text: for a 2 scaled by 12 it
  // stays "2" while the row holds 24.
  if (!trimEntry(cell).empty()) {
    reading.given[static_cast<std::size_t>(column)] = cell;
  }
  return std::nullopt;
}

}  // namespace culverts
