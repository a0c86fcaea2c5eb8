#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace culverts {

// One --column NAME=HEADER[*FACTOR]: the method's column NAME is read from the file's column
// HEADER, each number of its cells times FACTOR.
struct ColumnMap {
  std::string given;   // the option's argument as written, for messages
  std::string name;    // the method's column, matched without regard to case
  std::string header;  // the file's header cell exactly, case included; or column_N, its place
  std::optional<double> factor;  // finite and above 0; none: the number as read
};

// Reads NAME=HEADER or NAME=HEADER*FACTOR: the first "=" ends NAME, the last "*" starts FACTOR (a
// HEADER with a "*" of its own is given with "*1" after it). Why the text is none, in the words
// after "invalid argument ... for '--column': ".
std::variant<ColumnMap, std::string> parseColumnMap(std::string_view text);

// Two maps of one NAME, or of one HEADER: the words of the refusal; empty when none.
std::string clashingColumnMaps(std::span<const ColumnMap> maps);

}  // namespace culverts
