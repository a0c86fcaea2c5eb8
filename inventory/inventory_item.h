#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hydraulics/culvert_input.h"

namespace culverts {

// A culvert read from an inventory row.
struct InventoryRow {
  long line = 0;                    // the line of the file the row starts on
  std::string id;                   // as in the file: not empty, and not made printable
  CulvertInput input;               // the nine values as read (a step of 0 is left as 0)
  std::vector<double> designFlows;  // cfs, each above 0; empty without a design_flow_cfs column
  std::optional<double> roadElev;   // ft; none without a road_elev_ft column or for an empty cell
  // The cells of the columns the method does not read (the reader's keptColumns()), in their
  // order, as in the file; a row that ends before one has it empty.
  std::vector<std::string> keptCells;
};

// The column of a skipped row whose fault is the row's as a whole (its cells, its quotes).
inline constexpr std::string_view kWholeRowColumn = "the row";

// A row that cannot be read, told by its first cell (in the file's order) that cannot be read.
struct SkippedRow {
  long line = 0;
  std::string id;       // as in the file, empty if the row has none
  std::string column;   // the column's name, "manning_n", or kWholeRowColumn
  std::string cell;     // the cell as in the file, empty for a missing cell
  std::string problem;  // the words after the column's name: "\"0,013\" is not a number"
  // As InventoryRow::keptCells; empty when the row's cells could not be told apart.
  std::vector<std::string> keptCells;
};

// Why the file cannot be read (on): after one, the reader gives nothing more.
struct InventoryError {
  enum class Kind {
    MissingColumn,    // the header lacks a required column, or the file has no header
    DuplicateColumn,  // the header names a known column twice
    ReadFailed,       // read(2) failed
    FieldTooLong,     // a header cell longer than kMaxCsvFieldBytes
    MalformedHeader,  // a quote in the header that the file's columns cannot be told by
  };
  Kind kind = Kind::MissingColumn;
  // One printable line: "culverts: inventory.csv line 1: no column step_ft in the header; ...".
  std::string message;
};

using InventoryItem = std::variant<InventoryRow, SkippedRow, InventoryError>;

}  // namespace culverts
