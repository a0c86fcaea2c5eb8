#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/rating_writer.h"

namespace culverts {

// The pieces every csv table's lines share, whatever its columns.

// Where a table's control and note fields stand, counting the id's field as 0.
struct CsvColumns {
  std::size_t control = 0;
  std::size_t note = 0;
};

// The culvert's warnings as one note, separated by ";" as a row's notes are; empty for none.
std::string joinedWarnings(const std::vector<std::string>& warnings);

// A line's note followed by the culvert's warnings.
std::string withWarnings(std::string_view note, std::string_view warnings);

// A line that stands for no row of numbers, added to `line` without its line end: the id, the
// number it came at (empty for none) in the field after it, `status` ("FAULT", "SKIPPED") in the
// control's field, every other field empty, and the note; the id and the note as appendCsvField
// writes them.
void appendStatusLine(std::string& line, std::string_view id, std::optional<double> where,
                      CsvColumns columns, std::string_view status, std::string_view note);

// The note of a skipped row's line: "line 4: reason".
std::string skippedNote(const SkippedLine& row);

}  // namespace culverts
